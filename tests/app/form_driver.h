// What the window tests share: typing the view into the fields, the core on
// its own as the reference for what the window should show, and the raster
// as an image.
#pragma once

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTest>
#include <cstdint>
#include <utility>

#include "app/main_form.h"
#include "core/commands.h"

namespace crystal {

// The designed client size is at least this; the commands then clear the whole raster.
inline constexpr std::int32_t kWideClient = kPlotAreaWidth;
inline constexpr std::int32_t kHighClient = kPlotAreaHeight;

struct Texts {
  const char* alpha;
  const char* scale;
  const char* atomSize;
};
inline constexpr Texts kGoodView{"30", "1", "10"};

// The core on its own: a plotter with its own plot area, fed the same inputs.
struct Reference {
  explicit Reference(const QString& file) : plotter(area, CoordinateFile(file.toStdString())) {}
  void Axes(const Texts& t, std::int32_t clientWidth = kWideClient, std::int32_t clientHeight = kHighClient) {
    plotter.AxesAndCrystal({clientWidth, clientHeight, {t.alpha, t.scale, t.atomSize, U'.'}});
  }
  PlotArea area{kPlotAreaWidth, kPlotAreaHeight};
  Plotter plotter;
};

// The raster pixel by pixel, opaque.
inline QImage Pixels(const PlotArea& area) {
  const Raster* raster = area.Picture();
  QImage image(raster->Width(), raster->Height(), QImage::Format_RGB32);
  for (int y = 0; y < raster->Height(); ++y) {
    for (int x = 0; x < raster->Width(); ++x) image.setPixel(x, y, 0xFF000000u | raster->Pixel(x, y));
  }
  return image;
}

// Types the view into the three parameter fields, as a user would.
inline void Type(TForm1& form, const Texts& texts) {
  const std::pair<QLineEdit*, const char*> fields[] = {{form.Controls().Edit1, texts.alpha},
                                                       {form.Controls().Edit2, texts.scale},
                                                       {form.Controls().Edit3, texts.atomSize}};
  for (const auto& [field, text] : fields) {
    field->clear();
    QTest::keyClicks(field, QString::fromLatin1(text));
  }
}

// Chooses the menu item with the caption `caption`, as a click on it does.
inline void TriggerMenuItem(const TForm1& form, const QString& caption) {
  for (const QAction* bar : form.Controls().MainMenu1->actions()) {
    for (QAction* item : bar->menu()->actions()) {
      if (item->text() == caption) {
        item->trigger();
        return;
      }
    }
  }
  qFatal("no menu item %s", qPrintable(caption));
}

}  // namespace crystal
