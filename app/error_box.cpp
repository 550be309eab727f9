#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace crystal {

void MessageErrorBox::Show(const QString& title, const QString& text) {
  // Placed over the active window so that it opens on that window's screen.
  QMessageBox box(QMessageBox::Critical, title, BreakableText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

QString BreakableText(const QString& text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  QString breakable;
  qsizetype run = 0;  // characters since the last place a line may break
  for (const QChar c : text) {
    if (run >= kLongestUnbrokenRun && !c.isSpace() && !c.isLowSurrogate()) {
      breakable += kZeroWidthSpace;
      run = 0;
    }
    breakable += c;
    run = c.isSpace() ? 0 : run + 1;
  }
  return breakable;
}

}  // namespace crystal
