#include "cli/render.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/commands.h"
#include "core/parameters.h"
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
#include "session/turn_gif.h"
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
bool RunCommands(const RenderOptions& o, crystal::Plotter& plotter, char32_t decimal) {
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

// The turn's GIF: the commands run once a frame, Alpha turned; a frame with
// an error ends the turn, and the error of an Alpha the commands do not
// take is the axes command's. False when the turn ended so, with nothing
// written.
bool WriteTurn(const RenderOptions& o, crystal::session::Drawing& drawing, char32_t decimal) {
  crystal::session::TurnFrames turn{0, o.turn->step, o.turn->frames, decimal};
  try {
    turn.startAlpha = crystal::StoredParameter(o.alpha, decimal);
  } catch (const std::exception& e) {
    std::cerr << ErrorLine(e, drawing.Commands().File()) << '\n';
    return false;
  }
  RenderOptions frame = o;
  const auto gif = crystal::session::TurnGif(drawing, turn, o.picture, [&](const std::string& alpha) {
    frame.alpha = alpha;
    return RunCommands(frame, drawing.Commands(), decimal);
  });
  if (!gif) return false;
  if (const auto failure = crystal::WriteWhole(crystal::PathFromUtf8(*o.output), *gif)) {
    throw std::runtime_error("cannot write " + *o.output + ": " + failure->detail);
  }
  return true;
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
  const char32_t decimal = options.decimal ? *options.decimal : crystal::UserDecimalSymbol();

  // A run that failed leaves no picture behind, and a file of that name as it was.
  try {
    if (options.turn) return WriteTurn(options, drawing, decimal) ? 0 : 1;
    if (!RunCommands(options, drawing.Commands(), decimal)) return 1;
    if (options.output) WriteOutput(*options.output, options.picture, drawing);
  } catch (const std::exception& e) {
    std::cerr << "crystal-render: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace crystal::cli
