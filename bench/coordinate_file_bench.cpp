// Readings of the coordinate file: a file of 18 records, whose reading should
// take microseconds, and three files of 100 MB. Valid records are read no
// further than record 18, so the big one costs what the small one does; a
// file without a line end is all dropped by record 1's read-line step, and
// one of blanks and line ends alone is all passed over in search of record
// 1's first number: both must go at close to the speed of the reads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/coordinate_file.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBigFileSize = 100u << 20;

std::string Record(int k) {
  return std::to_string(k) + ".125 " + std::to_string(-k) + ".5 " + std::to_string(3 * k) + "e-2\n";
}

// `unit` repeated up to `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text += unit;
  return text;
}

// The benchmarks' files, made on first use in a folder of their own that is
// removed when the program ends.
class BenchFiles {
 public:
  static BenchFiles& Get() {
    static BenchFiles files;
    return files;
  }

  // The file `name` with the text that `make` gives, made only once.
  fs::path Make(const char* name, std::string (*make)()) {
    const fs::path file = folder_.Path() / name;
    return fs::exists(file) ? file : folder_.Write(name, make());
  }

 private:
  BenchFiles() = default;

  testing::TempFolder folder_{"crystal-bench"};
};

std::string EighteenRecords() {
  std::string text;
  for (int k = 1; k <= kAtomCount; ++k) text += Record(k);
  return text;
}

std::string HundredMegabytesOfRecords() {
  std::string text;
  text.reserve(kBigFileSize + 64);
  for (int k = 1; text.size() < kBigFileSize; ++k) text += Record(k % 1000);
  return text;
}

std::string HundredMegabytesWithoutLineEnd() { return Repeated("1.5 -2 3e1 ", kBigFileSize); }

std::string HundredMegabytesOfBlanks() { return Repeated(" \t \r\n", kBigFileSize); }

void ReadRepeatedly(benchmark::State& state, const fs::path& path) {
  const CoordinateFile file(path);
  PlotState s;
  for (auto _ : state) {
    file.ReadInto(s);
    benchmark::DoNotOptimize(s);
  }
}

void BM_EighteenRecords(benchmark::State& state) {
  ReadRepeatedly(state, BenchFiles::Get().Make("records18.txt", EighteenRecords));
}
BENCHMARK(BM_EighteenRecords);

void BM_HundredMegabytesOfRecords(benchmark::State& state) {
  ReadRepeatedly(state, BenchFiles::Get().Make("records100m.txt", HundredMegabytesOfRecords));
}
BENCHMARK(BM_HundredMegabytesOfRecords);

// Every byte is read and searched: the rate is that of the whole file.
void BM_HundredMegabytesWithoutLineEnd(benchmark::State& state) {
  ReadRepeatedly(state, BenchFiles::Get().Make("oneline100m.txt", HundredMegabytesWithoutLineEnd));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigFileSize));
}
BENCHMARK(BM_HundredMegabytesWithoutLineEnd)->Unit(benchmark::kMillisecond);

// Blanks and line ends only: the reading looks for the first number to the
// end of the file, which must go as fast as the search for a line end.
void BM_HundredMegabytesOfBlanks(benchmark::State& state) {
  ReadRepeatedly(state, BenchFiles::Get().Make("blanks100m.txt", HundredMegabytesOfBlanks));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigFileSize));
}
BENCHMARK(BM_HundredMegabytesOfBlanks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal
