#include "core/coordinate_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/arith.h"
#include "core/command_errors.h"
#include "core/decimal.h"
#include "core/file_host.h"
#include "core/text_cursor.h"

namespace crystal {
namespace {

constexpr unsigned char kEndOfFileMark = 0x1A;  // Ctrl+Z: the file ends here
constexpr unsigned char kLineEnd = 0x0A;
constexpr unsigned char kLastBlank = 0x20;
constexpr std::size_t kTokenLimit = 64;

// Read strictly forward in blocks of this size, so memory stays bounded
// whatever the size of the file.
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// From this decimal exponent on, the value is infinity (or zero below the
// negative one) whatever the digits.
constexpr std::int64_t kExponentLimit = 5120;
// Exponent digits accumulate no further than this: far past the limit even
// when the at most 64 digits after the point are taken off, far from overflow.
constexpr std::int64_t kExponentCeiling = 1'000'000;

constexpr bool IsBlank(unsigned char b) { return b <= kLastBlank && b != kEndOfFileMark; }

// --- Number syntax --------------------------------------------------------

// The exponent's digits as a number, held at the ceiling once it is reached
// so that however many digits there are nothing overflows.
std::int64_t SaturatedValue(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) {
    value = std::min(value * 10 + (c - '0'), kExponentCeiling);
  }
  return value;
}

// The optional exponent part: nothing, or E/e, an optional sign and at least
// one digit. Returns nullopt when the part is malformed.
std::optional<std::int64_t> TakeExponent(TextCursor& cursor) {
  if (!cursor.TakeOneOf("Ee")) return 0;
  const bool negative = cursor.TakeSign();
  const std::string_view digits = cursor.TakeDigits();
  if (digits.empty()) return std::nullopt;
  const std::int64_t value = SaturatedValue(digits);
  return negative ? -value : value;
}

DecimalValue ValueOf(std::string_view whole, std::string_view fraction, std::int64_t exponent, bool negative) {
  const std::int64_t e = exponent - static_cast<std::int64_t>(fraction.size());
  const Extended sign = negative ? -1.0L : 1.0L;
  if (e >= kExponentLimit) return {sign * std::numeric_limits<Extended>::infinity(), false};
  if (e <= -kExponentLimit) return {sign * 0.0L, false};
  std::string digits;
  digits.reserve(whole.size() + fraction.size());
  digits.append(whole).append(fraction);
  return ComposeDecimal(digits, e, negative);
}

// [+|-] digits [. digits] [(E|e) [+|-] digit digits], not empty after the
// sign; nullopt for a token that does not have this form.
std::optional<DecimalValue> ConvertToken(std::string_view token) {
  TextCursor cursor(token);
  const bool negative = cursor.TakeSign();
  if (cursor.AtEnd()) return std::nullopt;

  const std::string_view whole = cursor.TakeDigits();
  std::string_view fraction;
  if (cursor.TakeOneOf(".")) fraction = cursor.TakeDigits();
  const std::optional<std::int64_t> exponent = TakeExponent(cursor);
  if (!exponent || !cursor.AtEnd()) return std::nullopt;
  return ValueOf(whole, fraction, *exponent, negative);
}

// Rounds a value to the double of the atom table; one beyond even the
// extended range is a finite number too large for a double all the same.
double Store(const DecimalValue& v) {
  if (v.beyondExtended) throw OverflowError();
  return StoreDouble(v.value);
}

// Where `byte` first stands among the `length` bytes at `from`; `length`
// when it is not there.
std::size_t Find(const unsigned char* from, std::size_t length, unsigned char byte) {
  const void* found = std::memchr(from, byte, length);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - from) : length;
}

// Whether any of the eight bytes of `w` is no blank: above 0x20, or the
// end-of-file mark. Adding 0x7F - 0x20 to each byte sets its top bit exactly
// when the byte is above 0x20 (a byte with the top bit already set shows in
// `w` itself; its carry only spills where there is a hit already); a byte
// equal to the mark is a zero byte of w ^ marks, which the borrow of the
// subtraction finds.
bool AnyNotBlank(std::uint64_t w) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 0xFF;  // 0x0101...01
  constexpr std::uint64_t kTops = kOnes * 0x80;
  const std::uint64_t above = ((w + kOnes * (0x7F - kLastBlank)) | w) & kTops;
  const std::uint64_t m = w ^ (kOnes * kEndOfFileMark);
  const std::uint64_t mark = (m - kOnes) & ~m & kTops;
  return (above | mark) != 0;
}

// How many of the `length` bytes at `from` are blanks before the first that
// is not; eight at a time while all eight are.
std::size_t BlankRun(const unsigned char* from, std::size_t length) {
  std::size_t n = 0;
  for (std::uint64_t w = 0; n + sizeof w <= length; n += sizeof w) {
    std::memcpy(&w, from + n, sizeof w);
    if (AnyNotBlank(w)) break;
  }
  while (n < length && IsBlank(from[n])) ++n;
  return n;
}

// --- One reading ----------------------------------------------------------

// The state of one reading: the open file, the read position in the block
// last read, the end-of-file state and the pending error code. Nothing of it
// outlives the reading, so a code left pending when a store's overflow ends
// the reading is dropped with it.
class Reading {
 public:
  explicit Reading(FileHost& host) : host_(host), block_(std::make_unique_for_overwrite<unsigned char[]>(kBlockSize)) {}

  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // On an error path the file is closed before the error reaches the
  // caller; a failure of that close is ignored, the first error stands.
  ~Reading() {
    if (file_) (void)host_.Close(*file_);
  }

  void Open(const std::filesystem::path& path) {
    FileHost::Handle file{};
    if (const int code = host_.Open(path, file); code != 0) {
      pending_ = code;
    } else {
      file_ = file;
    }
  }

  void Close() {
    const int code = host_.Close(*std::exchange(file_, std::nullopt));
    if (code != 0) pending_ = code;
  }

  void CheckIo() {
    if (pending_ != 0) throw IoError(std::exchange(pending_, 0));
  }

  // Reads one number: 0 at the end of the file, any value for a rejected
  // token, which leaves code 106 pending.
  DecimalValue ReadNumber() {
    const std::optional<unsigned char> first = SkipBlanks();
    if (!first) return {};
    const std::optional<DecimalValue> value = ConvertToken(CollectToken(*first));
    if (!value) {
      pending_ = kInvalidNumericInput;
      return {};
    }
    return *value;
  }

  // Drops the rest of the line up to and including its LF. The block is
  // searched rather than fetched byte by byte, so even a long file without
  // any line end goes by at the speed of its reads.
  void SkipLine() {
    while (!atEnd_ && (next_ < end_ || ReadBlock())) {
      const unsigned char* from = block_.get() + next_;
      const std::size_t available = end_ - next_;
      const std::size_t line = Find(from, available, kLineEnd);
      const std::size_t mark = Find(from, line, kEndOfFileMark);
      next_ += mark;
      if (mark < line) {
        atEnd_ = true;  // the mark is left where it is
        return;
      }
      if (line < available) {
        ++next_;  // the LF
        return;
      }
    }
  }

 private:
  // The next byte, or nullopt where the file ends. An end-of-file mark is
  // left unconsumed and ends the file for every later fetch.
  std::optional<unsigned char> Fetch() {
    if (atEnd_ || (next_ == end_ && !ReadBlock())) return std::nullopt;
    const unsigned char b = block_[next_];
    if (b == kEndOfFileMark) {
      atEnd_ = true;
      return std::nullopt;
    }
    ++next_;
    return b;
  }

  // The byte just fetched is always still in the block.
  void PutBack() { --next_; }

  // A failed read leaves the end-of-file state unset, so the next fetch
  // tries to read again.
  bool ReadBlock() {
    std::size_t count = 0;
    if (const int code = host_.Read(*file_, {block_.get(), kBlockSize}, count); code != 0) {
      pending_ = code;
      return false;
    }
    next_ = 0;
    end_ = count;
    atEnd_ = count == 0;
    return !atEnd_;
  }

  // The first byte after the blanks, fetched; nullopt where the file ends.
  // Blanks are passed over a block at a time, so that a long run of them (a
  // file of nothing else) goes by at the speed of the reads.
  std::optional<unsigned char> SkipBlanks() {
    while (!atEnd_ && (next_ < end_ || ReadBlock())) {
      const unsigned char* from = block_.get() + next_;
      const std::size_t available = end_ - next_;
      const std::size_t blanks = BlankRun(from, available);
      next_ += blanks;
      if (blanks < available) return Fetch();  // a token byte, or the mark
    }
    return std::nullopt;
  }

  // The token that starts with `first`: up to the next blank, which is put
  // back, or the end of the file, but never more than 64 bytes.
  std::string_view CollectToken(unsigned char first) {
    std::size_t length = 0;
    token_[length++] = static_cast<char>(first);
    while (length < kTokenLimit) {
      const std::optional<unsigned char> b = Fetch();
      if (!b) break;
      if (IsBlank(*b)) {
        PutBack();
        break;
      }
      token_[length++] = static_cast<char>(*b);
    }
    return {token_.data(), length};
  }

  FileHost& host_;
  std::optional<FileHost::Handle> file_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t next_ = 0;  // the next byte of the block
  std::size_t end_ = 0;   // how many bytes the block holds
  bool atEnd_ = false;
  int pending_ = 0;
  std::array<char, kTokenLimit> token_{};
};

// --- The program's location -------------------------------------------------

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char p, char q) { return lower(p) == lower(q); });
}

// The first name in byte order in the folder of `path` that equals its file
// name ignoring ASCII case; nullopt when there is none or the folder cannot
// be listed.
std::optional<std::filesystem::path> NameIgnoringCase(const std::filesystem::path& path) {
  const std::string wanted = path.filename().string();
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code error;
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EqualIgnoringAsciiCase(name, wanted) && (!best || name < *best)) best = std::move(name);
  }
  if (!best) return std::nullopt;
  return path.parent_path() / *best;
}

}  // namespace

CoordinateFile::CoordinateFile(std::filesystem::path path) : CoordinateFile(std::move(path), SystemFileHost()) {}

CoordinateFile::CoordinateFile(std::filesystem::path path, FileHost& host) : path_(std::move(path)), host_(&host) {}

CoordinateFile CoordinateFile::Chosen(std::filesystem::path path) {
  CoordinateFile file(std::move(path), AnyNameFileHost());
  file.chosen_ = true;
  return file;
}

CoordinateFile CoordinateFile::AtProgramLocation() {
  CoordinateFile file(CoordinateFileLocation());
  file.anyCaseName_ = true;
  return file;
}

std::filesystem::path CoordinateFile::PathToOpen() const {
  std::error_code error;
  if (!anyCaseName_ || std::filesystem::exists(std::filesystem::symlink_status(path_, error))) {
    return path_;
  }
  return NameIgnoringCase(path_).value_or(path_);
}

void CoordinateFile::ReadInto(PlotState& s) const {
  Reading reading(*host_);
  reading.Open(PathToOpen());
  reading.CheckIo();
  for (int k = 1; k <= kAtomCount; ++k) {
    s.x[k] = Store(reading.ReadNumber());
    s.y[k] = Store(reading.ReadNumber());
    s.z[k] = Store(reading.ReadNumber());
    reading.SkipLine();
    reading.CheckIo();
  }
  reading.Close();
  reading.CheckIo();
}

}  // namespace crystal
