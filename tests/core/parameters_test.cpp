#include "core/parameters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/command_errors.h"

namespace crystal {
namespace {

std::string ConversionMessage(const std::string& text) { return "'" + text + "' is not a valid floating point value"; }

// The value of the text, or the message of the error it raises.
struct Outcome {
  std::optional<Extended> value;
  std::string message;
};

Outcome Convert(const std::string& text, char32_t separator) {
  try {
    return {ConvertParameter(text, separator), ""};
  } catch (const ConversionError& e) {
    return {std::nullopt, std::string(e.Message())};
  }
}

void ExpectConverts(const std::string& text, char32_t separator, Extended expected) {
  const Outcome got = Convert(text, separator);
  ASSERT_TRUE(got.value) << "'" << text << "': " << got.message;
  EXPECT_EQ(*got.value, expected) << "'" << text << "'";
}

void ExpectRejected(const std::string& text, char32_t separator) {
  const Outcome got = Convert(text, separator);
  EXPECT_FALSE(got.value) << "'" << text << "' gave " << *got.value;
  EXPECT_EQ(got.message, ConversionMessage(text));
}

struct TextCase {
  std::string text;               // written with the comma as the separator
  std::optional<Extended> value;  // none: rejected
};

const std::optional<Extended> kRejected;

// A hand-laid table: several cases a line, grouped under their comments.
// clang-format off
const std::vector<TextCase> kTextCases = {
    // The texts that the window's users meet.
    {"30", 30}, {"+30", 30}, {"  30  ", 30}, {"3E1", 30}, {"30,", 30}, {"0,5", 0.5L},
    {",5", 0.5L}, {",", 0}, {"1E99", 1e99L}, {"0.5", kRejected}, {"--3", kRejected},
    {"3 0", kRejected}, {"1,2,3", kRejected}, {"E1", kRejected}, {"3 km", kRejected},
    {"\t30", kRejected}, {"30\t", kRejected},
    // Signs, empty parts and stray characters.
    {"", kRejected}, {"   ", kRejected}, {"-", kRejected}, {"+", kRejected}, {"-,", 0},
    {"+-3", kRejected}, {"3-", kRejected}, {"- 3", kRejected}, {"1 000", kRejected},
    {"3e1,5", kRejected}, {"3e1e1", kRejected}, {"3E 1", kRejected}, {"0x10", kRejected},
    {"inf", kRejected}, {"nan", kRejected}, {"30\xC2\xA0", kRejected} /* no-break space */,
    {"\xD9\xA3", kRejected} /* an Arabic-Indic digit */, {"3\n", kRejected},
    // Exponents: the sign, no digits, leading zeros.
    {"1E", 1}, {"1e+", 1}, {"1e-", 1}, {"-2,5e-1", -0.25L}, {"1,5E+3", 1500},
    {"1e0000000000000000000001", 10}, {"1E-0499", 1e-499L},
    // Extended precision, not double: these are the constants of the view.
    {"0,1", 0.1L}, {"0,001", kOffset}, {"1,57", kTurn}, {"3,14", kHalfTurn},
    {"000000000000000000000000000030", 30},
    {"123456789012345678901234567890", 123456789012345678901234567890.0L},
    {"-0,0000000001", -1e-10L},
    // The extended range: subnormal values pass, zero below them, beyond it rejected.
    {"1E4932", 1e4932L}, {"1,2E4932", kRejected}, {"-1,2E4932", kRejected},
    {"1E-4950", 1e-4950L}, {"1E-4960", 0},
    // Exponent digits are taken only while the exponent so far is below 500.
    {"1E0500", 1e500L}, {"1E499", 1e499L}, {"0E4999", 0}, {"1E-4999", 0},
    {"1E4999", kRejected} /* taken, but beyond the range */, {"1E5000", kRejected},
    {"0E5000", kRejected}, {"0E49990", kRejected}, {"1E-5000", kRejected},
};
// clang-format on

std::string SwapPointAndComma(std::string text) {
  for (char& c : text) {
    if (c == '.') {
      c = ',';
    } else if (c == ',') {
      c = '.';
    }
  }
  return text;
}

TEST(ConvertParameter, ReadsTheTextsWithTheCommaAsSeparator) {
  for (const auto& c : kTextCases) {
    if (c.value) {
      ExpectConverts(c.text, U',', *c.value);
    } else {
      ExpectRejected(c.text, U',');
    }
  }
}

TEST(ConvertParameter, PointAndCommaSwapRolesWithThePointAsSeparator) {
  for (const auto& c : kTextCases) {
    const std::string text = SwapPointAndComma(c.text);
    if (c.value) {
      ExpectConverts(text, U'.', *c.value);
    } else {
      ExpectRejected(text, U'.');
    }
  }
}

TEST(ConvertParameter, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(ConvertParameter("-0", U',')));
  EXPECT_TRUE(std::signbit(ConvertParameter("-,E7", U',')));
  EXPECT_FALSE(std::signbit(ConvertParameter("+0", U',')));
}

TEST(ConvertParameter, MatchesASeparatorOutsideAsciiByItsUtf8Bytes) {
  const char32_t arabic = U'\u066B';  // two bytes, D9 AB
  ExpectConverts(
      "1\xD9\xAB"
      "5",
      arabic, 1.5L);
  ExpectConverts(
      "\xD9\xAB"
      "25",
      arabic, 0.25L);
  ExpectRejected("1,5", arabic);
  ExpectRejected("1\xD9", arabic);
  ExpectRejected(
      "1\xD9"
      "5",
      arabic);
  ExpectRejected(
      "1\xD9\xAB\xAB"
      "5",
      arabic);

  const char32_t threeBytes = U'\u2396';  // E2 8E 96
  ExpectConverts(
      "2\xE2\x8E\x96"
      "25",
      threeBytes, 2.25L);
  ExpectRejected(
      "2\xE2\x8E"
      "25",
      threeBytes);

  const char32_t fourBytes = U'\U0001D7CE';  // F0 9D 9F 8E
  ExpectConverts(
      "-\xF0\x9D\x9F\x8E"
      "5e1",
      fourBytes, -5);

  // A value that is no character never stands in the text.
  const auto noCharacter = static_cast<char32_t>(0x110000);
  ExpectConverts("75", noCharacter, 75);
  ExpectRejected("", noCharacter);
}

// A surrogate code is no character either: the three bytes that would
// spell it in the text are not the separator.
TEST(ConvertParameter, SurrogateDecimalSymbolNeverMatches) {
  for (const char32_t surrogate : {U'\xD800', U'\xDBFF', U'\xDC00', U'\xDFFF'}) {
    SCOPED_TRACE(static_cast<unsigned>(surrogate));
    ExpectRejected(
        "1\xED\xA0\x80"
        "5",
        surrogate);
    ExpectRejected(
        "1\xED\xAF\xBF"
        "5",
        surrogate);
    ExpectRejected(
        "1\xED\xB0\x80"
        "5",
        surrogate);
    ExpectRejected(
        "1\xED\xBF\xBF"
        "5",
        surrogate);
    ExpectConverts("15", surrogate, 15);
  }
}

TEST(ConvertParameter, TheMessageQuotesTheWholeTextUnchanged) {
  const std::string nul(1, '\0');  // pasted in; what() would end the message there
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "'' is not a valid floating point value"},
      {"  3 km  ", "'  3 km  ' is not a valid floating point value"},
      {"1.5", "'1.5' is not a valid floating point value"},
      {"3" + nul + "0", "'3" + nul + "0' is not a valid floating point value"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.text, U',').message, c.message);
}

// Pasted texts of millions of characters convert in one pass.
TEST(ConvertParameter, HandlesVeryLongTexts) {
  const std::size_t n = 1'000'000;
  const std::string zeros(n, '0');
  ExpectConverts(zeros + "1,5", U',', 1.5L);
  ExpectConverts("1," + zeros, U',', 1);
  ExpectConverts("0," + zeros + "1", U',', 0);
  ExpectConverts("0," + zeros + "1E4999", U',', 0);
  const std::string spaces(n, ' ');
  ExpectConverts(spaces + "5" + spaces, U',', 5);
  // 0,333...3 (a million threes) times ten lies within 10^-999999 of 10/3,
  // so it rounds as the exact quotient does.
  ExpectConverts("0," + std::string(n, '3') + "E1", U',', Div(10, 3));
  // Zeros in the exponent keep it at 0, so its digits never run out.
  ExpectConverts("1E" + zeros + "5", U',', 1e5L);
  ExpectRejected("1E4" + std::string(n, '9'), U',');
  ExpectRejected(std::string(n, '1'), U',');
  ExpectRejected(zeros + "1" + zeros + "," + zeros + "E-4999", U',');
}

// 1 + 2^-64 lies halfway between 1 and the next extended value, so it rounds
// to even, to 1, unless a digit after it is nonzero, however far after.
TEST(ConvertParameter, DigitsFarPastThePrecisionDecideATie) {
  const std::string halfway = "1,0000000000000000000542101086242752217003726400434970855712890625";
  const std::string zeros(30'000, '0');
  const Extended next = 1 + std::ldexp(1.0L, -63);
  const struct {
    std::string text;
    Extended expected;
  } cases[] = {
      {halfway, 1},
      {halfway + zeros, 1},
      {halfway + "1", next},
      {halfway + zeros + "1", next},
      {halfway + zeros + "1" + zeros, next},
      {halfway + zeros + "E0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    ExpectConverts(c.text, U',', c.expected);
  }
}

// The view parameters stored by a complete run with these texts.
PlotState StoredWith(const ParameterTexts& texts) {
  PlotState s;
  StoreViewParameters(s, texts);
  return s;
}

TEST(StoreViewParameters, RoundsTheAtomSizeFromTheExtendedValue) {
  const struct {
    std::string text;
    std::int32_t atomSize;
  } cases[] = {
      {"2,5", 2},
      {"3,5", 4},
      {"0,5", 0},
      {"-2,5", -2},
      {"10", 10},
      {"-7,49", -7},
      // Just above the half: a double would first make it 2.5 and then 2.
      {"2,50000000000000001", 3},
      // The rounded value keeps its low 32 bits.
      {"4294967297", 1},
      {"-2147483649", 2147483647},
      {"-9223372036854775808", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredWith({"30", "50", c.text, U','}).AtomSize, c.atomSize) << c.text;
  }
}

TEST(StoreViewParameters, TurnsDegreesIntoRadiansByTheTwoStoredDivisions) {
  const PlotState s = StoredWith({"30", "50", "10", U','});
  EXPECT_EQ(s.Scale, 50.0);
  EXPECT_EQ(s.AtomSize, 10);
  EXPECT_GT(s.AngleQuotient, 5.9998);
  EXPECT_LT(s.AngleQuotient, 6.0);
  EXPECT_NEAR(s.Alpha, 0.52335, 1e-5);
  EXPECT_NEAR(s.Beta, 1.04665, 1e-5);
  // Alpha and Beta read the stored doubles, never a wider intermediate.
  EXPECT_EQ(s.Alpha, StoreDouble(Div(kHalfTurn, s.AngleQuotient)));
  EXPECT_EQ(s.Beta, StoreDouble(Sub(kTurn, s.Alpha)));
}

// The radians overwrite the stored degrees; the caller gets the degrees back
// as they were stored, rounded to a double like every stored value.
TEST(StoreViewParameters, ReturnsAlphaInDegreesAsStored) {
  for (const char* alpha : {"30", "-12,5", "0,1", "1E-4000", "1,00000000000000000001"}) {
    PlotState s;
    EXPECT_EQ(StoreViewParameters(s, {alpha, "1", "1", U','}), StoreDouble(ConvertParameter(alpha, U','))) << alpha;
  }
}

TEST(StoreViewParameters, TheAngleConversionNeverFails) {
  for (const char* alpha :
       {"0", "-0", "-0,001", "1,7976931348623157E308", "-1,7976931348623157E308", "4,9E-324", "-4,9E-324", "1E-4000"}) {
    const PlotState s = StoredWith({alpha, "1", "1", U','});
    EXPECT_TRUE(std::isfinite(s.AngleQuotient)) << alpha;
    EXPECT_TRUE(std::isfinite(s.Alpha)) << alpha;
    EXPECT_TRUE(std::isfinite(s.Beta)) << alpha;
  }
}

TEST(StoreViewParameters, AFailureLeavesExactlyTheEarlierFieldsStored) {
  PlotState before = StoredWith({"45", "20", "7", U'.'});
  before.Phi = 0.25;
  before.x[3] = 1.5;

  const std::string overflow = "Floating point overflow";
  const std::string invalid = "Invalid floating point operation";
  const struct {
    ParameterTexts texts;
    std::string message;
    std::optional<double> alphaDegrees;  // stored before the failure, if at all
    std::optional<double> scale;
  } cases[] = {
      {{"", "", "", U','}, ConversionMessage(""), {}, {}},
      {{"3 km", "50", "10", U','}, ConversionMessage("3 km"), {}, {}},
      {{"1E309", "50", "10", U','}, overflow, {}, {}},
      {{"30", "1,2,3", "10", U','}, ConversionMessage("1,2,3"), 30.0, {}},
      {{"30", "-1e309", "10", U','}, overflow, 30.0, {}},
      {{"30", "50", " 10 px", U','}, ConversionMessage(" 10 px"), 30.0, 50.0},
      {{"30", "50", "1E19", U','}, invalid, 30.0, 50.0},
      {{"30", "50", "-9223372036854775809", U','}, invalid, 30.0, 50.0},
  };
  for (const auto& c : cases) {
    PlotState s = before;
    std::string message;
    try {
      StoreViewParameters(s, c.texts);
    } catch (const Error& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message) << c.texts.alpha << " / " << c.texts.scale << " / " << c.texts.atomSize;
    PlotState expected = before;
    if (c.alphaDegrees) expected.Alpha = *c.alphaDegrees;
    if (c.scale) expected.Scale = *c.scale;
    EXPECT_EQ(s, expected) << message;
  }
}

}  // namespace
}  // namespace crystal
