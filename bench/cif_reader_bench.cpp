// Reading a large CIF from memory: a P 1 cell of 42 875 sites (35 along each
// edge, near the most atoms a cell may hold), with the columns a structure
// determination writes, 2.4 MB (the counter MB); the figure is the text's
// bytes per second, parse, cell filling and Cartesian places together.
#include <benchmark/benchmark.h>

#include <string>

#include "structure/cif_reader.h"

namespace crystal {
namespace {

std::string LargeCif() {
  constexpr int kAlongEdge = 35;
  std::string text =
      "data_large\n_chemical_name_systematic 'a large cell'\n"
      "_cell_length_a 80.125(3)\n_cell_length_b 81.25(3)\n_cell_length_c 82.5(4)\n"
      "_cell_angle_alpha 89.5\n_cell_angle_beta 91.25\n_cell_angle_gamma 95\n"
      "_space_group_symop_operation_xyz 'x, y, z'\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n";
  const char* const elements[] = {"O", "Si", "Al", "Na"};
  int n = 0;
  for (int i = 0; i < kAlongEdge; ++i) {
    for (int j = 0; j < kAlongEdge; ++j) {
      for (int k = 0; k < kAlongEdge; ++k, ++n) {
        const auto coordinate = [](int step) { return std::to_string((step + 0.5) / kAlongEdge).substr(0, 7) + "(2)"; };
        const char* element = elements[n % 4];
        text += std::string(element) + std::to_string(n) + ' ' + element + ' ' + coordinate(i) + ' ' + coordinate(j) +
                ' ' + coordinate(k) + " 0.0123(4) 1\n";
      }
    }
  }
  return text;
}

void BM_ReadLargeCif(benchmark::State& state) {
  const std::string text = LargeCif();
  std::size_t atoms = 0;
  for (auto _ : state) {
    const Structure structure = ParseStructure(text, "large.cif");
    atoms = structure.atoms.size();
    benchmark::DoNotOptimize(atoms);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["atoms"] = static_cast<double>(atoms);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadLargeCif)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal
