#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "app/plot_image.h"
#include "form/accessible_names.h"
#include "form/form.h"

namespace crystal {
namespace {

// The plot area paints a raster of its own: to a screen reader a plain
// widget is a nameless client area, so it is made a graphic.
QAccessibleInterface* PlotImageInterface(const QString& /*className*/, QObject* object) {
  if (auto* image = dynamic_cast<PlotImage*>(object)) return new QAccessibleWidget(image, QAccessible::Graphic);
  return nullptr;
}

void InstallPlotImageInterface() {
  static const bool installed = [] {
    QAccessible::installFactory(&PlotImageInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace

void NameForScreenReaders(const std::map<std::string_view, QWidget*>& made) {
  InstallPlotImageInterface();
  for (const form::Component& component : form::Components()) {
    QWidget* control = made.at(component.Name);
    control->setAccessibleName(QString::fromStdString(form::AccessibleName(component.Name)));
    control->setAccessibleDescription(QString::fromUtf8(form::AccessibleDescription(component.Name)));
    for (const form::Component* label : form::LabelsOf(component.Name)) {
      if (auto* shown = qobject_cast<QLabel*>(made.at(label->Name))) shown->setBuddy(control);
    }
  }
}

}  // namespace crystal
