// crystal-render: the plotter's commands without a window, for reports,
// slides and scripted checks.
#include <QString>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "call_list.h"
#include "commands.h"
#include "errors.h"
#include "picture_file.h"
#include "plot_area.h"
#include "render_options.h"
#include "svg.h"
#include "user_locale.h"

namespace {

using crystal::cli::Command;
using crystal::cli::RenderOptions;

// Runs every command; an error ends only its own command. True when all
// of them ran to their end.
bool RunCommands(const RenderOptions& o, crystal::Plotter& plotter) {
  const char32_t decimal = o.decimal ? *o.decimal : crystal::UserDecimalSymbol();
  bool allRan = true;
  for (const Command command : o.commands) {
    try {
      if (command == Command::Axes) {
        plotter.AxesAndCrystal({o.clientWidth, o.clientHeight, {o.alpha, o.scale, o.size, decimal}});
      } else {
        plotter.TranslatedCopies();
      }
    } catch (const std::exception& e) {
      std::cerr << crystal::WithFinalPeriod(crystal::MessageOf(e)) << '\n';
      allRan = false;
    }
  }
  return allRan;
}

// The picture named by the output's ending, written whole or not at all.
void WriteOutput(const std::string& path, const crystal::PlotArea& area, const crystal::FigureLog& figures) {
  const auto format = path.ends_with(".svg") ? crystal::PictureFormat::Svg : crystal::PictureFormat::Png;
  if (const auto failure =
          crystal::WriteWhole(QString::fromStdString(path), crystal::PictureBytes(format, area, figures))) {
    throw std::runtime_error("cannot write " + path + ": " + failure->detail.toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  try {
    options = crystal::cli::ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "crystal-render: " << e.what() << "\nTry 'crystal-render --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << crystal::cli::RenderUsage();
    return 0;
  }

  crystal::PlotArea image1(crystal::kPlotAreaWidth, crystal::kPlotAreaHeight);
  crystal::CallListWriter callList(std::cout);
  crystal::FigureLog figures(crystal::kPlotAreaWidth, crystal::kPlotAreaHeight);
  if (options.calls) image1.AddObserver(callList);
  image1.AddObserver(figures);

  crystal::Plotter plotter(
      image1, options.file ? crystal::CoordinateFile(*options.file) : crystal::CoordinateFile::AtProgramLocation());
  const bool allRan = RunCommands(options, plotter);

  try {
    if (options.output) WriteOutput(*options.output, image1, figures);
  } catch (const std::exception& e) {
    std::cerr << "crystal-render: " << e.what() << '\n';
    return 1;
  }
  return allRan ? 0 : 1;
}
