#include "app/menu_bar_style.h"

#include <QIconEngine>
#include <QPointer>

namespace crystal {
namespace {

// An icon of `style` that is asked for only when it is first drawn or
// measured. The arrow depends on nothing but the layout direction, and it is
// asked for without an option, so the application's direction holds, as it
// does for the menu bar, which gives none either.
class DeferredStyleIcon final : public QIconEngine {
 public:
  DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  [[nodiscard]] QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

 private:
  const QIcon& Icon() {
    // A style that has gone (the application's was replaced) draws nothing.
    if (!read_ && style_ != nullptr) {
      icon_ = style_->standardIcon(which_);
      read_ = true;
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool read_ = false;
};

}  // namespace

MenuBarStyle::MenuBarStyle(QStyle* base) : QProxyStyle(base) {}

QIcon MenuBarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton) {
    return QIcon(new DeferredStyleIcon(baseStyle(), icon));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace crystal
