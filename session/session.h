// What the main window does, below its toolkit: every button's and menu
// item's flow, written once for both windows, over the drawing (drawing.h).
//
// How a click becomes pixels: the front-end looks the control's action up in
// the form's table once, when it builds the control, and on the click calls
// Perform with the action and itself as the window (window_port.h). Perform
// runs the action's flow through the window's primitives: the axes command
// reads the client size and the fields and draws into the plot area's raster
// only; the save item asks for the options, then the file name, and writes.
// Whatever the flow throws ends it; then the window repaints the plot area
// once, Edit5 shows the view the axes command took, and, last, the error box
// opens, so that the partial drawing shows behind the box. No error passes
// out of Perform: nothing unwinds through the toolkit's or the system's
// frames.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/coordinate_file.h"
#include "core/user_locale.h"
#include "form/form.h"
#include "picture/picture_file.h"
#include "plotarea/plot_area.h"
#include "session/drawing.h"
#include "session/drawing_description.h"
#include "session/file_in_use.h"
#include "session/reports.h"
#include "session/window_port.h"

namespace crystal::session {

class Session {
 public:
  // `title` gives the application title as it stands when an error is
  // reported, `decimalSymbol` the user's decimal symbol as it stands when a
  // command reads the fields or the help is shown. The plot area is
  // `plotArea` pixels large.
  Session(form::Size plotArea, CoordinateFile file, std::function<std::string()> title,
          std::function<char32_t()> decimalSymbol = UserDecimalSymbol);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // What the commands drew, for the window to paint.
  [[nodiscard]] const PlotArea& Area() const noexcept { return drawing_.Area(); }
  // StaticText1's text and tool tip for the file in use.
  [[nodiscard]] FileNotice CoordinateFileNotice() const { return NoticeOf(drawing_.Commands().File()); }
  // The plot area in words, as the commands have left it, for a screen
  // reader (drawing_description.h); `stoppedBy` is the text of the error
  // that ended the last command, if one did.
  [[nodiscard]] std::string DrawingDescription(const std::optional<std::string>& stoppedBy = std::nullopt) const;

  // Runs what `action` does (the form's table gives a control's) in `window`,
  // and reports an error that ends it there.
  void Perform(form::Action action, WindowPort& window) noexcept;

  // The live turn of the view (form/turn.h). A turn begins at a press on the
  // plot area or with a key step; each of its steps writes into Edit1 the
  // Alpha it held at the turn's first step moved by `degrees`, the whole
  // movement since the turn began, and makes the drawing again as the user's
  // own clicks would: Button1, then Button2 when the drawing had the copies.
  // So a step draws the same pixels as a click with that Alpha, and many
  // steps add up to no drift. Where Edit1 holds no Alpha the command takes,
  // the step runs Button1 as it stands, which reports it. A step that an
  // error ends shows it once and stops the turn: the steps after it do
  // nothing until the next turn begins.
  void BeginTurn() noexcept;
  void Turn(double degrees, WindowPort& window) noexcept;
  // A key step: a turn of its own by `degrees`.
  void TurnStep(double degrees, WindowPort& window) noexcept;

  // The animation «Вращение» starts (form::Action::Animate) as a turn whose
  // steps the window's clock makes (WindowPort::StartTicks): each tick
  // turns the view kAnimationStep degrees further from Alpha at its start,
  // as a drag that far would, and the last, a full circle on, draws it at
  // that Alpha again and stops the clock. StopAnimation, at the user's key
  // or click, stops it where it is: the drawing and Edit1 stay at the last
  // step. An error stops it too, and its box shows once.
  void AnimationTick(WindowPort& window) noexcept;
  void StopAnimation(WindowPort& window) noexcept;
  [[nodiscard]] bool Animating() const noexcept { return animationFrame_.has_value(); }

  // The commands read `file` from the next one on, and the window's notice
  // names it; the drawing stays until a command changes it.
  void UseFile(CoordinateFile file, WindowPort& window) noexcept;

  // The file at `path`, which the user chose (the open dialog, the command
  // line, a drop on the window), is read by what it holds
  // (opened_file.h). A coordinate file as UseFile takes it. A CIF is read
  // at once: the commands draw its structure from the next one on, the
  // notice names it, and Edit2 is given the scale proposed for its cell
  // (form/proposed_scale.h); each axes command reads the file again first.
  // A CIF that gives no structure shows the error box, and everything stays
  // as it was.
  void Open(const std::filesystem::path& path, WindowPort& window) noexcept;

 private:
  // Runs `flow`; after a flow that ran a drawing command (`draws`) the
  // window's description of the plot area says what it holds now.
  template <class Flow>
  void Guarded(WindowPort& window, bool draws, const Flow& flow) noexcept;
  [[nodiscard]] ErrorReport ReportOfCurrentError() const;
  void ShowChangedDrawing(WindowPort& window);

  void Step(form::Action action, WindowPort& window);
  void OpenChosenFile(WindowPort& window);
  void OpenFile(const std::filesystem::path& path, WindowPort& window);
  void UseCoordinateFile(CoordinateFile file, WindowPort& window);
  void ReadStructureAgain(WindowPort& window);
  [[nodiscard]] std::filesystem::path FileInUse() const;
  void AxesAndCrystal(WindowPort& window);
  void TranslatedCopies();
  void TurnedDrawing(double degrees, WindowPort& window);
  [[nodiscard]] std::optional<double> TurnStartAlpha(WindowPort& window);
  void SavePicture(WindowPort& window);
  void SaveTurn(WindowPort& window);
  [[nodiscard]] std::string TurnGifOfFields(WindowPort& window, const TurnSaveOptions& options) const;
  void StartAnimation(WindowPort& window);
  void PrintPicture(WindowPort& window);
  void CopyPicture(WindowPort& window);
  [[nodiscard]] const Raster* PictureElseSay(WindowPort& window, std::string_view title, std::string_view verb);
  [[nodiscard]] HelpText Help(std::string_view title, std::string_view text) const;

  Drawing drawing_;
  // The CIF whose structure the commands draw; empty while they read the
  // coordinate file.
  std::optional<std::filesystem::path> structureFile_;
  DrawingTally drawn_;
  std::function<std::string()> title_;
  std::function<char32_t()> decimalSymbol_;
  // Whether the copies were drawn since the last axes command: a turn then
  // draws them again.
  bool copiesDrawn_ = false;
  // The turn under way: Alpha in degrees at its first step, once read, and
  // whether an error stopped it.
  struct TurnUnderWay {
    std::optional<double> startAlpha;
    bool stopped = false;
  };
  TurnUnderWay turn_;
  // How the save item makes the picture: zoom 1 and opaque until the user
  // chooses otherwise; a choice holds until the program ends.
  PictureOptions saveOptions_;
  // How «Сохранить вращение…» makes the GIF, chosen as saveOptions_ are.
  TurnSaveOptions turnSaveOptions_;
  // The animation's last step, while it runs.
  std::optional<int> animationFrame_;
};

}  // namespace crystal::session
