#include "form/proposed_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/parameters.h"

namespace crystal::form {
namespace {

// 50 pixels for the longest edge, to three significant digits, in the
// user's notation; the field reads back exactly the decimal written.
TEST(ProposedScale, GivesTheLongestEdgeFiftyPixelsToThreeDigits) {
  struct Case {
    double longestEdge;
    char32_t decimalSymbol;
    std::string_view text;
    double value;  // the decimal the text writes
  };
  for (const Case& c : {
           Case{5.64, U',', "8,87", 8.87},       // rock salt
           Case{3.567, U'.', "14", 14},          // diamond: 14.02
           Case{100, U',', "0,5", 0.5},          // the sample cell's own size
           Case{3, U'.', "16.7", 16.7},          // rounded up
           Case{5.002, U'.', "10", 10},          // 9.996 carries into a new digit
           Case{0.04, U'.', "1250", 1250},       // no decimals beyond the digits
           Case{1e6, U',', "0,00005", 0.00005},  // a huge cell
           Case{24.5, U'٫', "2٫04", 2.04},       // a decimal symbol of two bytes
       }) {
    const std::string text = ProposedScaleText(c.longestEdge, c.decimalSymbol);
    EXPECT_EQ(text, c.text) << c.longestEdge;
    EXPECT_EQ(StoredParameter(text, c.decimalSymbol), c.value) << text;
  }
}

}  // namespace
}  // namespace crystal::form
