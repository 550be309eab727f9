// The save options dialog in the Qt window, built from its description
// (save_options_form.h): the zoom, with the size of the picture each gives,
// the transparent background and, for a turn's GIF, the step between its
// frames. Modal to the main window, in its font.
#pragma once

#include <QDialog>
#include <map>
#include <span>
#include <string_view>

#include "form/form.h"
#include "form/save_options_form.h"
#include "picture/picture_file.h"
#include "session/window_port.h"

class QCheckBox;
class QComboBox;

namespace crystal {

class SaveOptionsDialog final : public QDialog {
 public:
  // Offers `current`, for a plot area of `picture` pixels.
  SaveOptionsDialog(QWidget* parent, const PictureOptions& current, form::Size picture);
  // The turn's dialog, with the step list.
  struct ForTurn {};
  SaveOptionsDialog(QWidget* parent, ForTurn, const session::TurnSaveOptions& current, form::Size picture);

  // The options as the dialog shows them.
  [[nodiscard]] PictureOptions Chosen() const;
  // The turn's, with the step the list shows.
  [[nodiscard]] session::TurnSaveOptions ChosenTurn() const;

  // A control by its name in the description (ZoomList, Transparent, Save, ...).
  [[nodiscard]] QWidget* Control(std::string_view name) const { return controls_.at(name); }

 private:
  SaveOptionsDialog(QWidget* parent, std::span<const form::OptionControl> controls, form::Size clientSize,
                    const PictureOptions& current, form::Size picture);
  [[nodiscard]] QWidget* MakeControl(const form::OptionControl& control, form::Size picture);

  std::map<std::string_view, QWidget*> controls_;
  QComboBox* zoom_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  QComboBox* step_ = nullptr;  // only in the turn's dialog
};

}  // namespace crystal
