#include "cli/render.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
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
#include "session/drawing.h"
#include "session/opened_file.h"
#include "session/picture_name.h"
#include "structure/cif_reader.h"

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

// The picture of the type the output's ending names, in any letter case as
// the window's save takes it; written whole or not at all, through the wide
// file calls on Windows, so that any name works.
void WriteOutput(const std::string& path, const crystal::PictureOptions& options,
                 const crystal::session::Drawing& drawing) {
  const auto format = crystal::session::FormatNamedBy(path).value();
  if (const auto failure = drawing.Write(crystal::PathFromUtf8(path), format, options)) {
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

  crystal::session::Drawing drawing({crystal::kPlotAreaWidth, crystal::kPlotAreaHeight},
                                    options.file ? crystal::CoordinateFile::Chosen(crystal::PathFromUtf8(*options.file))
                                                 : crystal::CoordinateFile::AtProgramLocation());
  // A CIF is read once, before any command: a broken one leaves nothing to draw.
  if (options.file) {
    try {
      if (auto structure = crystal::session::StructureIn(crystal::PathFromUtf8(*options.file))) {
        drawing.Commands().UseStructure(std::move(structure));
      }
    } catch (const crystal::StructureError& e) {
      std::cerr << "crystal-render: " << e.what() << '\n';
      return 1;
    }
  }
  crystal::CallListWriter callList(std::cout);
  if (options.calls) drawing.Area().AddObserver(callList);
  const bool allRan = RunCommands(options, drawing.Commands());

  // A run that failed leaves no picture behind, and a file of that name as it was.
  if (!allRan) return 1;
  try {
    if (options.output) WriteOutput(*options.output, options.picture, drawing);
  } catch (const std::exception& e) {
    std::cerr << "crystal-render: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace crystal::cli
