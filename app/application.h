// Start-up and shutdown: the application title, building and showing the
// main window, the event loop, and the report of a window that could not be
// built.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace crystal {

class ErrorBox;
class TForm1;

// The title from the program file's path: the part after the last path
// separator, cut at its first ".", every character after the first in lower
// case ("/opt/CRYSTAL.EXE" gives "Crystal", "/usr/bin/crystal" "crystal").
[[nodiscard]] QString ApplicationTitle(const QString& programPath);

// Gives the application object its title, from the running program's file.
void InitializeApplicationTitle();

// The name of an error's kind as the start-up failure box shows it.
[[nodiscard]] QString ErrorKindName(const std::exception& error);

// "Exception <kind> in module <module> at <address>.\n<message>" with a final
// "." unless the message is empty or already ends in one.
[[nodiscard]] QString StartupFailureText(const QString& kindName, const QString& module, quintptr address,
                                         const QString& message);

inline const QString kStartupFailureTitle = QStringLiteral("Application Error");

using FormFactory = std::function<std::unique_ptr<TForm1>()>;

// Builds the main window as Form1, shows it and runs the event loop until it
// is closed, then destroys it; returns the exit code: 0, or 1 after showing
// the start-up failure box when the window could not be built.
int RunApplication(const FormFactory& createForm, ErrorBox& box);

}  // namespace crystal
