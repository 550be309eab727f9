#include "application.h"

#include <cxxabi.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <typeinfo>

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

}  // namespace crystal
