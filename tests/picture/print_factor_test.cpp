#include "picture/print_factor.h"

#include <gtest/gtest.h>

#include <string_view>

namespace crystal {
namespace {

// The largest whole factor that fits, never below 1, and centred; the odd
// pixel goes right and down, also where the page cuts the picture.
TEST(PlaceOnPage, EnlargesByTheLargestWholeFactorAndCentres) {
  struct Case {
    std::string_view name;
    PixelSize page;
    PagePlace place;
  };
  const PixelSize picture{633, 575};
  for (const Case& c : {
           Case{"twice the picture exactly", {1266, 1150}, {0, 0, 2}},
           Case{"just under three times", {1898, 2000}, {316, 425, 2}},
           Case{"height decides", {2600, 1800}, {350, 37, 3}},
           Case{"a 300 dpi A4 page", {2480, 3508}, {290, 891, 3}},
           Case{"the picture's own size", {633, 575}, {0, 0, 1}},
           Case{"an upright page", {700, 1100}, {33, 262, 1}},
           Case{"one pixel short in width", {632, 5000}, {-1, 2212, 1}},
           Case{"smaller than the picture", {300, 300}, {-167, -138, 1}},
           Case{"an empty page", {0, 0}, {-317, -288, 1}},
       }) {
    EXPECT_EQ(PlaceOnPage(c.page, picture), c.place) << c.name;
  }
  EXPECT_EQ(PrintFactor({100, 100}, {0, 0}), 1) << "an empty picture";
}

}  // namespace
}  // namespace crystal
