// The main window as data, for every front-end to build its controls from:
// the window's own properties, each component with its kind, parent, place,
// text and tab stop, in the order the window creates them, and the menu tree.
// Places are the layout's pixels, for a window font whose text height is 13
// pixels; a front-end on a screen with another text height scales them with
// ScaledToTextHeight. No toolkit here: a front-end only turns these values
// into its own controls, so no caption, place or tab stop is written twice.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace crystal::form {

enum class ControlKind : std::uint8_t {
  Image,       // TImage: a picture without a frame
  Label,       // TLabel: one line of text
  GroupBox,    // TGroupBox: a framed group with its title
  Edit,        // TEdit: a single-line text field
  Button,      // TButton
  BitBtn,      // TBitBtn: a button with a picture left of its text
  StaticText,  // TStaticText: text in a single-line frame
};

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  [[nodiscard]] constexpr int Right() const noexcept { return Left + Width; }
  [[nodiscard]] constexpr int Bottom() const noexcept { return Top + Height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kNoTabStop = -1;
// A field the user can read and copy from but not type into: the program
// writes it.
inline constexpr bool kReadOnly = true;

// What a button's click or a menu item's choice does. The front-ends look a
// control's action up once, when they build it, and hand it to the session;
// new commands take a new value here and a row in the table.
enum class Action : std::uint8_t {
  None,              // the control does nothing when clicked
  OpenFile,          // a coordinate file or a CIF, chosen in the system's dialog
  AxesAndCrystal,    // Button1Click
  TranslatedCopies,  // Button2Click
  SavePicture,
  Print,
  CopyPicture,  // the plot area to the clipboard
  Close,        // the window closes, as by its close box
  About,
  Manual,
  SaveTurn,  // a full turn of the view as an animated GIF
  Animate,   // the view turns a full circle, until a key or a click
};

struct Component {
  std::string_view Name;
  ControlKind Kind;
  std::string_view Parent;   // kFormName or the name of a group box
  Rect Place;                // from the parent's top-left corner
  int TabOrder;              // among the parent's children; kNoTabStop for labels and images
  std::string_view Caption;  // UTF-8; empty for images and fields
  Action OnClick = Action::None;
  bool ReadOnly = false;  // fields only: kReadOnly when the program writes it
};

struct MenuItem {
  std::string_view Name;
  std::string_view Parent;  // kMenuName for the items of the bar, else the item it drops down from
  std::string_view Caption;
  Action OnChoose = Action::None;  // None for the menus of the bar
  // The key that chooses the item from anywhere in the window, as the menu
  // shows it beside the caption ("Ctrl+C"); empty for none.
  std::string_view Shortcut = {};
};

inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kMenuName = "MainMenu1";

// The program's historical name and version, with which the window caption
// begins; the caption keeps them, About and the manual explain them.
inline constexpr std::string_view kProgramNameAndVersion = "Quorvane Version 0.1vevu";
// The caption in full, with the two spaces after "ячеек".
inline constexpr std::string_view kCaption =
    "Quorvane Version 0.1vevu (Доступно графопостроение 10 ячеек  по 3 координатам и их вращение)";

// The label of the atom's radius in the explanatory picture Image2 shows.
inline constexpr std::string_view kAtomRadiusLabel = "Радиус атома";

// The window's outer top-left corner on the screen and its outer size, frame,
// caption bar and menu bar included; it opens there, not centred.
inline constexpr Rect kWindowPlace{72, 119, 972, 668};

// The window font, which every component takes: its face, its cell height in
// pixels, and the height of the digit "0" for which the places are given.
inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr int kFontPixelHeight = 11;
inline constexpr int kDesignedTextHeight = 13;

// Every component but the menu, in the order the window creates them.
[[nodiscard]] std::span<const Component> Components() noexcept;

// The menu bar's items and the items under them, each list in its order.
[[nodiscard]] std::span<const MenuItem> MenuItems() noexcept;

// The component of that name; throws std::out_of_range for an unknown name.
[[nodiscard]] const Component& Find(std::string_view name);

// The children of `parent`, in creation order.
[[nodiscard]] std::vector<const Component*> ChildrenOf(std::string_view parent);

// The items under `parent` (kMenuName for the bar), in their order.
[[nodiscard]] std::vector<const MenuItem*> MenuItemsUnder(std::string_view parent);

// Fields and buttons take the keyboard focus; labels, images, the group box
// and the framed notices never do.
[[nodiscard]] constexpr bool TakesFocus(ControlKind kind) noexcept {
  return kind == ControlKind::Edit || kind == ControlKind::Button || kind == ControlKind::BitBtn;
}

// The focusable components in the order Tab walks them: the window's
// children by their TabOrder, a group's children by theirs in the group's
// turn. Shift+Tab walks it backwards; both wrap around.
[[nodiscard]] std::vector<const Component*> FocusOrder();

// The content that scrolls: from the client area's top-left corner to the
// farthest right and bottom edges of the window's own components.
struct Size {
  int Width = 0, Height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};
[[nodiscard]] Size ContentSize();

// The outer place `place` of a window, moved into `available`, the screen's
// area without its panels, and shrunk where it is larger: a window that
// fits keeps its place exactly; one that reaches past an edge moves back
// inside; one larger than the area takes its width or height, and its
// content scrolls.
[[nodiscard]] Rect MovedIntoScreen(const Rect& place, const Rect& available);

// Where a window of outer size `size` opens: centred over the window `over`,
// moved into `available` as MovedIntoScreen moves it.
[[nodiscard]] Rect PlacedOver(const Rect& over, Size size, const Rect& available);

// A layout length on a screen whose window font has the text height
// `textHeight`: scaled by textHeight / 13, rounded to the nearest pixel.
[[nodiscard]] constexpr int ScaledToTextHeight(int length, int textHeight) noexcept {
  const long long product = static_cast<long long>(length) * textHeight;
  const long long half = kDesignedTextHeight / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDesignedTextHeight
                                       : (product - half) / kDesignedTextHeight);
}
[[nodiscard]] constexpr Rect ScaledToTextHeight(const Rect& place, int textHeight) noexcept {
  return {ScaledToTextHeight(place.Left, textHeight), ScaledToTextHeight(place.Top, textHeight),
          ScaledToTextHeight(place.Width, textHeight), ScaledToTextHeight(place.Height, textHeight)};
}

}  // namespace crystal::form
