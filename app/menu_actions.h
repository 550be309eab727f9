// What the Qt window's primitives for the menu items use (window_port.h):
// the dialogs, reached through MenuDialogs so that the tests can answer them,
// the printer, the clipboard's data and the help texts as rich text. ("Выход"
// is the window's own close, as the exit button's.)
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "form/form.h"
#include "picture/picture_file.h"
#include "picture/print_factor.h"
#include "session/session.h"
#include "session/window_port.h"

class QImage;
class QMimeData;
class QPainter;
class QPrinter;
class QTextBrowser;
class QWidget;

namespace crystal {

class MenuDialogs {
 public:
  virtual ~MenuDialogs() = default;
  // The open dialog for an existing file; empty when the user cancels.
  [[nodiscard]] virtual std::optional<std::filesystem::path> AskOpenFile(QWidget* parent,
                                                                         const session::OpenQuestion& question) = 0;
  // The save options, `current` offered, for a plot area of `picture`
  // pixels; empty when the user cancels.
  [[nodiscard]] virtual std::optional<PictureOptions> AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                                     form::Size picture) = 0;
  // The save options of a turn's GIF, with its step.
  [[nodiscard]] virtual std::optional<session::TurnSaveOptions> AskTurnSaveOptions(
      QWidget* parent, const session::TurnSaveOptions& current, form::Size picture) = 0;
  // The save dialog; empty when the user cancels.
  [[nodiscard]] virtual std::optional<session::ChosenFile> AskSaveFile(QWidget* parent,
                                                                       const session::SaveQuestion& question) = 0;
  // The print dialog under `title`, which sets up `printer`; false when the
  // user cancels.
  [[nodiscard]] virtual bool AskPrinter(QWidget* parent, const QString& title, QPrinter& printer) = 0;
  // A notice with OK.
  virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
  // The about box (rich text).
  virtual void About(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The system's dialogs, modal to the window.
class SystemDialogs final : public MenuDialogs {
 public:
  [[nodiscard]] std::optional<std::filesystem::path> AskOpenFile(QWidget* parent,
                                                                 const session::OpenQuestion& question) override;
  [[nodiscard]] std::optional<PictureOptions> AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                             form::Size picture) override;
  [[nodiscard]] std::optional<session::TurnSaveOptions> AskTurnSaveOptions(QWidget* parent,
                                                                           const session::TurnSaveOptions& current,
                                                                           form::Size picture) override;
  [[nodiscard]] std::optional<session::ChosenFile> AskSaveFile(QWidget* parent,
                                                               const session::SaveQuestion& question) override;
  [[nodiscard]] bool AskPrinter(QWidget* parent, const QString& title, QPrinter& printer) override;
  void Inform(QWidget* parent, const QString& title, const QString& text) override;
  void About(QWidget* parent, const QString& title, const QString& text) override;
};

// The printer the user chose in `dialogs`' print dialog, for the printed
// document `question` names; null when the user cancels. With no printer on
// the system the dialog offers only a PDF file.
[[nodiscard]] std::unique_ptr<session::Printer> AskPrinter(MenuDialogs& dialogs, QWidget* parent,
                                                           const session::PrintQuestion& question);

// The raster for the clipboard: the PNG file's bytes as "image/png", which
// any program pastes, and the image itself for the programs that ask Qt for
// another image type.
[[nodiscard]] QMimeData* ClipboardData(const Raster& raster);

// Paints `image` at `place`, every pixel a sharp square without smoothing
// and, in a PDF, without lossy compression.
void PaintPlaced(QPainter& painter, const PagePlace& place, const QImage& image);

// The about box as rich text, with a last line for the Qt version it runs
// with.
[[nodiscard]] QString AboutHtml(const session::HelpText& about);

// The manual's window over `window`, which owns it: a rich-text browser that
// Esc closes, in the system's font, placed over the window within its
// screen. Its text is set when it is shown.
[[nodiscard]] QTextBrowser* CreateManual(QWidget* window);

}  // namespace crystal
