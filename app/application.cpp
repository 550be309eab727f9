#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <exception>

#include "app/error_box.h"
#include "app/main_form.h"
#include "app/menu_bar_style.h"
#include "core/command_errors.h"
#include "core/utf8.h"
#include "session/file_in_use.h"
#include "session/reports.h"

namespace crystal {
namespace {

// Builds the window under its global name, which is cleared again when the
// building fails.
std::unique_ptr<TForm1> CreateForm(const FormFactory& createForm) {
  try {
    std::unique_ptr<TForm1> form = createForm();
    Form1 = form.get();
    return form;
  } catch (...) {
    Form1 = nullptr;
    throw;
  }
}

[[gnu::noinline]] int ReportStartupFailure(ErrorBox& box, const std::exception& error) {
  // Where the failing code lay is lost once the error is caught; the address
  // that names the start-up, in the program file, stands for it.
  const auto address = reinterpret_cast<quintptr>(__builtin_return_address(0));
  const session::ErrorReport report =
      session::StartupFailureReport(error, QCoreApplication::applicationFilePath().toStdString(), address);
  box.Show(QString::fromStdString(report.title), QString::fromStdString(report.text));
  return 1;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setStyle(new MenuBarStyle(style()));
  // Debian ships these in qt6-translations-l10n; without them Qt speaks English.
  if (qtTranslation_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qtTranslation_);
  }
}

QString ApplicationTitle(const QString& programPath) {
  const auto lower = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
  };
  return QString::fromStdString(session::ApplicationTitle(programPath.toStdString(), lower));
}

void InitializeApplicationTitle() {
  QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
  // A Wayland desktop finds the program's name, Crystal, and its icon for the
  // window's task-bar entry by the desktop entry's name; an X11 desktop finds
  // them by the window's class, the program file's name.
  QGuiApplication::setDesktopFileName(QStringLiteral(CRYSTAL_APP_ID));
}

int RunApplication(const FormFactory& createForm, ErrorBox& box) {
  std::unique_ptr<TForm1> form;
  try {
    form = CreateForm(createForm);
  } catch (const std::exception& error) {
    return ReportStartupFailure(box, error);
  }
  form->show();
  const int exitCode = QApplication::exec();
  Form1 = nullptr;
  return exitCode;
}

int RunProgram(ErrorBox& box, std::span<const std::string> args) {
  InitializeApplicationTitle();
  return RunApplication(
      [&box, args] {
        auto form = std::make_unique<TForm1>(session::StartFile(args), box);
        if (const std::optional<std::string> named = session::FileArgument(args)) {
          form->OpenWhenShown(PathFromUtf8(*named));
        }
        return form;
      },
      box);
}

}  // namespace crystal
