// The application's style: the desktop's own, except that the arrow of the
// button a menu bar shows when its menus do not fit is read only when that
// button is first drawn.
#pragma once

#include <QProxyStyle>

namespace crystal {

// Every menu bar asks its style for that arrow when it is made, and reading
// the arrow's picture makes Qt load every image-format plugin it has (the SVG
// one with its library among them): a good part of the window's start-up, for
// a button that a menu bar whose menus fit never shows. This style hands out
// the arrow unread; it comes from `base` on the button's first paint, the
// same picture as before.
class MenuBarStyle final : public QProxyStyle {
 public:
  explicit MenuBarStyle(QStyle* base);  // takes `base` over

  [[nodiscard]] QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const override;
};

}  // namespace crystal
