// A window for the session's flows without a toolkit: it answers the
// dialogs as the test says and records, in their order, the calls that show
// or ask something.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "core/commands.h"
#include "core/utf8.h"
#include "session/picture_name.h"
#include "session/window_port.h"

namespace crystal::session {

// Lets a test drive a session through WindowPort: the test sets the public answer fields, hands
// the window over, then compares the strings in calls. Each Ask method logs its question before it
// looks at the answer fields, so a cancelled or failing dialog still leaves its entry. The entries
// are compared as exact text, so a changed word or space breaks the tests that expect them.
// Printing leads back here: AskPrinter hands out a FakePrinter that logs into the same calls and
// takes its answers from the window's fields.
inline const ViewFields kGoodView{"30", "1", "10"};

// Answers as a user would: the options as offered, the name and printer the
// test gives.
class FakeWindow final : public WindowPort {
 public:
  ViewFields fields = kGoodView;
  form::Size client{kDesignedClientWidth, kDesignedClientHeight};
  // Holds for both options dialogs; dialogsFail is tested first and wins when both are set.
  bool cancelOptions = false;
  // Empty does not cancel here, unlike the two file answers below; cancelling is left to
  // cancelOptions.
  std::optional<PictureOptions> chosenOptions;       // else the options offered
  std::optional<TurnSaveOptions> chosenTurnOptions;  // else the options offered
  std::optional<ChosenFile> chosenFile;              // empty: the save dialog is cancelled
  std::optional<std::filesystem::path> fileToOpen;   // empty: the open dialog is cancelled
  bool printerChosen = true;
  // Read at each PageSize call, so a change also reaches a printer already handed out.
  PixelSize page{1266, 1150};
  bool printerTakesThePage = true;
  bool clipboardFree = true;
  // Only the two options dialogs throw on this; the file and printer questions ignore it.
  bool dialogsFail = false;

  // Nothing here empties the list, so a test clears it before the step whose calls it wants alone.
  std::vector<std::string> calls;
  std::vector<std::string> descriptions;  // the plot area's, in their order, apart from the calls
  std::vector<HelpText> help;             // what the about box and the manual were given

  [[nodiscard]] ViewFields Fields() const override { return fields; }
  [[nodiscard]] form::Size ClientSize() const override { return client; }
  // Stores the text as well as logging it, so the next Fields() returns what was written, as an
  // edit box would.
  void WriteAlpha(const std::string& text) override {
    calls.push_back("WriteAlpha " + text);
    fields.alpha = text;
  }
  void WriteScale(const std::string& text) override {
    calls.push_back("WriteScale " + text);
    fields.scale = text;
  }
  void ShowDrawing() override { calls.emplace_back("ShowDrawing"); }
  void DescribeDrawing(const std::string& description) override { descriptions.push_back(description); }
  void ShowTakenView(const TakenViewTexts& texts) override { calls.push_back("ShowTakenView " + texts.text); }
  void ShowError(const ErrorReport& report) override {
    calls.push_back("ShowError " + report.title + ": " + report.text);
  }
  void Inform(std::string_view title, std::string_view text) override {
    calls.push_back("Inform " + std::string(title) + ": " + std::string(text));
  }
  // Only the text is logged; a test must check the notice's other members elsewhere.
  void ShowFileNotice(const FileNotice& notice) override { calls.push_back("ShowFileNotice " + notice.text); }
  // Zoom 3 on an opaque ground with a 20 by 10 picture is logged as "AskSaveOptions ×3 opaque
  // 20×10".
  std::optional<PictureOptions> AskSaveOptions(const PictureOptions& current, form::Size picture) override {
    calls.push_back("AskSaveOptions ×" + std::to_string(current.zoom) +
                    (current.transparentBackground ? " clear " : " opaque ") + std::to_string(picture.Width) + "×" +
                    std::to_string(picture.Height));
    if (dialogsFail) throw IoError(kAccessDenied);
    if (cancelOptions) return std::nullopt;
    return chosenOptions.value_or(current);
  }
  std::optional<TurnSaveOptions> AskTurnSaveOptions(const TurnSaveOptions& current, form::Size picture) override {
    calls.push_back("AskTurnSaveOptions ×" + std::to_string(current.picture.zoom) +
                    (current.picture.transparentBackground ? " clear " : " opaque ") +
                    form::StepChoiceText(current.step) + " " + std::to_string(picture.Width) + "×" +
                    std::to_string(picture.Height));
    if (dialogsFail) throw IoError(kAccessDenied);
    if (cancelOptions) return std::nullopt;
    return chosenTurnOptions.value_or(current);
  }
  std::optional<std::filesystem::path> AskFileToOpen(const OpenQuestion& question) override {
    std::string call = "AskFileToOpen ";
    call.append(question.title).append(":");
    for (const OpenFileType& type : question.types) call.append(" ").append(type.name).append(" ").append(type.pattern);
    calls.push_back(call.append(" in ").append(Utf8(question.folder)));
    return fileToOpen;
  }
  std::optional<ChosenFile> AskFileName(const SaveQuestion& question) override {
    // Appended piece by piece: GCC 12 at -O3 sees a false overflow in a
    // temporary of "AskFileName " + ....
    std::string call = "AskFileName ";
    call.append(question.title).append(":");
    // The ending follows the name with no space between, whereas AskFileToOpen puts one before the
    // pattern.
    for (const FileType& type : question.types) call.append(" ").append(type.name).append(Ending(type.format));
    calls.push_back(call.append(" ").append(question.offeredName));
    return chosenFile;
  }
  std::unique_ptr<Printer> AskPrinter(const PrintQuestion& question) override {
    calls.push_back("AskPrinter " + std::string(question.title) + ": " + std::string(question.documentName));
    // Null stands for a printer dialog that was cancelled.
    if (!printerChosen) return nullptr;
    return std::make_unique<FakePrinter>(*this);
  }
  // Logs the size alone, whether or not the clipboard is free; the pixels are not kept.
  bool PutOnClipboard(const Raster& picture) override {
    calls.push_back("PutOnClipboard " + std::to_string(picture.Width()) + "×" + std::to_string(picture.Height()));
    return clipboardFree;
  }
  void ShowAbout(const HelpText& about) override {
    calls.push_back("ShowAbout " + std::string(about.title));
    help.push_back(about);
  }
  void ShowManual(const HelpText& manual) override {
    calls.push_back("ShowManual " + std::string(manual.title));
    help.push_back(manual);
  }
  void StartTicks(int milliseconds) override { calls.push_back("StartTicks " + std::to_string(milliseconds)); }
  void StopTicks() override { calls.emplace_back("StopTicks"); }
  void Close() override { calls.emplace_back("Close"); }

 private:
  class FakePrinter final : public Printer {
   public:
    explicit FakePrinter(FakeWindow& window) : window_(&window) {}
    [[nodiscard]] PixelSize PageSize() const override { return window_->page; }
    // The entry is made before the answer, so a page the printer refuses is logged too.
    bool Print(const Raster& picture, const PagePlace& place) override {
      window_->calls.push_back("Print " + std::to_string(picture.Width()) + "×" + std::to_string(picture.Height()) +
                               " at " + std::to_string(place.left) + "," + std::to_string(place.top) + " ×" +
                               std::to_string(place.factor));
      return window_->printerTakesThePage;
    }

   private:
    // Not owned: the window must outlive each printer it hands out.
    FakeWindow* window_;
  };
};

}  // namespace crystal::session
