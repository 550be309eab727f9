#include "error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "errors.h"

namespace crystal {

void MessageErrorBox::Show(const QString& title, const QString& text) {
  // Placed over the active window so that it opens on that window's screen.
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

QString ErrorBoxText(const QString& message) { return QString::fromStdString(WithFinalPeriod(message.toStdString())); }

void HandleException(ErrorBox& box, const QString& message) {
  box.Show(QCoreApplication::applicationName(), ErrorBoxText(message));
}

}  // namespace crystal
