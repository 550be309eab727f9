#include "session/session.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/command_errors.h"
#include "form/test_field.h"

namespace crystal::session {

Session::Session(form::Size plotArea, CoordinateFile file, std::function<std::string()> title)
    : area_(plotArea.Width, plotArea.Height),
      figures_(plotArea.Width, plotArea.Height),
      drawn_(plotArea.Width, plotArea.Height),
      plotter_(area_, std::move(file)),
      title_(std::move(title)) {
  area_.AddObserver(figures_);
  area_.AddObserver(drawn_);
}

void Session::ChooseSaveOptions(const PictureOptions& options) {
  if (options.zoom < kMinZoom || options.zoom > kMaxZoom) {
    throw std::invalid_argument("zoom " + std::to_string(options.zoom) + " is outside " + std::to_string(kMinZoom) +
                                ".." + std::to_string(kMaxZoom));
  }
  saveOptions_ = options;
}

void Session::SavePicture(const std::filesystem::path& path, PictureFormat format) const {
  if (const auto failure = WriteWhole(path, PictureBytes(format, area_, figures_, saveOptions_))) {
    throw std::runtime_error(SaveFailureText(path, *failure));
  }
}

void Session::AxesAndCrystal(const AxesInputs& inputs) {
  // Edit5 shows the view also when the command fails after storing it.
  viewTakenWith_ = inputs.texts.decimalSeparator;
  viewDecimalSymbol_ = inputs.texts.decimalSeparator;
  drew_ = true;
  plotter_.AxesAndCrystal(inputs);
}

void Session::TranslatedCopies() {
  drew_ = true;
  plotter_.TranslatedCopies();
}

std::string Session::DrawingDescription() const {
  std::optional<ViewOfDrawing> view;
  if (const std::optional<TakenView>& taken = plotter_.Taken()) view = ViewOfDrawing{*taken, viewDecimalSymbol_};
  return DescribeDrawing(drawn_, view, drawingStoppedBy_);
}

Outcome Session::Run(const std::function<void()>& step) noexcept {
  viewTakenWith_.reset();
  drew_ = false;
  std::optional<ErrorReport> error;
  try {
    step();
  } catch (const std::exception& failure) {
    error = ReportOf(failure, title_());
  } catch (...) {
    error = ErrorReport{title_(), WithFinalPeriod(kUnknownErrorMessage)};
  }
  return Completed(std::move(error));
}

// What is left to tell when the step has ended; a failure here, in making a
// text, replaces the step's own report.
Outcome Session::Completed(std::optional<ErrorReport> error) {
  Outcome outcome;
  outcome.drawingChanged = area_.TakeChanged();
  try {
    const std::optional<TakenView>& taken = plotter_.Taken();
    // The view of the last command that stored all of it: one that failed at
    // a field shows the view before it again.
    if (viewTakenWith_ && taken) {
      outcome.takenView =
          TakenViewTexts{form::TakenViewText(*taken, *viewTakenWith_), form::TakenViewToolTip(*taken, *viewTakenWith_)};
    }
    if (drew_ || outcome.drawingChanged) {
      drawingStoppedBy_ = error ? std::optional(error->text) : std::nullopt;
      outcome.drawingDescription = DrawingDescription();
    }
    outcome.error = std::move(error);
  } catch (const std::exception& failure) {
    outcome.error = ReportOf(failure, title_());
  }
  return outcome;
}

}  // namespace crystal::session
