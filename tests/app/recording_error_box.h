// Takes the error box's reports in place of the modal box, and keeps what the
// screen showed of the main window behind the box when it opened.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "app/error_box.h"

namespace crystal {

struct ErrorReport {
  QString title;
  QString text;
  QImage behind;  // the active window as the screen showed it, once repainted
};

class RecordingErrorBox final : public ErrorBox {
 public:
  void Show(const QString& title, const QString& text) override {
    // The real box runs its own loop while it is open, so pending repaints happen.
    QCoreApplication::processEvents();
    QImage behind;
    if (QWidget* window = QApplication::activeWindow()) {
      behind = window->screen()->grabWindow(window->winId()).toImage();
    }
    reports.push_back({title, text, behind});
  }

  std::vector<ErrorReport> reports;
};

}  // namespace crystal
