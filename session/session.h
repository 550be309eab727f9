// What the main window does, below its toolkit: the plot area, the plotter
// and the figures for the SVG copy, and the one guarded step that every
// button and menu item runs through.
//
// How a click becomes pixels: the front-end looks the control's action up in
// the form's table once, when it builds the control, and on the click calls
// Run with a step that performs the action (Button1Click, Button2Click, a
// menu item). Button1Click reads the client size and the fields and calls
// AxesAndCrystal; the plotter draws into the plot area's raster only. Run
// catches whatever the step throws and answers in plain values: whether the
// drawing changed, Edit5's new text, the error to report. The front-end then
// repaints the plot area once, fills Edit5 and, last, opens the error box, so
// that the partial drawing shows behind the box. No error passes out of Run:
// nothing unwinds through the toolkit's or the system's frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/commands.h"
#include "core/coordinate_file.h"
#include "form/form.h"
#include "picture/picture_file.h"
#include "plotarea/plot_area.h"
#include "plotarea/svg.h"
#include "session/drawing_description.h"
#include "session/file_in_use.h"
#include "session/reports.h"

namespace crystal::session {

// The test field Edit5's text and tool tip.
struct TakenViewTexts {
  std::string text;
  std::string toolTip;
  friend bool operator==(const TakenViewTexts&, const TakenViewTexts&) = default;
};

// What the window shows after a step.
struct Outcome {
  bool drawingChanged = false;              // the plot area repaints
  std::optional<TakenViewTexts> takenView;  // Edit5 shows it; else Edit5 stays
  std::optional<ErrorReport> error;         // the error box, after the rest
  // The plot area's new description for a screen reader, when a command
  // drew or stopped; else it stays.
  std::optional<std::string> drawingDescription;
};

class Session {
 public:
  // `title` gives the application title as it stands when an error is
  // reported. The plot area is `plotArea` pixels large.
  Session(form::Size plotArea, CoordinateFile file, std::function<std::string()> title);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  [[nodiscard]] const PlotArea& Area() const noexcept { return area_; }
  // The figures since the last clearing, for the SVG copy.
  [[nodiscard]] const FigureLog& Figures() const noexcept { return figures_; }
  [[nodiscard]] const std::filesystem::path& CoordinateFilePath() const noexcept { return plotter_.File().Path(); }
  // StaticText1's text and tool tip for the file in use.
  [[nodiscard]] FileNotice CoordinateFileNotice() const { return NoticeOf(plotter_.File()); }
  // The commands read `file` from the next one on (a file dropped on the
  // window); the drawing stays until a command changes it.
  void UseFile(CoordinateFile file) { plotter_.UseFile(std::move(file)); }
  // A command has drawn: there is something to save or print.
  [[nodiscard]] bool HasPicture() const noexcept { return area_.Picture() != nullptr; }
  // The plot area in words, as the last command left it (drawing_description.h).
  [[nodiscard]] std::string DrawingDescription() const;

  // How the save item makes the picture: zoom 1 and opaque until the user
  // chooses otherwise; a choice holds until the program ends.
  [[nodiscard]] const PictureOptions& SaveOptions() const noexcept { return saveOptions_; }
  // Throws std::invalid_argument for a zoom outside kMinZoom..kMaxZoom and
  // keeps the options before.
  void ChooseSaveOptions(const PictureOptions& options);
  // Writes the picture as `format` with the options chosen, whole or not at
  // all: a failure leaves whatever was at `path` and throws its report.
  void SavePicture(const std::filesystem::path& path, PictureFormat format) const;

  // The axes-and-crystal command and the translated-copies command, for the
  // click handlers. Errors pass out, to Run.
  void AxesAndCrystal(const AxesInputs& inputs);
  void TranslatedCopies();

  // Runs `step` and tells what the window shows after it, whether the step
  // ended normally or with any error.
  [[nodiscard]] Outcome Run(const std::function<void()>& step) noexcept;

 private:
  [[nodiscard]] Outcome Completed(std::optional<ErrorReport> error);

  PlotArea area_;
  FigureLog figures_;
  DrawingTally drawn_;
  Plotter plotter_;
  std::function<std::string()> title_;
  PictureOptions saveOptions_;
  // The decimal symbol of the axes command that ran in the current step, if
  // one ran: Edit5 shows the view it took with it.
  std::optional<char32_t> viewTakenWith_;
  // Whether a drawing command ran in the current step: the description of
  // the plot area changes.
  bool drew_ = false;
  // The decimal symbol of the last axes-and-crystal command, for the view in
  // the description.
  char32_t viewDecimalSymbol_ = U'.';
  // The text of the error that stopped the last drawing command, if one did.
  std::optional<std::string> drawingStoppedBy_;
};

}  // namespace crystal::session
