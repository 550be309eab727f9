// No error may unwind through the system's frames. The system runs no
// destructor of the program on the way and reports nothing; Wine and some
// Windows versions swallow the error at their own frame, and the program
// goes on in a state nobody chose. So every function the system calls
// (window, dialog and subclass procedures, hooks, enumeration callbacks)
// runs its body through Guarded, which keeps what the body throws and gives
// the system a harmless answer in its place.
//
// The kept error goes on from the program's side of the system's frames:
// RethrowKeptError throws it there. A call into the system that cannot have
// done its work without the callback (a window's creation, a dialog) does
// so as soon as it returns; a command does so when its step ends, so that
// an error in any window procedure while the command ran reaches the error
// box as the command's own; the event loop does so after each message, so
// that an error outside any command ends the program with the start-up
// failure box.
#pragma once

#include <exception>
#include <type_traits>

namespace crystal::win {

// Keeps `error` for RethrowKeptError, unless an error is kept already: the
// first one is the one to report, and those that follow from it (a repaint
// that fails again behind a box) add nothing.
void KeepError(std::exception_ptr error) noexcept;

[[nodiscard]] bool HasKeptError() noexcept;

// Throws the kept error, if any, which is then no longer kept.
void RethrowKeptError();

// Calls `body` for the system and returns its answer; should it throw, the
// error is kept and `failed` is the answer.
template <class Body, class Answer = std::invoke_result_t<Body&>>
requires(!std::is_void_v<Answer>) Answer Guarded(Body&& body, std::type_identity_t<Answer> failed)
noexcept {
  try {
    return body();
  } catch (...) {
    KeepError(std::current_exception());
    return failed;
  }
}

// The same for a body that answers nothing.
template <class Body>
requires std::is_void_v<std::invoke_result_t<Body&>>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    KeepError(std::current_exception());
  }
}

}  // namespace crystal::win
