// What the menu items do on Windows: save and print the picture, the about
// box and the manual. ("Выход" is the window's own close, as the exit
// button's.)
#pragma once

#include <memory>
#include <string>

#include "application.h"
#include "base_window.h"
#include "handles.h"
#include "plot_area.h"
#include "svg.h"

namespace crystal::win {

// The manual's text in a window of its own; Esc closes it.
class ManualWindow final : public BaseWindow {
 public:
  ManualWindow(HWND owner, const std::wstring& text);
  ~ManualWindow() override;  // the text goes before its font
  // Closes the window on Esc in it; true when it did.
  bool TakesEscape(const MSG& message);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND text_ = nullptr;
  OwnedFont font_;  // the text's
};

class MenuActions {
 public:
  // Starts recording the figures drawn into `area` for the SVG copy.
  // `coordinateFile` is the path the commands read, as the help shows it.
  MenuActions(HWND window, PlotArea& area, std::wstring coordinateFile, ErrorBox& errorBox,
              const ApplicationWindow& application);
  MenuActions(const MenuActions&) = delete;
  MenuActions& operator=(const MenuActions&) = delete;

  void SaveVisualization();  // "Сохранить визуализацию"
  void Print();              // "Печать"
  void About();              // "О Программе"
  void ShowManual();         // "Руководство": one window, brought forward when open

  // Esc in the manual window closes it; true when the message was that.
  bool PreTranslate(const MSG& message);

 private:
  // False, after saying so under `title`, while no command has drawn.
  [[nodiscard]] bool HasPicture(std::string_view title, std::string_view verb) const;
  void Report(const std::string& message) const;

  HWND window_;
  PlotArea* area_;
  std::wstring coordinateFile_;
  ErrorBox* errorBox_;
  const ApplicationWindow* application_;
  FigureLog figures_;
  std::unique_ptr<ManualWindow> manual_;
};

}  // namespace crystal::win
