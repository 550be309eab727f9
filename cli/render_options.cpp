#include "cli/render_options.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/coordinate_file.h"
#include "core/user_locale.h"
#include "core/utf8.h"
#include "form/turn.h"
#include "session/picture_name.h"

namespace crystal::cli {
namespace {

std::int32_t ParseSize(const std::string& text, const char* what) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument(std::string(what) + " must be a whole number, not '" + text + "'");
  }
  return value;
}

constexpr std::string_view kZoomRange = "a whole number from 1 to 8";
static_assert(kMinZoom == 1 && kMaxZoom == 8, "kZoomRange names the range");

int ParseZoom(const std::string& text) {
  int zoom = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  if (ec != std::errc() || end != text.data() + text.size() || zoom < kMinZoom || zoom > kMaxZoom) {
    throw std::invalid_argument("--zoom takes " + std::string(kZoomRange) + ", not '" + text + "'");
  }
  return zoom;
}

constexpr std::string_view kTurnSteps = "a step in degrees that makes 360 in 2 to 3600 frames, such as 1, 2.5 or 15";

// A step with the decimal point, whatever the machine's decimal symbol.
RenderOptions::Turn ParseTurn(const std::string& text) {
  double step = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
  const std::optional<int> frames =
      ec == std::errc() && end == text.data() + text.size() ? form::FramesOfTurn(step) : std::nullopt;
  if (!frames) throw std::invalid_argument("--turn takes " + std::string(kTurnSteps) + ", not '" + text + "'");
  return {step, *frames};
}

// --decimal's word for the user's regional setting, in place of a symbol.
constexpr std::string_view kSystemDecimal = "system";
constexpr std::string_view kDecimalChoice = "a character or 'system'";

// One character, given in UTF-8.
char32_t ParseCharacter(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t length = 0;
  char32_t code = 0;
  if (n >= 1 && p[0] < 0x80) {
    length = 1, code = p[0];
  } else if (n >= 2 && (p[0] & 0xE0) == 0xC0) {
    length = 2, code = p[0] & 0x1Fu;
  } else if (n >= 3 && (p[0] & 0xF0) == 0xE0) {
    length = 3, code = p[0] & 0x0Fu;
  } else if (n >= 4 && (p[0] & 0xF8) == 0xF0) {
    length = 4, code = p[0] & 0x07u;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) length = 0;
    code = (code << 6) | (p[i] & 0x3Fu);
  }
  if (length == 0 || length != n) {
    throw std::invalid_argument("--decimal takes " + std::string(kDecimalChoice) + ", not '" + text + "'");
  }
  return code;
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  RenderOptions o;
  bool alpha = false, scale = false, size = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string_view needs = "a value") -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs " + std::string(needs));
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--alpha") {
      o.alpha = value(), alpha = true;
    } else if (arg == "--scale") {
      o.scale = value(), scale = true;
    } else if (arg == "--size") {
      o.size = value(), size = true;
    } else if (arg == "--file") {
      o.file = value();
    } else if (arg == "--client") {
      o.clientWidth = ParseSize(value(), "--client width");
      o.clientHeight = ParseSize(value(), "--client height");
    } else if (arg == "--decimal") {
      const std::string& symbol = value(kDecimalChoice);
      o.decimal = symbol == kSystemDecimal ? std::nullopt : std::optional(ParseCharacter(symbol));
    } else if (arg == "-o") {
      o.output = value();
      if (!session::FormatNamedBy(*o.output) && !session::NamesGif(*o.output)) {
        throw std::invalid_argument("-o writes a .png, an .svg or, with --turn, a .gif file");
      }
    } else if (arg == "--turn") {
      o.turn = ParseTurn(value(kTurnSteps));
    } else if (arg == "--zoom") {
      o.picture.zoom = ParseZoom(value(kZoomRange));
    } else if (arg == "--transparent") {
      o.picture.transparentBackground = true;
    } else if (arg == "--calls") {
      o.calls = true;
    } else if (arg == "axes") {
      o.commands.push_back(Command::Axes);
    } else if (arg == "copies") {
      o.commands.push_back(Command::Copies);
    } else {
      throw std::invalid_argument("unknown argument '" + arg + "'");
    }
  }
  if (o.help || o.version) return o;
  if (!alpha || !scale || !size) throw std::invalid_argument("--alpha, --scale and --size are required");
  if (o.commands.empty()) throw std::invalid_argument("name at least one command: axes or copies");
  if (!o.output && !o.calls) throw std::invalid_argument("name what to write: -o OUT.png, -o OUT.svg or --calls");
  if (o.turn.has_value() != (o.output && session::NamesGif(*o.output))) {
    throw std::invalid_argument("--turn STEP and -o OUT.gif go together: a turn is written as a GIF");
  }
  return o;
}

std::string RenderUsage() {
  const std::string file = Utf8(CoordinateFileLocation());
  std::string usage = R"(Usage: crystal-render --alpha TEXT --scale TEXT --size TEXT [options] COMMAND...

Runs the commands of Crystal's window against one plot area, as the window
would with the user pressing OK after each error, and writes the picture.

Commands, run in the order given:
  axes      clear the area, draw the axes and the crystal (the first button)
  copies    draw the 594 shifted copies of the cell (the second button)

The three texts are taken exactly as typed into the window's fields:
  --alpha TEXT     the angle Alpha in degrees
  --scale TEXT     file units to pixels; for a structure, pixels per angstrom
  --size TEXT      the atom size in pixels; for a structure, the diameter of
                   its largest element

Options:
  --file PATH      the coordinate file, or a CIF file: a file that begins
                   with a data block after comments and blank lines,
                   whatever its name, is read as a crystal structure, and
                   the commands draw its cell's axes, edges and atoms
                   coloured by element, with a legend, and the copies along
                   a, b and c; a CIF that gives no structure is an error
                   before any command runs (default: {file})
  --client W H     the window's client area that the axes command clears
                   (default {width} {height}, the designed window's)
  --decimal C      the decimal symbol of the three texts: the point unless
                   C names another, so that a command reads the same on
                   every machine; 'system' takes it as the window does:
                   {decimal}
  -o OUT.png       write the plot area as PNG
  -o OUT.svg       write its figures as SVG
  --turn STEP      with -o OUT.gif: write a full turn of the view as an
                   animated GIF that loops, one frame every STEP degrees
                   from Alpha (360/STEP frames, from 2 to 3600, such as 1,
                   2.5 or 15), each frame the picture the commands draw with
                   that Alpha, shown about 6 s / frames (at least 0.02 s);
                   --zoom and --transparent apply to every frame
  --zoom N         write the picture N times larger, N from 1 to 8 (default
                   1): each pixel an N x N block, without smoothing; an SVG's
                   width and height N times theirs
  --transparent    leave the background clear: the pixels no figure covers
                   (an atom's white disc is part of it and stays white)
  --calls          print every drawing call, one a line, in the call-list form
                   (pen W COLOR, fill L T R B, move X Y, line X Y,
                   ellipse X1 Y1 X2 Y2; for a structure also brush COLOR
                   and text X Y TEXT)
  --help           this text
  --version        print the version and the licence

At least one of -o and --calls is needed. Each error prints the error box's
text on standard error and the next command still runs, but no picture is
written: a file named by -o is written only when every command ran to its
end, whole or not at all, and otherwise left as it was. With --turn the
commands run once a frame, and a frame with an error ends the turn. Exit status: 0 when
every command ran to its end and the picture was written, 1 when any
reported an error or the picture could not be written, 2 for a usage error.
)";
  for (const auto& [name, value] :
       {std::pair{"{file}", file}, std::pair{"{width}", std::to_string(kDesignedClientWidth)},
        std::pair{"{height}", std::to_string(kDesignedClientHeight)},
        std::pair{"{decimal}", std::string(DecimalSymbolSource())}}) {
    usage.replace(usage.find(name), std::string_view(name).size(), value);
  }
  return usage;
}

}  // namespace crystal::cli
