// The program: the application object with its title, then the main window
// and the event loop until the window is closed. It reads no command line
// beyond Qt's own options.
#include <QApplication>
#include <memory>

#include "application.h"
#include "coordinate_file.h"
#include "error_box.h"
#include "main_form.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  crystal::InitializeApplicationTitle();
  crystal::MessageErrorBox errorBox;
  return crystal::RunApplication(
      [&errorBox] {
        return std::make_unique<crystal::TForm1>(crystal::CoordinateFile(crystal::CoordinateFileLocation()), errorBox);
      },
      errorBox);
}
