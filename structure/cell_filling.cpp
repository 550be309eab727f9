#include "structure/cell_filling.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace crystal {
namespace {

using Coordinates = std::array<double, 3>;

// A coordinate in [0, 1), one within the tolerance of a face on that face:
// 0, whose image at 1 the filling adds. Values just below 1 (a wrapped -0.0001,
// or a subtraction that rounds up to 1) land there too.
double Wrapped(double f) {
  const double w = f - std::floor(f);
  return w < kMergeTolerance || w > 1 - kMergeTolerance ? 0 : w;
}

Coordinates WrappedAll(const Coordinates& f) { return {Wrapped(f[0]), Wrapped(f[1]), Wrapped(f[2])}; }

// R x + t. R's entries are -1, 0 and 1, so the identity keeps every
// coordinate to the last bit.
Coordinates Applied(const SymmetryOperation& op, const Coordinates& f) {
  Coordinates out{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& row = op.rotation[i];
    out[i] = row[0] * f[0] + row[1] * f[1] + row[2] * f[2] +
             static_cast<double>(op.translation[i]) / SymmetryOperation::kTranslationDenominator;
  }
  return out;
}

// The places taken so far, found by a grid of boxes twice the tolerance
// wide: every place closer than the tolerance in each coordinate lies in the
// box of the place sought or in its neighbour on the nearer side, so eight
// boxes are looked at.
class Places {
 public:
  struct Place {
    Coordinates fractional;
    std::size_t site;
  };

  // The place closer than the tolerance to `f`, if any.
  Place* Near(const Coordinates& f) {
    std::array<std::array<int, 2>, 3> boxes{};
    for (std::size_t d = 0; d < 3; ++d) {
      const int box = Box(f[d]);
      const bool lowerHalf = f[d] - box * kBoxWidth < kMergeTolerance;
      boxes[d] = {box, lowerHalf ? box - 1 : box + 1};
    }
    for (const int x : boxes[0]) {
      for (const int y : boxes[1]) {
        for (const int z : boxes[2]) {
          const auto found = grid_.find(Key(x, y, z));
          if (found == grid_.end()) continue;
          for (const std::size_t index : found->second) {
            if (Close(places_[index].fractional, f)) return &places_[index];
          }
        }
      }
    }
    return nullptr;
  }

  void Add(const Coordinates& f, std::size_t site) {
    grid_[Key(Box(f[0]), Box(f[1]), Box(f[2]))].push_back(places_.size());
    places_.push_back({f, site});
  }

  [[nodiscard]] const std::vector<Place>& All() const { return places_; }

 private:
  static constexpr double kBoxWidth = 2 * kMergeTolerance;

  static int Box(double w) { return static_cast<int>(w / kBoxWidth); }

  // Boxes from -1 up, each coordinate's in 16 bits.
  static std::uint64_t Key(int x, int y, int z) {
    const auto bits = [](int box) { return static_cast<std::uint64_t>(box + 1) & 0xFFFF; };
    return bits(x) << 32 | bits(y) << 16 | bits(z);
  }

  static bool Close(const Coordinates& a, const Coordinates& b) {
    for (std::size_t d = 0; d < 3; ++d) {
      if (std::fabs(a[d] - b[d]) >= kMergeTolerance) return false;
    }
    return true;
  }

  std::vector<Place> places_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid_;
};

// How many images a place has: one, doubled by each coordinate on a face.
std::size_t ImageCount(const Coordinates& f) {
  std::size_t count = 1;
  for (const double c : f) count *= c == 0 ? 2 : 1;
  return count;
}

}  // namespace

std::optional<std::vector<StructureAtom>> FillCell(const std::vector<AtomSite>& sites,
                                                   const std::vector<SymmetryOperation>& operations,
                                                   std::size_t maxAtoms) {
  Places places;
  for (std::size_t s = 0; s < sites.size(); ++s) {
    // The operations map the lattice onto itself, so the site may be wrapped
    // first, which keeps every image's arithmetic within small numbers.
    const Vector3& given = sites[s].fractional;
    const Coordinates site = WrappedAll({given.x, given.y, given.z});
    for (const SymmetryOperation& op : operations) {
      const Coordinates image = WrappedAll(Applied(op, site));
      if (Places::Place* taken = places.Near(image)) {
        if (sites[s].occupancy > sites[taken->site].occupancy) taken->site = s;
      } else {
        if (places.All().size() == maxAtoms) return std::nullopt;
        places.Add(image, s);
      }
    }
  }

  std::size_t atomCount = 0;
  for (const Places::Place& place : places.All()) atomCount += ImageCount(place.fractional);
  if (atomCount > maxAtoms) return std::nullopt;

  std::vector<StructureAtom> atoms;
  atoms.reserve(atomCount);
  for (const Places::Place& place : places.All()) {
    const AtomSite& site = sites[place.site];
    const Coordinates& f = place.fractional;
    // The images in the order of the bits of `shift`: along a, then b, then c.
    for (unsigned shift = 0; shift < 8; ++shift) {
      Coordinates image = f;
      bool onFaces = true;
      for (std::size_t d = 0; d < 3; ++d) {
        if ((shift >> d & 1U) == 0) continue;
        onFaces = onFaces && f[d] == 0;
        image[d] = 1;
      }
      if (!onFaces) continue;
      atoms.push_back({site.element, site.atomicNumber, site.label, {image[0], image[1], image[2]}, {}});
    }
  }
  return atoms;
}

}  // namespace crystal
