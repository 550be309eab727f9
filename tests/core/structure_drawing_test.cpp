// The two commands drawing a structure: where its atoms, axes and outline
// land, how elements, depth and the cell's own atoms show, the copies, the
// legend, and what an error leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "core/command_errors.h"
#include "core/commands.h"
#include "core/elements.h"
#include "core/projection.h"
#include "core/x87_mode.h"
#include "plotarea/svg.h"
#include "testsupport/structures.h"

namespace crystal {
namespace {

using testing::DiamondCell;
using testing::MakeStructure;
using testing::RockSaltCell;
using testing::SiteOf;

constexpr double kDiamondEdge = 3.567;

class CallRecorder final : public CallObserver {
 public:
  void OnCall(const DrawCall& call) override { calls.push_back(call); }
  std::vector<DrawCall> calls;
};

struct Disc {
  TRect box;
  TColor ring, fill;
  friend bool operator==(const Disc&, const Disc&) = default;
};

std::vector<Disc> Discs(const std::vector<DrawCall>& calls) {
  std::vector<Disc> discs;
  for (const DrawCall& c : calls) {
    if (const auto* e = std::get_if<DrawCall::Ellipse>(&c.op))
      discs.push_back({e->box, c.pen.Color(), c.brush.Color()});
  }
  return discs;
}

std::vector<DrawCall::LineTo> Lines(const std::vector<DrawCall>& calls, TColor color) {
  std::vector<DrawCall::LineTo> lines;
  for (const DrawCall& c : calls) {
    const auto* line = std::get_if<DrawCall::LineTo>(&c.op);
    if (line != nullptr && c.pen.Color() == color) lines.push_back(*line);
  }
  return lines;
}

// The text of a number that the parameter fields read back to the same double.
std::string Exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

constexpr TColor Darker(TColor c) { return (c >> 1) & 0x7F7F7Fu; }

class StructureDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { area_.AddObserver(recorder_); }

  void Axes(std::string_view alpha, std::string_view scale, std::string_view size) {
    recorder_.calls.clear();
    plotter_.AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {alpha, scale, size, U'.'}});
  }
  void Copies() {
    recorder_.calls.clear();
    plotter_.TranslatedCopies();
  }
  // The scaled point's box corner as the projection gives it under the
  // stored view.
  [[nodiscard]] TPoint Projected(double X, double Y, double Z) const {
    const CommandX87Mode mode;
    PlotState s = plotter_.State();
    s.ScaledX = X;
    s.ScaledY = Y;
    s.ScaledZ = Z;
    const std::int32_t sx = ScreenX(s, s.ScaledX);
    return TPoint{sx, ScreenY(s, s.ScaledY)};
  }
  // The axis end of the view's plain formula.
  [[nodiscard]] TPoint OnScreen(double X, double Y, double Z) const {
    const double beta = plotter_.State().Beta;
    return TPoint{static_cast<std::int32_t>(std::lround(336 + Y * std::cos(beta) - X * std::sin(beta))),
                  static_cast<std::int32_t>(std::lround(316 + X * std::cos(beta) + Y * std::sin(beta) - Z))};
  }

  PlotArea area_{kPlotAreaWidth, kPlotAreaHeight};
  CallRecorder recorder_;
  Plotter plotter_{area_, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE))};
};

TEST_F(StructureDrawingTest, DiamondCellDrawsItsAtomsWhereTheSampleFileDoes) {
  for (const char* alpha : {"30", "45", "12.5", "80"}) {
    SCOPED_TRACE(alpha);
    plotter_.UseStructure(nullptr);
    Axes(alpha, "0.5", "8");
    std::vector<TRect> sample;
    for (const Disc& d : Discs(recorder_.calls)) sample.push_back(d.box);
    ASSERT_EQ(sample.size(), 18u);

    plotter_.UseStructure(DiamondCell(kDiamondEdge));
    Axes(alpha, Exact(0.5 * 100 / kDiamondEdge), "8");
    std::vector<Disc> discs = Discs(recorder_.calls);
    ASSERT_EQ(discs.size(), 18u + 1u);  // and the legend's
    discs.pop_back();
    std::vector<TRect> drawn;
    for (const Disc& d : discs) drawn.push_back(d.box);
    const auto byCorner = [](const TRect& a, const TRect& b) {
      return std::tie(a.Left, a.Top, a.Right, a.Bottom) < std::tie(b.Left, b.Top, b.Right, b.Bottom);
    };
    std::sort(sample.begin(), sample.end(), byCorner);
    std::sort(drawn.begin(), drawn.end(), byCorner);
    EXPECT_EQ(drawn, sample);
  }
}

TEST_F(StructureDrawingTest, UseFileAndNullGoBackToTheCoordinateFile) {
  Axes("30", "0.5", "8");
  const std::vector<DrawCall> fileCalls = recorder_.calls;

  plotter_.UseStructure(RockSaltCell());
  ASSERT_NE(plotter_.DrawnStructure(), nullptr);
  EXPECT_EQ(plotter_.DrawnStructure()->atoms.size(), 27u);
  Axes("30", "20", "8");
  Copies();

  plotter_.UseFile(CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)));
  EXPECT_EQ(plotter_.DrawnStructure(), nullptr);
  Axes("30", "0.5", "8");
  ASSERT_EQ(recorder_.calls.size(), fileCalls.size());
  for (std::size_t i = 0; i < fileCalls.size(); ++i) {
    EXPECT_EQ(recorder_.calls[i].op, fileCalls[i].op) << i;
    if (i > 0) {  // the clearing uses no pen
      EXPECT_EQ(recorder_.calls[i].pen, fileCalls[i].pen) << i;
    }
    EXPECT_EQ(recorder_.calls[i].brush.Color(), clWhite) << i;
  }
  PlotArea fresh(kPlotAreaWidth, kPlotAreaHeight);
  Plotter(fresh, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)))
      .AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {"30", "0.5", "8", U'.'}});
  EXPECT_TRUE(std::equal(fresh.Picture()->Data(), fresh.Picture()->Data() + kPlotAreaWidth * kPlotAreaHeight,
                         area_.Picture()->Data()));

  plotter_.UseStructure(RockSaltCell());
  plotter_.UseStructure(nullptr);
  EXPECT_EQ(plotter_.DrawnStructure(), nullptr);
}

// The outline joins the middles of the corner atoms' boxes, edge by edge,
// for a cubic cell, a hexagonal one and a triclinic one alike.
TEST_F(StructureDrawingTest, OutlineJoinsTheCornerAtomsByTwelveEdges) {
  std::vector<SiteOf> corners;
  for (int i = 0; i < 8; ++i) corners.push_back({"Zn", 30, Vector3{double(i & 1), double(i >> 1 & 1), double(i >> 2)}});
  const CellParameters cells[] = {{4, 4, 4}, {3.2, 3.2, 5.2, 90, 90, 120}, {5, 6, 7, 80, 95, 105}};
  for (const CellParameters& cell : cells) {
    SCOPED_TRACE(cell.gamma);
    const auto structure = MakeStructure(cell, corners);
    plotter_.UseStructure(structure);
    Axes("30", "25", "10");
    std::set<std::pair<std::int32_t, std::int32_t>> middles;
    for (const Disc& d : Discs(recorder_.calls)) middles.insert({d.box.Left + 5, d.box.Top + 5});
    const auto middleOf = [&](std::size_t corner) {
      const Vector3& at = structure->atoms[corner].cartesian;
      const TPoint p = Projected(at.x * 25, at.y * 25, at.z * 25);
      EXPECT_TRUE(middles.contains({p.X + 5, p.Y + 5})) << corner;
      return TPoint{p.X + 5, p.Y + 5};
    };
    const std::vector<DrawCall::LineTo> edges = Lines(recorder_.calls, clBlack);
    ASSERT_EQ(edges.size(), 12u);
    std::size_t n = 0;
    for (std::size_t bit = 0; bit < 3; ++bit) {
      for (std::size_t from = 0; from < 8; ++from) {
        if ((from >> bit & 1) != 0) continue;
        EXPECT_EQ(edges[n].from, middleOf(from)) << n;
        EXPECT_EQ(edges[n].to, middleOf(from | std::size_t{1} << bit)) << n;
        ++n;
      }
    }
  }
}

TEST_F(StructureDrawingTest, AxesRunAlongTheEdges350PixelsFromTheOrigin) {
  plotter_.UseStructure(MakeStructure({3.2, 3.2, 5.2, 90, 90, 120}, {{"Zn", 30, {}}}));
  Axes("30", "25", "10");
  const std::vector<DrawCall::LineTo> axes = Lines(recorder_.calls, clGray);
  ASSERT_EQ(axes.size(), 3u);
  const double root3 = std::sqrt(3.0);
  const TPoint ends[] = {OnScreen(350, 0, 0), OnScreen(-175, 175 * root3, 0), OnScreen(0, 0, 350)};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(axes[i].from, (TPoint{kOriginX, kOriginY})) << i;
    EXPECT_NEAR(axes[i].to.X, ends[i].X, 1) << i;
    EXPECT_NEAR(axes[i].to.Y, ends[i].Y, 1) << i;
  }
  EXPECT_EQ(axes[2].to, (TPoint{336, 316 - 350}));
  // For a cubic cell the axes are the coordinate file's, to a pixel (theirs
  // go by Alpha where these go by Beta), the c axis reaching past the top.
  plotter_.UseStructure(RockSaltCell());
  Axes("30", "25", "10");
  const std::vector<DrawCall::LineTo> cubic = Lines(recorder_.calls, clGray);
  EXPECT_NEAR(cubic[0].to.X, 33, 1);
  EXPECT_NEAR(cubic[0].to.Y, 491, 1);
  EXPECT_NEAR(cubic[1].to.X, 511, 1);
  EXPECT_NEAR(cubic[1].to.Y, 619, 1);
  EXPECT_EQ(cubic[2].to, (TPoint{336, -34}));
}

TEST_F(StructureDrawingTest, EachElementHasItsColourAndItsSize) {
  plotter_.UseStructure(RockSaltCell());
  Axes("30", "20", "20");
  const std::vector<Disc> discs = Discs(recorder_.calls);
  ASSERT_EQ(discs.size(), 27u + 2u);
  const ElementLook& na = LookOfElement(11, "");
  const ElementLook& cl = LookOfElement(17, "");
  EXPECT_EQ(na.color, 0xF25CABu);  // #AB5CF2
  EXPECT_EQ(cl.color, 0x1FF01Fu);
  int sodium = 0, chlorine = 0;
  for (std::size_t i = 0; i < 27; ++i) {
    const Disc& d = discs[i];
    const std::int32_t size = d.box.Right - d.box.Left;
    EXPECT_EQ(d.box.Bottom - d.box.Top, size);
    if (d.fill == na.color) {
      ++sodium;
      EXPECT_EQ(size, 20);  // the largest element: AtomSize
      EXPECT_EQ(d.ring, Darker(na.color));
    } else {
      ++chlorine;
      EXPECT_EQ(d.fill, cl.color);
      EXPECT_EQ(size, 12);  // 20 x 1.02 / 1.66 = 12.3
      EXPECT_EQ(d.ring, Darker(cl.color));
    }
  }
  EXPECT_EQ(sodium, 14);
  EXPECT_EQ(chlorine, 13);
}

TEST(ElementLooks, TableAndSizeRules) {
  EXPECT_EQ(LookOfElement(6, "C").radius, 0.76);
  EXPECT_EQ(LookOfElement(0, "fe").symbol, "Fe");  // by symbol when the number is not given
  EXPECT_EQ(LookOfElement(118, "").symbol, "Og");
  EXPECT_EQ(&LookOfElement(0, "Xx"), &kUnknownElement);
  EXPECT_EQ(&LookOfElement(119, ""), &kUnknownElement);
  std::set<TColor> firstColours;
  for (int z = 1; z <= 109; ++z) firstColours.insert(LookOfElement(z, "").color);
  EXPECT_GT(firstColours.size(), 100u);  // the common table tells nearly all of them apart
}

TEST_F(StructureDrawingTest, SmallElementsKeepAtLeastOnePixelAndTheirMiddle) {
  // Hydrogen beside caesium: 0.31 / 2.44 of the size.
  plotter_.UseStructure(MakeStructure({6, 6, 6}, {{"Cs", 55, {0.5, 0.5, 0.5}}, {"H", 1, {0.5, 0.5, 0.5}}}));
  const struct {
    const char* size;
    std::int32_t hydrogen;
  } cases[] = {{"40", 5}, {"20", 3}, {"12", 2}, {"4", 1}, {"1", 1}, {"-8", -1}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    Axes("30", "20", c.size);
    const std::vector<Disc> discs = Discs(recorder_.calls);
    const TRect cs = discs[0].box, h = discs[1].box;
    EXPECT_EQ(h.Right - h.Left, c.hydrogen);
    // Both middles in the same place, to within the half pixel an odd
    // difference of sizes leaves.
    EXPECT_NEAR((cs.Left + cs.Right) / 2.0, (h.Left + h.Right) / 2.0, 0.5);
    EXPECT_NEAR((cs.Top + cs.Bottom) / 2.0, (h.Top + h.Bottom) / 2.0, 0.5);
  }
}

// An oxygen and a sulphur atom a quarter of an ångström apart along x: with
// Alpha 30 the one at larger X cos Beta + Y sin Beta (of the scaled places:
// a negative scale turns the cell about the origin) lands lower on the
// screen, is nearer and covers the other, whichever comes first in the cell.
TEST_F(StructureDrawingTest, NearerAtomCoversTheFartherOne) {
  const SiteOf oxygen{"O", 8, {0.1, 0.1, 0.1}}, sulphur{"S", 16, {0.15, 0.1, 0.1}};
  const TColor oxygenColour = LookOfElement(8, "").color, sulphurColour = LookOfElement(16, "").color;
  for (const char* scale : {"40", "-40"}) {
    for (const auto& sites : {std::vector<SiteOf>{sulphur, oxygen}, std::vector<SiteOf>{oxygen, sulphur}}) {
      SCOPED_TRACE(std::string(scale) + ", " + sites[0].element + " first");
      plotter_.UseStructure(MakeStructure({5, 5, 5}, sites));
      Axes("30", scale, "30");
      const std::vector<Disc> discs = Discs(recorder_.calls);
      const bool sulphurNearer = scale[0] != '-';
      const Disc& farther = discs[0];
      const Disc& nearer = discs[1];
      EXPECT_EQ(nearer.fill, sulphurNearer ? sulphurColour : oxygenColour);
      EXPECT_EQ(farther.fill, sulphurNearer ? oxygenColour : sulphurColour);
      EXPECT_GT(nearer.box.Top + nearer.box.Bottom, farther.box.Top + farther.box.Bottom);  // lower on the screen
      // Where the two discs overlap the nearer one shows.
      const std::int32_t x = (farther.box.Left + farther.box.Right + nearer.box.Left + nearer.box.Right) / 4;
      const std::int32_t y = (farther.box.Top + farther.box.Bottom + nearer.box.Top + nearer.box.Bottom) / 4;
      EXPECT_EQ(area_.Picture()->Pixel(x, y), ToRgb32(nearer.fill));
    }
  }
}

TEST_F(StructureDrawingTest, CopiesGoAlongEachEdgeInOneOrderOfDepthAndTheCellComesLastAtItsDepth) {
  plotter_.UseStructure(MakeStructure({2, 2, 2}, {{"Fe", 26, {}}}));
  Axes("30", "10", "6");
  Copies();
  const std::vector<Disc> discs = Discs(recorder_.calls);
  ASSERT_EQ(discs.size(), 33u + 1u + 1u);
  // Scaled, a pass shifts by 20 pixels. Depths: along a 20k cos Beta, along
  // b 20k sin Beta, along c none, as the cell's.
  const PlotState& s = plotter_.State();
  struct Copy {
    double depth;
    int order;  // of the ties: a, b, c pass by pass, then the cell
    Vector3 at;
  };
  std::vector<Copy> expected;
  for (int edge = 0; edge < 3; ++edge) {
    for (int k = 1; k <= 11; ++k) {
      const Vector3 at{edge == 0 ? 20.0 * k : 0, edge == 1 ? 20.0 * k : 0, edge == 2 ? 20.0 * k : 0};
      expected.push_back({at.x * std::cos(s.Beta) + at.y * std::sin(s.Beta), edge * 11 + k, at});
    }
  }
  expected.push_back({0, 99, {}});
  std::stable_sort(expected.begin(), expected.end(), [](const Copy& a, const Copy& b) {
    return std::tie(a.depth, a.order) < std::tie(b.depth, b.order);
  });
  const TColor iron = LookOfElement(26, "").color;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TPoint corner = Projected(expected[i].at.x, expected[i].at.y, expected[i].at.z);
    EXPECT_EQ((TPoint{discs[i].box.Left, discs[i].box.Top}), corner) << i;
    const bool cell = expected[i].order == 99;
    EXPECT_EQ(discs[i].ring, cell ? Darker(iron) : clBlue) << i;
    EXPECT_EQ(discs[i].fill, cell ? iron : 0x99B2EFu) << i;  // the copies paler: #EFB299, halfway to white
  }
  // The c copies come first (depth 0, before the cell), then a and b mixed.
  EXPECT_EQ(discs[0].box.Left, 336);
  EXPECT_EQ(discs[11].ring, Darker(iron));
}

// An atom at 0 along an edge whose twin at 1 the cell holds is left out of
// the copies along that edge: the cell before it in the row draws it there.
TEST_F(StructureDrawingTest, CopiesDrawAFaceSharedWithTheNeighbourOnce) {
  plotter_.UseStructure(DiamondCell());
  Axes("30", "14", "8");
  Copies();
  // Along each edge 5 of the 18 places lie at 0 with a twin at 1 (4 corners
  // and a face's middle), so each copy draws 13; the cell adds its 18 and
  // the legend its disc.
  const std::vector<Disc> discs = Discs(recorder_.calls);
  EXPECT_EQ(discs.size(), 33u * 13u + 18u + 1u);
  const auto cellDiscs = std::count_if(discs.begin(), discs.end(), [](const Disc& d) { return d.ring != clBlue; });
  EXPECT_EQ(cellDiscs, 18 + 1);

  // Without the twins every place is drawn in every copy.
  plotter_.UseStructure(MakeStructure({3, 3, 3}, {{"C", 6, {0, 0.5, 0.5}}, {"C", 6, {0.5, 0.5, 0.5}}}));
  Axes("30", "14", "8");
  Copies();
  EXPECT_EQ(Discs(recorder_.calls).size(), 33u * 2u + 2u + 1u);
}

TEST_F(StructureDrawingTest, ErrorsAreTheFilesAndLeaveWhatWasDrawn) {
  const struct {
    const char* scale;
    const char* kind;
  } cases[] = {
      {"1e308", "EOverflow"},  // a scaled corner beyond a double
      {"1e20", "EInvalidOp"},  // a radius beyond 2^63
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    // The coordinate file's command fails the same way.
    plotter_.UseStructure(nullptr);
    try {
      Axes("30", c.scale, "8");
      ADD_FAILURE() << "no error from the file";
    } catch (const Error& e) {
      EXPECT_EQ(e.KindName(), c.kind);
    }

    plotter_.UseStructure(RockSaltCell());
    try {
      Axes("30", c.scale, "8");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.KindName(), c.kind);
    }
    ASSERT_TRUE(plotter_.Taken().has_value());
    EXPECT_EQ(plotter_.Taken()->scale, std::stod(c.scale));
    EXPECT_TRUE(std::holds_alternative<DrawCall::FillRect>(recorder_.calls.front().op));
    EXPECT_EQ(Lines(recorder_.calls, clGray).size(), 3u);  // the axes stay

    EXPECT_THROW(Copies(), Error);
    EXPECT_EQ(area_.Canvas().Brush().Color(), clWhite);
  }
}

TEST_F(StructureDrawingTest, CopiesBeforeAnyAxesCommandMakeTheRasterAndCollapseOnTheOrigin) {
  plotter_.UseStructure(RockSaltCell());
  Copies();
  ASSERT_NE(area_.Picture(), nullptr);
  for (const Disc& d : Discs(recorder_.calls)) {
    if (d.box.Top > 100) {  // all but the legend's
      EXPECT_EQ(d.box, (TRect{336, 316, 336, 316}));
    }
  }
}

TEST_F(StructureDrawingTest, LegendNamesEachElementWithItsDiscInTheTopLeftCorner) {
  plotter_.UseStructure(MakeStructure(
      {6, 6, 6},
      {{"Cl", 17, {0.5, 0.5, 0.5}}, {"Xq", 0, {0.2, 0.2, 0.2}}, {"Na", 11, {0, 0, 0}}, {"Na", 11, {1, 0, 0}}}));
  for (const bool copies : {false, true}) {
    SCOPED_TRACE(copies);
    Axes("30", "20", "10");
    if (copies) Copies();
    std::vector<std::string> texts;
    for (const DrawCall& c : recorder_.calls) {
      if (const auto* t = std::get_if<DrawCall::TextOut>(&c.op)) {
        texts.push_back(t->text);
        EXPECT_EQ(c.pen.Color(), clBlack);
      }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Na", "Cl", "Xq"}));  // by atomic number, the unknown last
    const std::vector<Disc> discs = Discs(recorder_.calls);
    const std::vector<Disc> legendDiscs(discs.end() - 3, discs.end());
    const TColor colours[] = {LookOfElement(11, "").color, LookOfElement(17, "").color, kUnknownElement.color};
    for (std::size_t i = 0; i < 3; ++i) {
      const auto top = static_cast<std::int32_t>(8 + 14 * i);
      EXPECT_EQ(legendDiscs[i].box, (TRect{8, top, 19, top + 11}));
      EXPECT_EQ(legendDiscs[i].fill, colours[i]);
      EXPECT_EQ(legendDiscs[i].ring, Darker(colours[i]));
      EXPECT_EQ(area_.Picture()->Pixel(13, top + 5), ToRgb32(colours[i]));  // the disc's middle in the raster
    }
    // The N's top row beside the first disc, level with the capitals: its two
    // strokes and nothing between them.
    const char* const nTop = "#...#";
    for (std::int32_t x = 0; x < 5; ++x) {
      EXPECT_EQ(area_.Picture()->Pixel(23 + x, 10), ToRgb32(nTop[x] == '#' ? clBlack : clWhite)) << x;
    }
  }
}

TEST_F(StructureDrawingTest, SvgCopyHasTheColoursAndTheLegend) {
  FigureLog figures(kPlotAreaWidth, kPlotAreaHeight);
  area_.AddObserver(figures);
  plotter_.UseStructure(RockSaltCell());
  Axes("30", "20", "10");
  const std::string svg = figures.ToSvg();
  EXPECT_NE(svg.find("fill=\"#AB5CF2\" stroke=\"#552E79\""), std::string::npos);  // a sodium of the cell
  EXPECT_NE(svg.find("fill=\"#1FF01F\""), std::string::npos);
  EXPECT_NE(svg.find(">Na</text>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"23\" y=\"17\" font-family=\"monospace\" font-size=\"10\" fill=\"#000000\">Na</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">Cl</text>"), std::string::npos);
}

// Under a caller's control word that unmasks the faults and rounds another
// way, a structure draws and fails exactly as under the command's own.
TEST_F(StructureDrawingTest, ForeignControlWordChangesNothing) {
  const auto run = [this](std::string_view scale) {
    std::vector<DrawCall> calls;
    std::string error;
    try {
      Axes("33.3", scale, "7");
      calls = recorder_.calls;
      Copies();
    } catch (const Error& e) {
      error = e.what();
    }
    calls.insert(calls.end(), recorder_.calls.begin(), recorder_.calls.end());
    return std::make_pair(calls.size(), error);
  };
  plotter_.UseStructure(RockSaltCell());
  for (const char* scale : {"17.7", "1e300"}) {
    const auto expected = run(scale);
    std::uint16_t own, foreign = 0x0E72;  // 53-bit, toward zero, faults unmasked
    asm volatile("fnstcw %0" : "=m"(own));
    asm volatile("fldcw %0" : : "m"(foreign));
    const auto got = run(scale);
    asm volatile("fldcw %0" : : "m"(own));
    EXPECT_EQ(got, expected) << scale;
  }
}

}  // namespace
}  // namespace crystal
