// What the tests of the coordinate file share: sample records and the code
// of a failed reading.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "core/command_errors.h"

namespace crystal {

// Atom k of the sample file is (k, k + 0.25, -10k): exact in a double.
inline std::string SampleRecord(int k, std::string_view separator = " ") {
  std::ostringstream out;
  out << k << separator << k << ".25" << separator << -10 * k;
  return out.str();
}

inline std::string SampleRecords(int count, std::string_view lineEnd = "\n", std::string_view separator = " ") {
  std::string text;
  for (int k = 1; k <= count; ++k) text += SampleRecord(k, separator) + std::string(lineEnd);
  return text;
}

// The code of the IoError that `read` raises, 0 when it raises none.
template <class Read>
int IoCodeOf(Read&& read) {
  try {
    read();
  } catch (const IoError& e) {
    return e.Code();
  }
  return 0;
}

}  // namespace crystal
