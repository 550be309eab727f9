// A second, deliberately plain reading of the coordinate file, for the fuzz
// targets to hold the reader against: the whole content in memory, one byte
// at a time, and each number's value taken by the C library's strtold from the
// token rewritten as "[-]digits.digits" "e" exponent.
#pragma once

#include <span>

#include "core/plot_state.h"

namespace crystal::fuzz {

struct ReferenceReading {
  enum class End { kRead, kInvalidNumericInput, kOverflow };
  End end = End::kRead;
  // kInvalidNumericInput: the record whose check raises it. Its own fields
  // hold whatever the reader returned for them and are not compared.
  int failedRecord = 0;
};

// Reads `bytes` into the atom table of `s` as the reader must, leaving every
// field that the reading does not reach as it was.
ReferenceReading ReadReference(std::span<const unsigned char> bytes, PlotState& s);

// Whether the atom tables of `got` and `expected` hold the same doubles or
// neighbours (the last bit of a decimal value formed at extended precision is
// left open), record `skipped` aside.
bool SameAtoms(const PlotState& got, const PlotState& expected, int skipped = 0);

}  // namespace crystal::fuzz
