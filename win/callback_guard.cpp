#include "win/callback_guard.h"

#include <utility>

namespace crystal::win {
namespace {

// Each thread's windows call back on that thread: each keeps its own.
std::exception_ptr& Kept() noexcept {
  thread_local std::exception_ptr kept;
  return kept;
}

}  // namespace

void KeepError(std::exception_ptr error) noexcept {
  if (Kept() == nullptr) Kept() = std::move(error);
}

bool HasKeptError() noexcept { return Kept() != nullptr; }

void RethrowKeptError() {
  if (std::exception_ptr error = std::exchange(Kept(), nullptr)) std::rethrow_exception(error);
}

}  // namespace crystal::win
