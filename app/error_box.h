// The modal report of an error: the error's message under the application
// title, with the system's error icon and a single OK button. The window
// talks to an ErrorBox so that the tests can take the report instead.
#pragma once

#include <QString>

#include "session/reports.h"

namespace crystal {

class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  // Shows the box and returns once it is closed with OK.
  virtual void Show(const QString& title, const QString& text) = 0;
};

// The box the program shows: modal to every window of the program.
class MessageErrorBox final : public ErrorBox {
 public:
  void Show(const QString& title, const QString& text) override;
};

// The box wraps its text at spaces, and its width has a limit: a long
// quoted field text would run past the edge and hide its end, which is
// often what is wrong. So in every run of more than kLongestUnbrokenRun
// characters without a space, a zero-width space lets a line break after
// each kLongestUnbrokenRun of them; the text looks the same.
inline constexpr qsizetype kLongestUnbrokenRun = 40;
[[nodiscard]] QString BreakableText(const QString& text);

}  // namespace crystal
