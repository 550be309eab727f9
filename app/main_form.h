// The main window: the plot area, the parameter fields with their picture,
// the two command buttons, the exit button, the test field, two framed
// notices and the menu bar. It does no work of its own: every button and menu
// item goes to the session (session.h), which drives the window through its
// primitives (window_port.h), each carried out with the widgets and dialogs.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "app/menu_actions.h"
#include "core/coordinate_file.h"
#include "form/form.h"
#include "session/session.h"
#include "session/window_port.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTextBrowser;
class QTimer;

namespace crystal {

class ErrorBox;
class PlotImage;

class TForm1 final : public QMainWindow, public session::WindowPort {
 public:
  // The components, named as in the layout, each of its own kind; a field's
  // or menu item's caption, or what it holds, beside it. Looked up once, by
  // the form's table, when the window is built.
  struct Components {
    PlotImage* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // "Alpha"
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* Edit5 = nullptr;  // "Тестовое поле (для контроля параметров)": the taken parameters
    QLabel* Label5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* Edit2 = nullptr;  // "Масштаб"
    QLabel* Label2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;         // "Файл"
    QAction* N9 = nullptr;       // "Открыть…"
    QAction* N2 = nullptr;       // "Сохранить визуализацию"
    QMenu* N3 = nullptr;         // "Помощь"
    QAction* N4 = nullptr;       // "О Программе"
    QAction* N5 = nullptr;       // "Руководство"
    QAction* N6 = nullptr;       // "Печать"
    QAction* N7 = nullptr;       // "Выход"
    QAction* N8 = nullptr;       // "Копировать изображение"
    QAction* N10 = nullptr;      // "Сохранить вращение…"
    QMenu* N11 = nullptr;        // "Вид"
    QAction* N12 = nullptr;      // "Вращение"
    QLineEdit* Edit3 = nullptr;  // "Размер атомов"
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
  };

  // The commands read `file`; errors that end them go to `errorBox`. The
  // menu items open their dialogs through `dialogs`, the system's by default.
  TForm1(CoordinateFile file, ErrorBox& errorBox);
  TForm1(CoordinateFile file, ErrorBox& errorBox, MenuDialogs& dialogs);

  [[nodiscard]] const Components& Controls() const noexcept { return controls_; }

  // The click handlers of the axes-and-crystal button and the
  // translated-copies button: the session runs the command, and reports an
  // error that ends it.
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);

  // The visible client area: the window less its frame, menu bar and any
  // scroll bar.
  [[nodiscard]] int ClientWidth() const;
  [[nodiscard]] int ClientHeight() const;

  // What the commands drew, for the tests.
  [[nodiscard]] const PlotArea& Area() const noexcept { return session_.Area(); }

  // The commands read `file` from the next one on; StaticText1 names it.
  void UseFile(CoordinateFile file);
  // The file at `path` is read by what it holds: a CIF's structure, else
  // the coordinate file (session::Session::Open).
  void Open(const std::filesystem::path& path);
  // Opens `path` once the window shows, so that an error box has the window
  // behind it: the file the command line names.
  void OpenWhenShown(std::filesystem::path path);

  // The window's primitives, which the session calls.
  [[nodiscard]] session::ViewFields Fields() const override;
  [[nodiscard]] form::Size ClientSize() const override;
  void WriteAlpha(const std::string& text) override;
  void WriteScale(const std::string& text) override;
  void ShowDrawing() override;
  void DescribeDrawing(const std::string& description) override;
  void ShowTakenView(const session::TakenViewTexts& texts) override;
  void ShowError(const session::ErrorReport& report) override;
  void Inform(std::string_view title, std::string_view text) override;
  void ShowFileNotice(const session::FileNotice& notice) override;
  [[nodiscard]] std::optional<std::filesystem::path> AskFileToOpen(const session::OpenQuestion& question) override;
  [[nodiscard]] std::optional<PictureOptions> AskSaveOptions(const PictureOptions& current,
                                                             form::Size picture) override;
  [[nodiscard]] std::optional<session::TurnSaveOptions> AskTurnSaveOptions(const session::TurnSaveOptions& current,
                                                                           form::Size picture) override;
  [[nodiscard]] std::optional<session::ChosenFile> AskFileName(const session::SaveQuestion& question) override;
  [[nodiscard]] std::unique_ptr<session::Printer> AskPrinter(const session::PrintQuestion& question) override;
  [[nodiscard]] bool PutOnClipboard(const Raster& picture) override;
  void ShowAbout(const session::HelpText& about) override;
  // One window, raised when open; a manual opened again shows the text it
  // is given now.
  void ShowManual(const session::HelpText& manual) override;
  // The animation's clock, a timer of the window's; while it runs, the
  // window watches every key and mouse button of the application.
  void StartTicks(int milliseconds) override;
  void StopTicks() override;
  void Close() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // A local file dropped on the window is read from then on.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A drag over Image1 with the left button turns the view; while the
  // animation runs, the first key or mouse button pressed stops it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* MakeComponent(const form::Component& component, QWidget* parent);
  void TakeComponents();
  void BuildMenu();
  void SetTabOrder();
  void Perform(form::Action action);
  void AddTurnKeys();
  void TurnToLatestPlace();
  [[nodiscard]] bool StoppedTheAnimation(QEvent& event);

  session::Session session_;
  ErrorBox* errorBox_;
  MenuDialogs* dialogs_;
  QPointer<QTextBrowser> manual_;  // the window deletes it, as it owns it
  QScrollArea* scroller_ = nullptr;
  QWidget* content_ = nullptr;
  std::map<std::string_view, QWidget*> widgets_;  // every component by its name
  Components controls_;
  // The drag over Image1: where the press was and the mouse is now, on the
  // screen, and whether a step to the latest place waits in the queue.
  struct Drag {
    bool pressed = false;
    int pressX = 0;
    int latestX = 0;
    bool stepQueued = false;
  };
  Drag drag_;
  QTimer* animationClock_ = nullptr;
  QRect outerPlace_;  // frame included: the designed place, within the screen
  bool outerSizeSet_ = false;
  std::optional<std::filesystem::path> openWhenShown_;
};

// The main window, from its building at start-up until the end of the run.
extern TForm1* Form1;

}  // namespace crystal
