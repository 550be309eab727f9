// The program: the application object, then its start-up, the main window
// and the event loop until the window is closed. Of its command line it reads
// Qt's own options, --help, --version and the coordinate file to read (FILE).
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/error_box.h"
#include "core/coordinate_file.h"
#include "core/utf8.h"
#include "crystal_version.h"
#include "form/help_texts.h"

namespace {

bool AsksFor(std::span<char* const> args, std::string_view option) {
  return std::ranges::any_of(args, [option](const char* arg) { return std::string_view(arg) == option; });
}

// The usage both windows print, and the options Qt takes on Linux.
std::string Usage() {
  return crystal::form::CommandLineUsage(crystal::Utf8(crystal::CoordinateFileLocation())) +
         "\nQt's own options, such as -platform, are taken too.\n";
}

// Qt ends the program with abort() when it cannot reach a window system (no
// display, or no platform plug-in that works), after three lines of its own
// that advise reinstalling. While the application object is made, Qt's
// messages are held back: a fatal one ends the program with one line that
// says what is missing and status 1, as any start-up that cannot build the
// window; otherwise the messages held go out as Qt would have printed them.
class HeldStartupMessages {
 public:
  HeldStartupMessages() : previous_(qInstallMessageHandler(Hold)) {}
  ~HeldStartupMessages() { Release(); }
  HeldStartupMessages(const HeldStartupMessages&) = delete;
  HeldStartupMessages& operator=(const HeldStartupMessages&) = delete;

  // Qt's start-up is over: the messages held go out, and those that follow.
  void Release() {
    if (previous_ == nullptr) return;
    qInstallMessageHandler(previous_);
    for (const Held& message : held_) {
      previous_(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()), message.text);
    }
    held_.clear();
    previous_ = nullptr;
  }

 private:
  struct Held {
    QtMsgType type;
    std::string category;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      std::fputs("crystal: no display could be opened: the window needs a graphical session\n", stderr);
      std::_Exit(1);  // within Qt's start-up, which is not to be unwound or finished
    }
    held_.push_back({type, context.category != nullptr ? context.category : "", text});
  }

  static inline std::vector<Held> held_;
  QtMessageHandler previous_;
};

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they need no display.
  const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
  if (AsksFor(args, "--help") || AsksFor(args, "-h")) {
    std::cout << Usage();
    return 0;
  }
  if (AsksFor(args, "--version")) {
    std::cout << crystal::VersionText("crystal");
    return 0;
  }
  crystal::MessageErrorBox errorBox;
  HeldStartupMessages startupMessages;
  crystal::Application application(argc, argv);
  startupMessages.Release();
  // Qt has taken its own options out of argv.
  const std::vector<std::string> fileArgs(argv + 1, argv + argc);
  return crystal::RunProgram(errorBox, fileArgs);
}
