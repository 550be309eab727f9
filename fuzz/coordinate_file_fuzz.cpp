// The coordinate file reader on any bytes: it either fills the atom table or
// raises exactly one of its errors, "Invalid numeric input" after the record
// that holds a rejected token or "Floating point overflow" at the store, and
// the table it leaves is the one the plain reference reading leaves.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/command_errors.h"
#include "core/coordinate_file.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/reference_reading.h"
#include "testsupport/memory_file_host.h"

namespace crystal::fuzz {
namespace {

constexpr double kUntouched = 99.5;

PlotState Untouched() {
  PlotState s;
  for (int k = 1; k <= kAtomCount; ++k) s.x[k] = s.y[k] = s.z[k] = kUntouched;
  return s;
}

}  // namespace
}  // namespace crystal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crystal;
  using namespace crystal::fuzz;
  const std::span<const unsigned char> bytes(data, size);

  PlotState expected = Untouched();
  const ReferenceReading reference = ReadReference(bytes, expected);

  // Reads of an odd length that depends on the content, so that the fuzzer
  // moves block boundaries through tokens, line ends and marks.
  testing::MemoryFileHost host(bytes, 1 + size % 4093);
  PlotState s = Untouched();
  ReferenceReading::End end = ReferenceReading::End::kRead;
  try {
    CoordinateFile("solidstate.txt", host).ReadInto(s);
  } catch (const IoError& e) {
    Require(e.Code() == kInvalidNumericInput);
    end = ReferenceReading::End::kInvalidNumericInput;
  } catch (const OverflowError&) {
    end = ReferenceReading::End::kOverflow;
  }
  Require(end == reference.end);

  Require(SameAtoms(s, expected, reference.failedRecord));
  return 0;
}
