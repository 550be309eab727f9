// What the menu items do: save, print and copy the picture, the about box and the
// manual. ("Выход" is the window's own close, as the exit button's.) The
// dialogs are reached through MenuDialogs, so that the tests can answer them.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>

#include "form/form.h"
#include "picture/picture_file.h"
#include "session/session.h"

class QImage;
class QMimeData;
class QPainter;
class QPrinter;
class QTextBrowser;
class QWidget;

namespace crystal {

// The file the user chose and the file type chosen in the dialog.
struct SaveTarget {
  QString path;
  PictureFormat format = PictureFormat::Png;
};

class MenuDialogs {
 public:
  virtual ~MenuDialogs() = default;
  // The save options, `current` offered, for a plot area of `picture`
  // pixels; empty when the user cancels.
  [[nodiscard]] virtual std::optional<PictureOptions> AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                                     form::Size picture) = 0;
  // The save dialog; empty when the user cancels.
  [[nodiscard]] virtual std::optional<SaveTarget> AskSaveFile(QWidget* parent) = 0;
  // The print dialog, which sets up `printer`; false when the user cancels.
  [[nodiscard]] virtual bool AskPrinter(QWidget* parent, QPrinter& printer) = 0;
  // A notice with OK.
  virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
  // The about box (rich text).
  virtual void About(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The system's dialogs, modal to the window.
class SystemDialogs final : public MenuDialogs {
 public:
  [[nodiscard]] std::optional<PictureOptions> AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                             form::Size picture) override;
  [[nodiscard]] std::optional<SaveTarget> AskSaveFile(QWidget* parent) override;
  [[nodiscard]] bool AskPrinter(QWidget* parent, QPrinter& printer) override;
  void Inform(QWidget* parent, const QString& title, const QString& text) override;
  void About(QWidget* parent, const QString& title, const QString& text) override;
};

// The raster for the clipboard: the PNG file's bytes as "image/png", which
// any program pastes, and the image itself for the programs that ask Qt for
// another image type.
[[nodiscard]] QMimeData* ClipboardData(const Raster& raster);

// Paints `image` enlarged by PrintFactor, centred on `page`, every
// pixel a sharp square without smoothing and, in a PDF, without lossy
// compression.
void PaintFitted(QPainter& painter, const QRect& page, const QImage& image);

// The about box as rich text: what the program draws, where it reads
// `coordinateFile`, the Qt version it runs with.
[[nodiscard]] QString AboutHtml(const QString& coordinateFile);

// The manual as rich text, with the coordinate file's path and the user's
// decimal symbol.
[[nodiscard]] QString ManualHtml(const QString& coordinateFile, char32_t decimalSymbol);

class MenuActions {
 public:
  // Saves and prints what `session` drew, with the save options it holds;
  // the help names the file its commands read. A save or print that fails
  // throws its report, for the session to show.
  MenuActions(QWidget& window, session::Session& session, MenuDialogs& dialogs);
  MenuActions(const MenuActions&) = delete;
  MenuActions& operator=(const MenuActions&) = delete;

  void SaveVisualization();  // "Сохранить визуализацию": the options, then the file
  void Print();              // "Печать"
  void CopyPicture();        // "Копировать изображение": the raster to the clipboard
  void About();              // "О Программе"
  void ShowManual();         // "Руководство": one window, raised when open; Esc closes it

 private:
  // False, after saying so under `title`, while no command has drawn.
  [[nodiscard]] bool HasPicture(const QString& title, const QString& notice);
  void CreateManual();
  [[nodiscard]] QString CoordinateFileShown() const;

  QWidget* window_;
  session::Session* session_;
  MenuDialogs* dialogs_;
  QPointer<QTextBrowser> manual_;  // the window deletes it, as it owns it
};

}  // namespace crystal
