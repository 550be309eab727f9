#include "core/coordinate_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/file_host.h"
#include "tests/core/coordinate_file_fixture.h"
#include "testsupport/memory_file_host.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUntouched = 99.5;  // what the atom table holds before a reading

void SetSampleAtom(PlotState& s, int k) {
  s.x[k] = k;
  s.y[k] = k + 0.25;
  s.z[k] = -10.0 * k;
}

PlotState Untouched() {
  PlotState s;
  for (int k = 1; k <= kAtomCount; ++k) s.x[k] = s.y[k] = s.z[k] = kUntouched;
  return s;
}

// A whole reading of a file whose first `found` records are the sample's:
// every number not found is 0.
PlotState SampleTable(int found) {
  PlotState s;
  for (int k = 1; k <= found; ++k) SetSampleAtom(s, k);
  return s;
}

// A failed reading in record k: records before it new, after it untouched.
PlotState FailedIn(int k) {
  PlotState s = Untouched();
  for (int i = 1; i < k; ++i) SetSampleAtom(s, i);
  return s;
}

// The atom table as text, so that a mismatch shows which atom differs.
std::string Table(const PlotState& s) {
  std::ostringstream out;
  out.precision(17);
  for (int k = 1; k <= kAtomCount; ++k) {
    out << k << ": " << s.x[k] << ' ' << s.y[k] << ' ' << s.z[k] << '\n';
  }
  return out.str();
}

// The reader's tables read their files from strings; the file system is
// the point only where opening fails or the program's location is sought.
class CoordinateFileTest : public ::testing::Test {
 protected:
  // Reads `bytes` as the coordinate file into `s`.
  static void Read(std::string_view bytes, PlotState& s) {
    testing::MemoryFileHost host(bytes);
    CoordinateFile("solidstate.txt", host).ReadInto(s);
  }

  static PlotState Read(std::string_view bytes) {
    PlotState s = Untouched();
    Read(bytes, s);
    return s;
  }
};

// --- Number tokens --------------------------------------------------------

enum class Outcome { kValue, kRejected, kOverflow };

struct TokenCase {
  std::string token;
  Outcome outcome;
  double value = 0;
};

const TokenCase kTokens[] = {
    {"12", Outcome::kValue, 12},
    {"+12", Outcome::kValue, 12},
    {"012", Outcome::kValue, 12},
    {"-0.25", Outcome::kValue, -0.25},
    {"2.5E+2", Outcome::kValue, 250},
    {"25e1", Outcome::kValue, 250},
    {"5.", Outcome::kValue, 5},
    {".5", Outcome::kValue, 0.5},
    {".", Outcome::kValue, 0},
    {"-.", Outcome::kValue, 0},
    {"e5", Outcome::kValue, 0},
    {".e5", Outcome::kValue, 0},
    {"1.5e-1", Outcome::kValue, 0.15},
    {"0.1", Outcome::kValue, 0.1},
    {"1.7976931348623157e308", Outcome::kValue, 1.7976931348623157e308},
    {"4.9406564584124654e-324", Outcome::kValue, 4.9406564584124654e-324},
    {"1e-400", Outcome::kValue, 0},
    {"1e5119", Outcome::kOverflow},  // beyond even the extended range
    {"1e400", Outcome::kOverflow},
    {"-1e400", Outcome::kOverflow},
    {"1.8e308", Outcome::kOverflow},
    {"e5120", Outcome::kValue, kInf},
    {"1e5120", Outcome::kValue, kInf},
    {"-0e6000", Outcome::kValue, -kInf},
    {"1e-5120", Outcome::kValue, 0},
    {"1e99999999999999999999", Outcome::kValue, kInf},
    {"1e-99999999999999999999", Outcome::kValue, 0},
    {"1e18446744073709551616", Outcome::kValue, kInf},  // 2^64: no wrap to 0
    {"1e00000000000000000001", Outcome::kValue, 10},
    // Digits after the point take the exponent back below the limit.
    {"1.00000000000000000000e5130", Outcome::kOverflow},
    {"+", Outcome::kRejected},
    {"-", Outcome::kRejected},
    {"e", Outcome::kRejected},
    {"1e", Outcome::kRejected},
    {"1e+", Outcome::kRejected},
    {"--1", Outcome::kRejected},
    {"+-1", Outcome::kRejected},
    {"1,5", Outcome::kRejected},
    {"1.2.3", Outcome::kRejected},
    {"1d3", Outcome::kRejected},
    {"0x10", Outcome::kRejected},
    {"$1F", Outcome::kRejected},
    {"3abc", Outcome::kRejected},
    {"7;", Outcome::kRejected},
    {"1e5.", Outcome::kRejected},
    {"inf", Outcome::kRejected},
    {"1\x80", Outcome::kRejected},
    {"\x7f", Outcome::kRejected},
};

TEST_F(CoordinateFileTest, TokensAsTheFirstNumber) {
  for (const TokenCase& c : kTokens) {
    SCOPED_TRACE("token " + c.token);
    PlotState s = Untouched();
    try {
      Read(c.token + " 2 3\n", s);
      ASSERT_EQ(c.outcome, Outcome::kValue);
      EXPECT_DOUBLE_EQ(s.x[1], c.value);
      EXPECT_EQ(s.y[1], 2);
    } catch (const IoError& e) {
      ASSERT_EQ(c.outcome, Outcome::kRejected);
      EXPECT_EQ(e.Code(), 106);
      EXPECT_STREQ(e.what(), "Invalid numeric input");
      EXPECT_EQ(s.y[1], 2) << "the rest of the record is read first";
    } catch (const OverflowError&) {
      ASSERT_EQ(c.outcome, Outcome::kOverflow);
      EXPECT_EQ(s.x[1], kUntouched);
    }
  }
}

// --- Whole files ----------------------------------------------------------

TEST_F(CoordinateFileTest, FileFormsThatGiveTheSampleTable) {
  std::string oneNumberPerLine;
  for (int k = 1; k <= kAtomCount; ++k) oneNumberPerLine += SampleRecord(k, "\n") + "\n";
  std::string trailingWords;
  for (int k = 1; k <= kAtomCount; ++k) trailingWords += SampleRecord(k) + " 77 or any text;\n";
  std::string blanksBetween;
  for (int k = 1; k <= kAtomCount; ++k) blanksBetween += "\n  \t\n \t " + SampleRecord(k, "\t \t") + "\n";
  std::string lastLineOpen = SampleRecords(kAtomCount);
  lastLineOpen.pop_back();

  const std::pair<const char*, std::string> forms[] = {
      {"LF", SampleRecords(kAtomCount)},
      {"CR LF", SampleRecords(kAtomCount, "\r\n")},
      {"tabs", SampleRecords(kAtomCount, "\n", "\t")},
      {"last line without its line end", lastLineOpen},
      {"blank lines and leading blanks", blanksBetween},
      {"54 lines of one number", oneNumberPerLine},
      {"text after the third number", trailingWords},
      {"more records and junk after 18", SampleRecords(kAtomCount) + "1 2 3\nnot numbers at all\n"},
      {"control bytes as blanks", SampleRecords(kAtomCount, "\n", std::string("\0\v\f\x1f", 4))},
  };
  for (const auto& [name, text] : forms) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Table(Read(text)), Table(SampleTable(kAtomCount)));
  }
}

// Blanks are passed over many at a time: whatever the length of the run and
// wherever the first other byte stands in it, the run ends exactly there.
TEST_F(CoordinateFileTest, BlankRunsEndAtTheirFirstOtherByte) {
  std::string blanks;  // every blank byte, the end-of-file mark aside
  for (int b = 0; b <= 0x20; ++b) {
    if (b != 0x1A) blanks += static_cast<char>(b);
  }
  for (std::size_t length = 0; length <= 2 * blanks.size(); ++length) {
    std::string run;
    for (std::size_t i = 0; i < length; ++i) run += blanks[(i * 7) % blanks.size()];
    SCOPED_TRACE(length);
    EXPECT_EQ(Read(run + "7 8 9\n").x[1], 7);
    EXPECT_EQ(Table(Read(run + "\x1a"
                               "7 8 9\n")),
              Table(SampleTable(0)));
    for (const char other : {'!', '\x7f', '\x80', '\xff'}) {
      EXPECT_EQ(IoCodeOf([&] { (void)Read(run + other + " 8 9\n"); }), 106) << int(other);
    }
  }
}

TEST_F(CoordinateFileTest, FilesThatEndEarlyGiveZeros) {
  const struct {
    const char* name;
    std::string text;
    int found;
  } cases[] = {
      {"17 records", SampleRecords(17), 17},
      {"empty file", "", 0},
      {"only blanks", " \r\n\t\n", 0},
      {"end-of-file mark after record 10", SampleRecords(10) + "\x1a" + "11 12 13\n14 junk\n", 10},
      {"end-of-file mark glued to a number", SampleRecords(9) + SampleRecord(10) + "\x1a" + "5\n", 10},
      {"end-of-file mark in a dropped line end", SampleRecords(9) + SampleRecord(10) + " x\x1a\n" + SampleRecords(18),
       10},
      {"CR-only line ends", SampleRecords(kAtomCount, "\r"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Table(Read(c.text)), Table(SampleTable(c.found)));
  }
}

TEST_F(CoordinateFileTest, RecordTakesItsThirdNumberFromTheNextLine) {
  const PlotState s = Read("1 2\n3 4 5\n6 7 8\n9\n");
  EXPECT_EQ(s.x[1], 1);
  EXPECT_EQ(s.y[1], 2);
  EXPECT_EQ(s.z[1], 3);
  EXPECT_EQ(s.x[2], 6);
  EXPECT_EQ(s.z[2], 8);
  EXPECT_EQ(s.x[3], 9);
  EXPECT_EQ(s.y[3], 0);
  EXPECT_EQ(s.x[4], 0);
}

TEST_F(CoordinateFileTest, LongRunIsCutAfter64Bytes) {
  const std::string sixtyFour = "1" + std::string(63, '0');
  const PlotState s = Read(sixtyFour + "123456 7\n8 9 10\n");
  EXPECT_DOUBLE_EQ(s.x[1], 1e63);
  EXPECT_EQ(s.y[1], 123456);
  EXPECT_EQ(s.z[1], 7);
  EXPECT_EQ(s.x[2], 8);
}

// A run of a million digits is still cut into 64-byte numbers: the record
// takes as many as it needs and its read-line step drops the rest of the run
// with its line, however many blocks that spans.
TEST_F(CoordinateFileTest, MillionDigitRunIsCutInto64ByteNumbers) {
  std::string run;
  run.reserve(1'000'000);
  for (int i = 0; run.size() < 1'000'000; ++i) run += static_cast<char>('1' + i % 9);
  const auto number = [&](std::size_t index) { return std::strtod(run.substr(64 * index, 64).c_str(), nullptr); };

  const PlotState whole = Read(run + "\n4 5 6\n");
  EXPECT_DOUBLE_EQ(whole.x[1], number(0));
  EXPECT_DOUBLE_EQ(whole.y[1], number(1));
  EXPECT_DOUBLE_EQ(whole.z[1], number(2));
  EXPECT_EQ(whole.x[2], 4);
  EXPECT_EQ(whole.z[2], 6);
  EXPECT_EQ(whole.x[3], 0);

  const PlotState third = Read("1 2 " + run + "\n7 8 9\n");
  EXPECT_EQ(third.y[1], 2);
  EXPECT_DOUBLE_EQ(third.z[1], number(0));
  EXPECT_EQ(third.x[2], 7);
  EXPECT_EQ(third.z[2], 9);
}

TEST_F(CoordinateFileTest, RejectedTokenFailsAfterItsRecord) {
  const struct {
    const char* name;
    std::string text;
    int record;  // the record in which the reading fails
  } cases[] = {
      {"header words", "x y z\n" + SampleRecords(kAtomCount), 1},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + SampleRecords(kAtomCount), 1},
      {"text glued to the third number", SampleRecords(4) + "5 5.25 -50abc\n" + SampleRecords(3), 5},
      {"a byte from 0x80 glued on", SampleRecords(6) + "7\xC3\xA9 7.25 -70\n", 7},
      {"decimal comma", SampleRecords(2) + "3,5 3.25 -30\n", 3},
      {"commas between numbers", SampleRecords(11) + "12, 12.25, -120\n", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlotState s = Untouched();
    EXPECT_EQ(IoCodeOf([&] { Read(c.text, s); }), 106);
    PlotState expected = FailedIn(c.record);
    for (AtomArray PlotState::*column : {&PlotState::x, &PlotState::y, &PlotState::z}) {
      (expected.*column)[c.record] = (s.*column)[c.record];  // what the reader returned
      EXPECT_NE((s.*column)[c.record], kUntouched) << "every field of the record is stored";
    }
    EXPECT_EQ(Table(s), Table(expected));
  }
}

TEST_F(CoordinateFileTest, OverflowStopsAtTheStoreKeepingWhatCameBefore) {
  PlotState s = Untouched();
  EXPECT_THROW(Read(SampleRecords(4) + "5 1e400 -50\n" + SampleRecords(2), s), OverflowError);
  PlotState expected = FailedIn(5);
  expected.x[5] = 5;
  EXPECT_EQ(Table(s), Table(expected));
}

// Files on disk: their content changing between readings, and the ways
// opening them fails.
class CoordinateFileOnDiskTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_{"crystal-coordfile"};
};

// An overflow ends the reading with a rejected token's 106 still pending;
// the code goes with that reading and must not fail the next one.
TEST_F(CoordinateFileOnDiskTest, ReadingAfterOverflowWithCodePendingStartsClean) {
  const CoordinateFile file(folder_.Path() / "solidstate.txt");
  PlotState s = Untouched();
  folder_.Write("solidstate.txt", "abc 1e400 0\n");
  EXPECT_THROW(file.ReadInto(s), OverflowError);

  folder_.Write("solidstate.txt", SampleRecords(kAtomCount));
  file.ReadInto(s);
  EXPECT_EQ(Table(s), Table(SampleTable(kAtomCount)));
}

TEST_F(CoordinateFileOnDiskTest, OpenFailuresLeaveTheTableAsItWas) {
  const fs::path& dir = folder_.Path();
  folder_.Write("plain", "1 2 3\n");
  fs::create_directory(dir / "folder");
  const struct {
    fs::path path;
    int code;
    const char* message;
  } cases[] = {
      {dir / "missing.txt", 2, "File not found"},
      {dir / "folder", 5, "File access denied"},
      {dir / "no such folder" / "solidstate.txt", 3, "Invalid filename"},
      {dir / "plain" / "solidstate.txt", 3, "Invalid filename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    PlotState s = Untouched();
    try {
      CoordinateFile(c.path).ReadInto(s);
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(s, Untouched());
  }
}

// --- Host failures, through a scripted host -------------------------------

using testing::MemoryFileHost;

// Reads through `host` into `s`; the code of the IoError raised, or 0.
int ReadThrough(MemoryFileHost& host, PlotState& s) {
  return IoCodeOf([&] { CoordinateFile("solidstate.txt", host).ReadInto(s); });
}

TEST(CoordinateFileHostTest, BlockBoundariesDoNotMatter) {
  const std::string text = "  \n" + SampleRecords(kAtomCount, "\r\n", " \t ") + "junk \x1a more";
  for (const std::size_t blockSize : {1, 2, 3, 5, 7, 64, 4096}) {
    SCOPED_TRACE(blockSize);
    MemoryFileHost host(text, blockSize);
    PlotState s = Untouched();
    EXPECT_EQ(ReadThrough(host, s), 0);
    EXPECT_EQ(Table(s), Table(SampleTable(kAtomCount)));
    EXPECT_EQ(host.closes, 1);
  }
}

// A file that never ends: the reader reads forward in blocks of a fixed size
// and stops once it has its 18 records, so neither the time nor the memory of
// a reading grows with the size of the file.
TEST(CoordinateFileHostTest, ReadingStopsAtWhatItNeeds) {
  class EndlessRecords final : public FileHost {
   public:
    int Open(const fs::path&, Handle& file) override {
      file = 7;
      return 0;
    }
    int Read(Handle, std::span<unsigned char> block, std::size_t& count) override {
      ++reads;
      largestBlock = std::max(largestBlock, block.size());
      constexpr std::string_view kRecord = "1 2 3\n";
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(kRecord[i % kRecord.size()]);
      count = block.size();
      return 0;
    }
    int Close(Handle) override { return 0; }

    int reads = 0;
    std::size_t largestBlock = 0;
  };

  EndlessRecords host;
  PlotState s;
  CoordinateFile("solidstate.txt", host).ReadInto(s);
  EXPECT_EQ(s.x[18], 1);
  EXPECT_EQ(s.z[18], 3);
  EXPECT_EQ(host.reads, 1);
  EXPECT_LE(host.largestBlock, std::size_t{1} << 20);
}

TEST(CoordinateFileHostTest, FailedOpenReportsItsCode) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {5, "File access denied"},  // no right to read
      {4, "Too many open files"},
      {32, "I/O error 32"},  // held open by another program
      {1005, "I/O error 1005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    MemoryFileHost host(SampleRecords(kAtomCount));
    host.openCode = c.code;
    PlotState s = Untouched();
    try {
      CoordinateFile("solidstate.txt", host).ReadInto(s);
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(s, Untouched());
    EXPECT_EQ(host.closes, 0) << "nothing was open";
  }
}

TEST(CoordinateFileHostTest, FailedReadMidRecordLeavesTheRestZero) {
  const std::string before = SampleRecords(2) + "3 3.2";
  MemoryFileHost host(before + "5 junk\n" + SampleRecords(kAtomCount));
  host.FailReadsAt(before.size(), 1005, 3);
  PlotState s = Untouched();
  EXPECT_EQ(ReadThrough(host, s), 1005);
  PlotState expected = FailedIn(3);
  expected.x[3] = 3;
  expected.y[3] = 3.2;  // the failed read ended the token
  expected.z[3] = 0;
  EXPECT_EQ(Table(s), Table(expected));
  EXPECT_EQ(host.closes, 1);
}

TEST(CoordinateFileHostTest, FetchAfterFailedReadTriesAgain) {
  MemoryFileHost host("1 2 3\n" + SampleRecords(kAtomCount));
  host.FailReadsAt(3, 23);
  PlotState s = Untouched();
  EXPECT_EQ(ReadThrough(host, s), 23);
  EXPECT_EQ(s.x[1], 1);
  EXPECT_EQ(s.y[1], 2);
  EXPECT_EQ(s.z[1], 3);
  EXPECT_EQ(s.x[2], kUntouched);
}

TEST(CoordinateFileHostTest, FailedCloseAfterAWholeReading) {
  MemoryFileHost host(SampleRecords(kAtomCount));
  host.closeCode = 1005;
  PlotState s = Untouched();
  EXPECT_EQ(ReadThrough(host, s), 1005);
  EXPECT_EQ(Table(s), Table(SampleTable(kAtomCount)));
  EXPECT_EQ(host.closes, 1);
}

TEST(CoordinateFileHostTest, ErrorPathsCloseAndKeepTheFirstError) {
  MemoryFileHost rejected("1 2 x\n");
  rejected.closeCode = 1005;
  PlotState s;
  EXPECT_EQ(ReadThrough(rejected, s), 106);
  EXPECT_EQ(rejected.closes, 1);

  MemoryFileHost overflow("1 2 3e400\n");
  overflow.closeCode = 1005;
  EXPECT_THROW(ReadThrough(overflow, s), OverflowError);
  EXPECT_EQ(overflow.closes, 1);
}

}  // namespace
}  // namespace crystal
