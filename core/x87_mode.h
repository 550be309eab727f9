// The x87 unit's mode that the plotting core's arithmetic relies on, set for
// the length of a command. Linux and the MinGW runtime start a process in it,
// but any DLL loaded into the process (a printer driver, a graphics layer, a
// shell extension of a file dialog) may change it under the program.
#pragma once

#include <cstdint>

namespace crystal {

class CommandX87Mode {
 public:
  // 64-bit precision, round to nearest (ties to even), every fault masked:
  // the checked operations tell faults from their results (arith.h), so an
  // unmasked fault would trap before they could raise the program's error.
  static constexpr std::uint16_t kControlWord = 0x037F;

  CommandX87Mode() noexcept {
    asm volatile("fnstcw %0" : "=m"(caller_));
    asm volatile("fldcw %0" : : "m"(kControlWord));
  }
  // Clears the fault flags the command raised first: a caller's word that
  // unmasks a fault would otherwise trap on a flag that is not its own.
  ~CommandX87Mode() { asm volatile("fnclex\n\tfldcw %0" : : "m"(caller_)); }

  CommandX87Mode(const CommandX87Mode&) = delete;
  CommandX87Mode& operator=(const CommandX87Mode&) = delete;

 private:
  std::uint16_t caller_ = 0;
};

}  // namespace crystal
