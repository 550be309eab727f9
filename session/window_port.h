// What a window offers the session: the primitives through which the session
// drives it. The session (session.h) holds every flow behind the buttons and
// menu items - the order of the steps, the guards, every text - and calls
// these; a front-end implements them with its toolkit's controls and dialogs
// and does nothing of its own between them. No toolkit here. Texts are UTF-8.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "form/form.h"
#include "form/help_texts.h"
#include "form/save_options_form.h"
#include "picture/picture_file.h"
#include "picture/print_factor.h"
#include "plotarea/raster.h"
#include "session/file_in_use.h"
#include "session/reports.h"

namespace crystal::session {

// The parameter fields as typed: Edit1, Edit2, Edit3.
struct ViewFields {
  std::string alpha, scale, atomSize;
  friend bool operator==(const ViewFields&, const ViewFields&) = default;
};

// The test field Edit5's text and tool tip.
struct TakenViewTexts {
  std::string text;
  std::string toolTip;
  friend bool operator==(const TakenViewTexts&, const TakenViewTexts&) = default;
};

// A text of the Help menu in the form's structured text (help_texts.h), with
// the values of its placeholders; the front-end turns it into its own kind of
// text.
struct HelpText {
  std::string_view title;
  std::string_view text;
  form::Values values;
};

// A file type the save dialog offers, by its name in the list.
struct FileType {
  std::string_view name;
  PictureFormat format = PictureFormat::Png;
};

// The save dialog: its title, the types in their order (the first chosen at
// the start) and the name it offers.
struct SaveQuestion {
  std::string_view title;
  std::span<const FileType> types;
  std::string_view offeredName;
};

// The name the user chose in the save dialog, as typed (a front-end's dialog
// may have added the chosen type's ending), and the type chosen beside it.
struct ChosenFile {
  std::string path;
  PictureFormat format = PictureFormat::Png;
  friend bool operator==(const ChosenFile&, const ChosenFile&) = default;
};

// How «Сохранить вращение…» makes a turn's GIF: each frame as the picture
// is saved, and the step between the frames in degrees (one of the
// form's kTurnSteps).
struct TurnSaveOptions {
  PictureOptions picture;
  double step = form::kFirstTurnStep;
  friend bool operator==(const TurnSaveOptions&, const TurnSaveOptions&) = default;
};

// A kind of file the open dialog lists: its name in the list and the
// pattern of its names ("*.cif"); an empty pattern lists every file.
struct OpenFileType {
  std::string_view name;
  std::string_view pattern;
};

// The open dialog: its title, the kinds of file in their order (the first
// chosen at the start) and the folder it shows first.
struct OpenQuestion {
  std::string_view title;
  std::span<const OpenFileType> types;
  std::filesystem::path folder;
};

// The print dialog: its title, and the printed document's name, which the
// print queue and a PDF's title show.
struct PrintQuestion {
  std::string_view title;
  std::string_view documentName;
};

// A printer (or a PDF file) the user chose, ready for one page.
class Printer {
 public:
  virtual ~Printer() = default;
  // The page's printable area in device pixels.
  [[nodiscard]] virtual PixelSize PageSize() const = 0;
  // Prints `picture` at `place` as one page; false when the printer or the
  // file could not take it.
  [[nodiscard]] virtual bool Print(const Raster& picture, const PagePlace& place) = 0;
};

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // The parameter fields' texts and the visible client area: the window less
  // its frame, menu bar and any scroll bar.
  [[nodiscard]] virtual ViewFields Fields() const = 0;
  [[nodiscard]] virtual form::Size ClientSize() const = 0;
  // Edit1 holds `text` in place of what it held, as if the user had typed
  // it: the turn's write.
  virtual void WriteAlpha(const std::string& text) = 0;
  // Edit2 holds `text` in place of what it held, as if the user had typed
  // it: the scale proposed for a structure just opened. With WriteAlpha the
  // only writes into a parameter field, each made by one action alone.
  virtual void WriteScale(const std::string& text) = 0;

  // Repaints the plot area from the session's raster; the repaint may come
  // later, but before or behind an error report shown after it.
  virtual void ShowDrawing() = 0;
  // The plot area's description for a screen reader, which follows every
  // drawing command (drawing_description.h); the reader is told it changed.
  virtual void DescribeDrawing(const std::string& description) = 0;
  virtual void ShowTakenView(const TakenViewTexts& texts) = 0;
  // The modal error box; returns once it is closed.
  virtual void ShowError(const ErrorReport& report) = 0;
  // A modal notice with OK.
  virtual void Inform(std::string_view title, std::string_view text) = 0;
  // StaticText1: a chosen file's name may be shortened to fit its frame.
  virtual void ShowFileNotice(const FileNotice& notice) = 0;

  // The system's open dialog for an existing file; empty when the user
  // cancels.
  [[nodiscard]] virtual std::optional<std::filesystem::path> AskFileToOpen(const OpenQuestion& question) = 0;
  // The save options dialog, `current` offered, for a plot area of `picture`
  // pixels; empty when the user cancels.
  [[nodiscard]] virtual std::optional<PictureOptions> AskSaveOptions(const PictureOptions& current,
                                                                     form::Size picture) = 0;
  // The save options dialog of a turn's GIF (TurnSaveOptionControls),
  // `current` offered; empty when the user cancels.
  [[nodiscard]] virtual std::optional<TurnSaveOptions> AskTurnSaveOptions(const TurnSaveOptions& current,
                                                                          form::Size picture) = 0;
  // The save dialog; empty when the user cancels.
  [[nodiscard]] virtual std::optional<ChosenFile> AskFileName(const SaveQuestion& question) = 0;
  // The print dialog; null when the user cancels.
  [[nodiscard]] virtual std::unique_ptr<Printer> AskPrinter(const PrintQuestion& question) = 0;
  // Puts `picture` on the clipboard; false when another program holds it or
  // the system refused the picture.
  [[nodiscard]] virtual bool PutOnClipboard(const Raster& picture) = 0;

  // The animation's clock: from StartTicks on, the window calls the
  // session's AnimationTick every `milliseconds` as its events allow, until
  // StopTicks; and while it runs, the first key or mouse button pressed
  // anywhere in the window goes to the session's StopAnimation and to
  // nothing else.
  virtual void StartTicks(int milliseconds) = 0;
  virtual void StopTicks() = 0;

  // The about box, modal.
  virtual void ShowAbout(const HelpText& about) = 0;
  // The manual in a window of its own, not modal: one window, brought
  // forward when it is open already.
  virtual void ShowManual(const HelpText& manual) = 0;

  // Closes the window, as its close box does: the program ends.
  virtual void Close() = 0;
};

}  // namespace crystal::session
