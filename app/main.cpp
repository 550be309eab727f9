// The program: the application object, then its start-up, the main window
// and the event loop until the window is closed. It reads no command line
// beyond Qt's own options.
#include "application.h"
#include "error_box.h"

int main(int argc, char* argv[]) {
  crystal::MessageErrorBox errorBox;
  crystal::Application application(argc, argv, errorBox);
  return crystal::RunProgram(errorBox);
}
