#include "application.h"

#include <cxxabi.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <cstdlib>
#include <typeinfo>

#include "coordinate_file.h"
#include "error_box.h"
#include "errors.h"
#include "main_form.h"
#include "plot_area.h"

namespace crystal {
namespace {

QString DemangledTypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  return QString::fromLatin1(status == 0 ? name.get() : type.name());
}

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
  const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  box.Show(kStartupFailureTitle,
           StartupFailureText(ErrorKindName(error), module, address, QString::fromUtf8(error.what())));
  return 1;
}

}  // namespace

Application::Application(int& argc, char** argv, ErrorBox& box) : QApplication(argc, argv), box_(&box) {
  // Debian ships these in qt6-translations-l10n; without them Qt speaks English.
  if (qtTranslation_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qtTranslation_);
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    Report(error);
    return false;
  }
}

// An error that escapes while a box is open - a paint that fails at every
// repaint behind it - would otherwise open a box over the box without end;
// it goes to the log instead.
void Application::Report(const std::exception& error) {
  if (reporting_) {
    qWarning("Not reported while an error box is open: %s", error.what());
    return;
  }
  reporting_ = true;
  const auto reported = qScopeGuard([this] { reporting_ = false; });
  HandleException(*box_, ErrorMessage(error));
}

QString ApplicationTitle(const QString& programPath) {
  const QString fileName = programPath.mid(programPath.lastIndexOf(u'/') + 1);
  const QString stem = fileName.left(fileName.indexOf(u'.'));
  return stem.left(1) + stem.mid(1).toLower();
}

void InitializeApplicationTitle() {
  QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
}

QString ErrorKindName(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return QString::fromUtf8(known->KindName());
  return DemangledTypeName(typeid(error));
}

QString StartupFailureText(const QString& kindName, const QString& module, quintptr address, const QString& message) {
  const QString period = message.isEmpty() || message.endsWith(u'.') ? QString() : QStringLiteral(".");
  return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
      .arg(kindName, module, QStringLiteral("%1").arg(address, 16, 16, QChar(u'0')).toUpper(), message, period);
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

int RunProgram(ErrorBox& box) {
  InitializeApplicationTitle();
  return RunApplication([&box] { return std::make_unique<TForm1>(CoordinateFile::AtProgramLocation(), box); }, box);
}

}  // namespace crystal
