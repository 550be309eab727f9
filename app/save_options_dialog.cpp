/*
 * Builds the dialog from a table of control descriptions and reads the options back from its
 * widgets. Both public constructors pass a table and a client size to the private one, which walks
 * the table once and lets MakeControl create each widget and keep the pointers to the lists and
 * the check box. The current options go in after that walk, since those pointers are null until
 * then.
 */
#include "app/save_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/form_rect.h"

namespace crystal {
namespace {

QString Caption(const form::OptionControl& control) { return QString::fromUtf8(control.Caption); }

}  // namespace

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent, const PictureOptions& current, form::Size picture)
    : SaveOptionsDialog(parent, form::SaveOptionControls(), form::kSaveOptionsClientSize, current, picture) {}

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent, ForTurn /*unused*/, const session::TurnSaveOptions& current,
                                     form::Size picture)
    : SaveOptionsDialog(parent, form::TurnSaveOptionControls(), form::kTurnSaveOptionsClientSize, current.picture,
                        picture) {
  // The list was filled from kTurnSteps in order, so the position found is also the row. The match
  // is exact; a step that isn't offered selects the first row.
  const auto* offered = std::ranges::find(form::kTurnSteps, current.step);
  step_->setCurrentIndex(offered == std::end(form::kTurnSteps) ? 0 : static_cast<int>(offered - form::kTurnSteps));
}

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent, std::span<const form::OptionControl> controls,
                                     form::Size clientSize, const PictureOptions& current, form::Size picture)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(form::kSaveOptionsTitle));
  // A fixed size: a title and a close box, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (parent != nullptr) setFont(parent->font());
  setFixedSize(clientSize.Width, clientSize.Height);
  QWidget* previous = nullptr;
  QLabel* waitingForBuddy = nullptr;
  for (const form::OptionControl& control : controls) {
    QWidget* made = MakeControl(control, picture);
    made->setObjectName(QString::fromUtf8(control.Name));
    made->setGeometry(ToQRect(control.Place));
    // The key is a view of the description's characters, so the names must outlive the dialog.
    controls_[control.Name] = made;
    // A label's mnemonic reaches the control after it, which Tab reaches next.
    if (waitingForBuddy != nullptr) waitingForBuddy->setBuddy(made);
    // Null for anything but a label, so only the control directly after a label becomes its buddy.
    waitingForBuddy = qobject_cast<QLabel*>(made);
    if (previous != nullptr && made->focusPolicy() != Qt::NoFocus) QWidget::setTabOrder(previous, made);
    if (made->focusPolicy() != Qt::NoFocus) previous = made;
  }
  // Rows start at kMinZoom: with a minimum of 1, zoom 3 is row 2. The zoom must lie within
  // kMinZoom and kMaxZoom to have a row.
  zoom_->setCurrentIndex(current.zoom - kMinZoom);
  transparent_->setChecked(current.transparentBackground);
  zoom_->setFocus();
}

QWidget* SaveOptionsDialog::MakeControl(const form::OptionControl& control, form::Size picture) {
  switch (control.Kind) {
    case form::OptionControlKind::Label: return new QLabel(Caption(control), this);
    case form::OptionControlKind::ZoomList:
      zoom_ = new QComboBox(this);
      for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
        // The number goes in as the row's data, so Chosen needn't parse the caption.
        zoom_->addItem(QString::fromStdString(form::ZoomChoiceText(zoom, picture)), zoom);
      }
      return zoom_;
    case form::OptionControlKind::StepList:
      step_ = new QComboBox(this);
      for (const double step : form::kTurnSteps)
        step_->addItem(QString::fromStdString(form::StepChoiceText(step)), step);
      return step_;
    case form::OptionControlKind::CheckBox: transparent_ = new QCheckBox(Caption(control), this); return transparent_;
    case form::OptionControlKind::AcceptButton: {
      auto* button = new QPushButton(Caption(control), this);
      button->setDefault(true);
      connect(button, &QPushButton::clicked, this, &QDialog::accept);
      return button;
    }
    case form::OptionControlKind::CancelButton: {
      auto* button = new QPushButton(Caption(control), this);
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
      return button;
    }
  }
  // The switch returns for each kind it lists; only another value gets here.
  throw std::logic_error("a save option control of no known kind");
}

PictureOptions SaveOptionsDialog::Chosen() const { return {zoom_->currentData().toInt(), transparent_->isChecked()}; }

// Only for a dialog made with ForTurn: without a step list in the table, step_ stays null.
session::TurnSaveOptions SaveOptionsDialog::ChosenTurn() const { return {Chosen(), step_->currentData().toDouble()}; }

}  // namespace crystal
