// Start-up and shutdown: the application title, building and showing the
// main window, the event loop, and the report of a window that could not be
// built.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace crystal {

class ErrorBox;
class TForm1;

// The title from the program file's path (session::ApplicationTitle), with
// Qt's lower case.
[[nodiscard]] QString ApplicationTitle(const QString& programPath);

// Gives the application object its title, from the running program's file,
// and the name of the program's desktop entry.
void InitializeApplicationTitle();

// The program's application object. Qt's own texts (the file, print and
// message dialogs) speak the user's language where Qt has a translation for
// it. Errors never reach it: the window's handlers hand every action to the
// session, which reports an error that ends one in the error box.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);

 private:
  QTranslator qtTranslation_;
};

using FormFactory = std::function<std::unique_ptr<TForm1>()>;

// Builds the main window as Form1, shows it and runs the event loop until it
// is closed, then destroys it; returns the exit code: 0, or 1 after showing
// the start-up failure box when the window could not be built.
int RunApplication(const FormFactory& createForm, ErrorBox& box);

// The program's start-up once the application object exists: its title,
// then the main window over the coordinate file that the command line `args`
// names (session::StartFile), else the one at the program's location, run as
// RunApplication does. A named file is opened by what it holds once the
// window shows (TForm1::OpenWhenShown): a CIF is drawn as a structure.
int RunProgram(ErrorBox& box, std::span<const std::string> args = {});

}  // namespace crystal
