#include "cli/render.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/commands.h"
#include "core/user_locale.h"
#include "core/utf8.h"
#include "crystal_version.h"
#include "picture/picture_file.h"
#include "plotarea/call_list.h"
#include "plotarea/plot_area.h"
#include "plotarea/svg.h"

namespace {

using crystal::cli::Command;
using crystal::cli::RenderOptions;

// A command's error as the error box words it; one of the coordinate file
// names the file too, as the renderer may read any ("crystal-render: PATH:
// File not found.").
std::string ErrorLine(const std::exception& error, const crystal::CoordinateFile& file) {
  std::string line = crystal::WithFinalPeriod(crystal::MessageOf(error));
  if (dynamic_cast<const crystal::IoError*>(&error) != nullptr) {
    line.insert(0, "crystal-render: " + crystal::Utf8(file.Path()) + ": ");
  }
  return line;
}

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
      std::cerr << ErrorLine(e, plotter.File()) << '\n';
      allRan = false;
    }
  }
  return allRan;
}

// The picture named by the output's ending, written whole or not at all,
// through the wide file calls on Windows, so that any name works.
void WriteOutput(const std::string& path, const crystal::PictureOptions& options, const crystal::PlotArea& area,
                 const crystal::FigureLog& figures) {
  const auto format = path.ends_with(".svg") ? crystal::PictureFormat::Svg : crystal::PictureFormat::Png;
  if (const auto failure =
          crystal::WriteWhole(crystal::PathFromUtf8(path), crystal::PictureBytes(format, area, figures, options))) {
    throw std::runtime_error("cannot write " + path + ": " + failure->detail);
  }
}

}  // namespace

namespace crystal::cli {

int Render(const std::vector<std::string>& args) {
  RenderOptions options;
  try {
    options = ParseRenderOptions(args);
  } catch (const std::invalid_argument& e) {
    std::cerr << "crystal-render: " << e.what() << "\nTry 'crystal-render --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << RenderUsage();
    return 0;
  }
  if (options.version) {
    std::cout << crystal::VersionText("crystal-render");
    return 0;
  }

  crystal::PlotArea area(crystal::kPlotAreaWidth, crystal::kPlotAreaHeight);
  crystal::CallListWriter callList(std::cout);
  crystal::FigureLog figures(crystal::kPlotAreaWidth, crystal::kPlotAreaHeight);
  if (options.calls) area.AddObserver(callList);
  area.AddObserver(figures);

  crystal::Plotter plotter(area, options.file ? crystal::CoordinateFile::Chosen(crystal::PathFromUtf8(*options.file))
                                              : crystal::CoordinateFile::AtProgramLocation());
  const bool allRan = RunCommands(options, plotter);

  // A run that failed leaves no picture behind, and a file of that name as it was.
  if (!allRan) return 1;
  try {
    if (options.output) WriteOutput(*options.output, options.picture, area, figures);
  } catch (const std::exception& e) {
    std::cerr << "crystal-render: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace crystal::cli
