#include "structure/cif_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <gemmi/elem.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>
#include <initializer_list>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/file_host.h"
#include "core/utf8.h"
#include "structure/cell_filling.h"
#include "structure/cif_syntax.h"

namespace crystal {
namespace {

static_assert(SymmetryOperation::kTranslationDenominator == gemmi::Op::DEN);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// CIF's white space: what gemmi's grammar takes between words.
constexpr bool IsCifBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ---------------------------------------------------------------------------
// Messages

// How a value of the file shows in a message: quoted, its white space
// collapsed, a long one cut after a few words (at a character's start).
std::string Quoted(std::string_view value) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  bool blank = false;
  for (const char c : value) {
    if (IsCifBlank(c)) {
      blank = !shown.empty();
      continue;
    }
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter && shown.size() >= kShown) {
      shown += "…";
      break;
    }
    if (blank) shown += ' ';
    blank = false;
    shown += c;
  }
  return "«" + shown + "»";
}

// Raises the reader's error: the file, the line where the fault was found if
// it is known, and what is wrong.
[[noreturn]] void Fail(std::string_view fileName, std::optional<std::size_t> line, std::string_view reason) {
  std::string message = "Не удалось прочитать структуру из файла «";
  message += fileName;
  message += "»";
  if (line) message += ", строка " + std::to_string(*line);
  message += ": ";
  message += reason;
  throw StructureError(std::move(message));
}

// ---------------------------------------------------------------------------
// The bytes

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates
// and codes beyond U+10FFFF included), or npos.
std::size_t FirstNonUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (i + 1 >= text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

std::size_t LineAt(std::string_view text, std::size_t offset) {
  return 1 +
         static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

void CheckBytes(std::string_view text, std::string_view fileName) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    Fail(fileName, LineAt(text, nul), "в тексте нулевой байт (NUL), так что это не текстовый файл");
  }
  if (const std::size_t bad = FirstNonUtf8(text); bad != std::string_view::npos) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(text[bad]);
    Fail(fileName, LineAt(text, bad),
         std::string("байт 0x") + kHex[value >> 4] + kHex[value & 15] + " не входит в текст UTF-8");
  }
}

// ---------------------------------------------------------------------------
// The document

// gemmi's syntax errors, as the user reads them.
std::string_view SyntaxReason(std::string_view gemmiMessage) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kReasons{{
      {"unterminated 'string'", "строка в кавычках ' не закрыта до конца строки"},
      {"unterminated \"string\"", "строка в кавычках \" не закрыта до конца строки"},
      {"unterminated text field", "текстовое поле, начатое «;» в начале строки, не закрыто"},
      {"unnamed save_ frame", "у фрейма save_ нет имени"},
      {"expected block header (data_)", "здесь ожидался заголовок блока data_"},
      {"Wrong number of values in the loop", "в таблице loop_ число значений не кратно числу её тегов"},
  }};
  for (const auto& [english, russian] : kReasons) {
    if (gemmiMessage == english) return russian;
  }
  return "синтаксическая ошибка CIF";
}

std::vector<cif::Block> ParseDocument(std::string_view text, const std::string& fileName) {
  try {
    return cif::ParseBlocks(text, fileName);
  } catch (const cif::SyntaxError& e) {
    Fail(fileName, e.line > 0 ? std::optional(e.line) : std::nullopt, SyntaxReason(e.message));
  }
}

// Runs of white space as one space, none at the ends.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (IsCifBlank(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The element a site's type symbol or label names: its first letter, with
// the second when that is lower case and the two name an element.
std::optional<gemmi::Element> ElementOf(std::string_view symbol) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (symbol.empty() || !isLetter(symbol[0])) return std::nullopt;
  gemmi::El found = gemmi::El::X;
  if (symbol.size() > 1 && symbol[1] >= 'a' && symbol[1] <= 'z') {
    found = gemmi::find_element(std::string(symbol.substr(0, 2)).c_str());
  }
  if (found == gemmi::El::X) found = gemmi::find_element(std::string(symbol.substr(0, 1)).c_str());
  if (found == gemmi::El::X) return std::nullopt;
  return gemmi::Element(found == gemmi::El::D ? gemmi::El::H : found);
}

// The operation as the cell filling takes it, if it is one a space group can
// hold: a rotation of whole numbers with determinant ±1 that some power up
// to the sixth turns into the identity.
std::optional<SymmetryOperation> Crystallographic(const gemmi::Op& op) {
  constexpr int kDen = gemmi::Op::DEN;
  SymmetryOperation out;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const int entry = op.rot[i][j];
      if (entry != -kDen && entry != 0 && entry != kDen) return std::nullopt;
      out.rotation[i][j] = entry / kDen;
    }
    out.translation[i] = (op.tran[i] % kDen + kDen) % kDen;
  }
  using Matrix = std::array<std::array<int, 3>, 3>;
  const auto product = [](const Matrix& a, const Matrix& b) {
    Matrix p{};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
      }
    }
    return p;
  };
  const Matrix identity = IdentityOperation().rotation;
  Matrix power = out.rotation;
  for (int order = 1; order <= 6; ++order) {
    if (power == identity) return out;
    power = product(power, out.rotation);
  }
  return std::nullopt;
}

// The Hermann-Mauguin symbol of gemmi's tabulated setting whose operations
// are these, if any.
std::string TabulatedName(const std::vector<SymmetryOperation>& operations) {
  std::vector<gemmi::Op> ops;
  for (const SymmetryOperation& op : operations) {
    gemmi::Op g{};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) g.rot[i][j] = op.rotation[i][j] * gemmi::Op::DEN;
      g.tran[i] = op.translation[i];
    }
    ops.push_back(g);
  }
  const gemmi::SpaceGroup* group = gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops));
  return group ? group->hm : "";
}

// A space-group symbol as symbols are compared: lower case, its blanks (and
// the underscores that stand for them) collapsed.
std::string SymbolKey(std::string_view symbol) {
  std::string spaced(symbol);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  std::string key = Collapsed(spaced);
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return key;
}

const gemmi::SpaceGroup* GroupByHall(std::string_view hall) {
  const std::string key = SymbolKey(hall);
  for (const gemmi::SpaceGroup& group : gemmi::spacegroup_tables::main) {
    if (SymbolKey(group.hall) == key) return &group;
  }
  return nullptr;
}

// A Hermann-Mauguin symbol's setting: the file's coordinate system code, a
// ":code" of the symbol itself, or a final qualifier "S" or "Z" (origin
// choice 1 or 2), "H" or "R" (hexagonal or rhombohedral axes).
const gemmi::SpaceGroup* GroupByName(std::string name, const std::string& systemCode, const CellParameters& cell) {
  name = Collapsed(name);
  const auto find = [&](const std::string& symbol) {
    return gemmi::find_spacegroup_by_name(symbol, cell.alpha, cell.gamma);
  };
  if (!systemCode.empty() && name.find(':') == std::string::npos) {
    if (const gemmi::SpaceGroup* group = find(name + ":" + systemCode)) return group;
  }
  if (const gemmi::SpaceGroup* group = find(name)) return group;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kQualifiers{
      {{" S", ":1"}, {" Z", ":2"}, {" H", ":H"}, {" R", ":R"}}};
  for (const auto& [qualifier, code] : kQualifiers) {
    if (name.ends_with(qualifier)) return find(name.substr(0, name.size() - qualifier.size()) + std::string(code));
  }
  return nullptr;
}

std::vector<SymmetryOperation> OperationsOf(const gemmi::SpaceGroup& group) {
  std::vector<SymmetryOperation> operations;
  for (const gemmi::Op& op : group.operations()) {
    if (const std::optional<SymmetryOperation> converted = Crystallographic(op)) operations.push_back(*converted);
  }
  return operations;
}

struct Symmetry {
  std::vector<SymmetryOperation> operations;
  std::string name;
};

// The most operations a space group has (F m -3 m's, with its centring).
constexpr std::size_t kMaxOperations = 192;

// A value of the block with the line of its item.
struct Located {
  std::string raw;  // as the file writes it, quotes and all
  std::size_t line = 0;
  std::string tag;
};

// The values of the one data block the structure comes from, with the
// line of each for the messages.
class BlockReader {
 public:
  BlockReader(const cif::Block& block, std::string_view fileName) : block_(block), fileName_(fileName) {}

  [[noreturn]] void Fail(std::optional<std::size_t> line, std::string_view reason) const {
    crystal::Fail(fileName_, line, reason);
  }

  // The first value of the first of `tags` the block holds.
  std::optional<Located> Find(std::initializer_list<const char*> tags) const {
    for (const char* tag : tags) {
      const cif::Item* item = block_.Find(tag);
      if (item != nullptr && !item->values.empty()) return Located{item->values.front(), item->line, tag};
    }
    return std::nullopt;
  }

  // The text of the first of `tags` the block holds that is not null ("?" or
  // "."), its white space collapsed; empty if none.
  std::string Text(std::initializer_list<const char*> tags) const {
    for (const char* tag : tags) {
      const std::optional<Located> value = Find({tag});
      if (value && !cif::IsNull(value->raw)) {
        std::string text = Collapsed(cif::Unquoted(value->raw));
        if (!text.empty()) return text;
      }
    }
    return {};
  }

  double Number(const Located& value) const { return Number(value.raw, value.tag, value.line); }

  double Number(const std::string& raw, std::string_view what, std::size_t line) const {
    const double number = gemmi::cif::as_number(cif::Unquoted(raw));
    if (!std::isfinite(number)) Fail(line, std::string(what) + " " + Quoted(cif::Unquoted(raw)) + " — не число");
    return number;
  }

  CellParameters Cell() const {
    struct Parameter {
      double* value;
      const char* tag;
      const char* dottedTag;
    };
    CellParameters cell;
    const std::array<Parameter, 3> lengths{{
        {&cell.a, "_cell_length_a", "_cell.length_a"},
        {&cell.b, "_cell_length_b", "_cell.length_b"},
        {&cell.c, "_cell_length_c", "_cell.length_c"},
    }};
    for (const Parameter& length : lengths) {
      const std::optional<Located> value = Find({length.tag, length.dottedTag});
      if (!value || cif::IsNull(value->raw)) {
        Fail(std::nullopt, "в блоке data_" + block_.name + " нет ячейки: не заданы _cell_length_a, _b и _c");
      }
      *length.value = Number(*value);
      if (!(*length.value >= 0.01 && *length.value <= 100'000)) {
        Fail(value->line,
             value->tag + " " + Quoted(cif::Unquoted(value->raw)) + " — ребро ячейки должно быть от 0.01 до 100000 Å");
      }
    }
    const std::array<Parameter, 3> angles{{
        {&cell.alpha, "_cell_angle_alpha", "_cell.angle_alpha"},
        {&cell.beta, "_cell_angle_beta", "_cell.angle_beta"},
        {&cell.gamma, "_cell_angle_gamma", "_cell.angle_gamma"},
    }};
    std::size_t anglesLine = 0;
    for (const Parameter& angle : angles) {
      const std::optional<Located> value = Find({angle.tag, angle.dottedTag});
      if (!value || cif::IsNull(value->raw)) continue;
      *angle.value = Number(*value);
      anglesLine = value->line;
      if (!(*angle.value > 0 && *angle.value < 180)) {
        Fail(value->line, value->tag + " " + Quoted(cif::Unquoted(value->raw)) +
                              " — угол ячейки должен быть больше 0° и меньше 180°");
      }
    }
    // The square of the cell's volume over that of a, b and c's product.
    const auto cosine = [](double degrees) { return degrees == 90 ? 0.0 : std::cos(degrees * std::numbers::pi / 180); };
    const double ca = cosine(cell.alpha), cb = cosine(cell.beta), cg = cosine(cell.gamma);
    if (!(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg > 1e-6)) {
      Fail(anglesLine > 0 ? std::optional(anglesLine) : std::nullopt,
           "углы ячейки не образуют ячейку: каждый должен быть меньше суммы двух других, а их сумма — меньше 360°");
    }
    return cell;
  }

  Symmetry SpaceGroup(const CellParameters& cell) const {
    if (const std::optional<Located> first =
            Find({"_space_group_symop_operation_xyz", "_space_group_symop.operation_xyz", "_symmetry_equiv_pos_as_xyz",
                  "_symmetry_equiv.pos_as_xyz"})) {
      Symmetry symmetry{ListedOperations(*first), {}};
      symmetry.name = TabulatedName(symmetry.operations);
      if (symmetry.name.empty()) symmetry.name = HermannMauguinText();
      return symmetry;
    }
    if (const std::optional<Located> hall =
            Find({"_space_group_name_Hall", "_space_group.name_Hall", "_symmetry_space_group_name_Hall"});
        hall && !cif::IsNull(hall->raw)) {
      const gemmi::SpaceGroup* group = GroupByHall(cif::Unquoted(hall->raw));
      if (!group)
        Fail(hall->line, "неизвестная пространственная группа: символ Холла " + Quoted(cif::Unquoted(hall->raw)));
      return {OperationsOf(*group), group->hm};
    }
    if (const std::optional<Located> name = Find({"_space_group_name_H-M_alt", "_space_group.name_H-M_alt",
                                                  "_symmetry_space_group_name_H-M", "_space_group_name_H-M_ref"});
        name && !cif::IsNull(name->raw)) {
      const std::string code =
          Text({"_space_group_IT_coordinate_system_code", "_space_group.IT_coordinate_system_code"});
      const gemmi::SpaceGroup* group = GroupByName(cif::Unquoted(name->raw), code, cell);
      if (!group) Fail(name->line, "неизвестная пространственная группа " + Quoted(cif::Unquoted(name->raw)));
      return {OperationsOf(*group), group->hm};
    }
    if (const std::optional<Located> number =
            Find({"_space_group_IT_number", "_space_group.IT_number", "_symmetry_Int_Tables_number"});
        number && !cif::IsNull(number->raw)) {
      const double n = Number(*number);
      if (!(n >= 1 && n <= 230 && n == std::floor(n))) {
        Fail(number->line, "неизвестная пространственная группа: номер " + Quoted(cif::Unquoted(number->raw)));
      }
      const gemmi::SpaceGroup& group = gemmi::get_spacegroup_reference_setting(static_cast<int>(n));
      return {OperationsOf(group), group.hm};
    }
    return {{IdentityOperation()}, "P 1"};
  }

  std::vector<AtomSite> Sites() const {
    const std::optional<SiteColumns> columns = SiteColumnsOf(block_);
    const std::size_t line = columns->x->line;
    if (columns->count > kMaxCellAtoms) TooManyAtoms();
    const auto text = [](const cif::Item* column, std::size_t row) {
      return column != nullptr && !cif::IsNull(column->values[row]) ? cif::Unquoted(column->values[row])
                                                                    : std::string();
    };
    std::vector<AtomSite> sites;
    sites.reserve(columns->count);
    for (std::size_t row = 0; row < columns->count; ++row) {
      AtomSite site;
      site.label = text(columns->label, row);
      std::string type = text(columns->type, row);
      if (type.empty()) type = site.label;
      const std::string named = site.label.empty() ? "№" + std::to_string(row + 1) : Quoted(site.label);
      const std::optional<gemmi::Element> element = ElementOf(type);
      if (!element) Fail(line, "у атома " + named + " не распознан элемент " + Quoted(type));
      site.element = element->name();
      site.atomicNumber = element->atomic_number();
      const std::string what = "координата атома " + named;
      site.fractional = {Number(columns->x->values[row], what, line), Number(columns->y->values[row], what, line),
                         Number(columns->z->values[row], what, line)};
      const std::string occupancy = text(columns->occupancy, row);
      if (!occupancy.empty()) site.occupancy = gemmi::cif::as_number(occupancy, 1.0);
      sites.push_back(std::move(site));
    }
    return sites;
  }

  [[noreturn]] void TooManyAtoms() const {
    Fail(std::nullopt, "в ячейке больше " + std::to_string(kMaxCellAtoms) + " атомов, столько нарисовать нельзя");
  }

  // The columns of the atom sites: the fractional coordinates, in one loop
  // (or as pairs, for a single site), and those of the label, the type
  // symbol and the occupancy where that loop holds them.
  struct SiteColumns {
    const cif::Item *x, *y, *z;
    const cif::Item *label, *type, *occupancy;
    std::size_t count;
  };

  // In the older dictionary's tags or the newer one's.
  static std::optional<SiteColumns> SiteColumnsOf(const cif::Block& block) {
    for (const std::string_view prefix : {"_atom_site_", "_atom_site."}) {
      const auto column = [&](std::string_view name) { return block.Find(std::string(prefix) + std::string(name)); };
      const cif::Item* x = column("fract_x");
      const cif::Item* y = column("fract_y");
      const cif::Item* z = column("fract_z");
      const auto sameLoop = [&](const cif::Item* item) {
        return item != nullptr && item->loop == x->loop && item->values.size() == x->values.size();
      };
      if (x == nullptr || !sameLoop(y) || !sameLoop(z)) continue;
      const auto optional = [&](std::string_view name) {
        const cif::Item* item = column(name);
        return sameLoop(item) ? item : nullptr;
      };
      return SiteColumns{x, y, z, optional("label"), optional("type_symbol"), optional("occupancy"), x->values.size()};
    }
    return std::nullopt;
  }

 private:
  std::string HermannMauguinText() const {
    return Text({"_space_group_name_H-M_alt", "_space_group.name_H-M_alt", "_symmetry_space_group_name_H-M"});
  }

  // The operations the file lists, the identity first whether listed or not,
  // each once.
  std::vector<SymmetryOperation> ListedOperations(const Located& first) const {
    std::vector<SymmetryOperation> operations{IdentityOperation()};
    for (const std::string& raw : block_.Find(first.tag)->values) {
      const std::string text = cif::Unquoted(raw);
      const std::optional<SymmetryOperation> op = Operation(text);
      if (!op) Fail(first.line, "операция симметрии " + Quoted(text) + " не читается");
      if (std::find(operations.begin(), operations.end(), *op) != operations.end()) continue;
      if (operations.size() == kMaxOperations) {
        Fail(first.line, "операций симметрии больше " + std::to_string(kMaxOperations) +
                             ", столько не бывает ни в одной пространственной группе");
      }
      operations.push_back(*op);
    }
    return operations;
  }

  // An operation written as "-x+1/2, y, z": a short text whose numbers are
  // small (gemmi reads them as int), which gemmi reads as a triplet.
  static std::optional<SymmetryOperation> Operation(const std::string& text) {
    constexpr std::size_t kLongest = 100;
    constexpr std::size_t kLongestNumber = 3;
    if (text.size() > kLongest) return std::nullopt;
    std::size_t digits = 0;
    for (const char c : text) {
      digits = c >= '0' && c <= '9' ? digits + 1 : 0;
      if (digits > kLongestNumber) return std::nullopt;
    }
    try {
      return Crystallographic(gemmi::parse_triplet(text));
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }

  const cif::Block& block_;
  std::string_view fileName_;
};

// The cell's atoms counted, each share of an atom on a face, edge or corner
// as a whole would count it: in Hill's order (carbon, hydrogen, then the
// alphabet; without carbon the alphabet alone), reduced to the smallest
// whole numbers.
std::string CountedFormula(const std::vector<StructureAtom>& atoms) {
  // In eighths: an atom at a corner is one of eight images of one atom.
  std::map<std::string, long long> eighths;
  for (const StructureAtom& atom : atoms) {
    long long share = 8;
    for (const double c : {atom.fractional.x, atom.fractional.y, atom.fractional.z}) share /= c == 0 || c == 1 ? 2 : 1;
    eighths[atom.element] += share;
  }
  long long divisor = 0;
  for (const auto& [element, count] : eighths) divisor = std::gcd(divisor, count);
  std::vector<std::string> order;
  const bool hasCarbon = eighths.contains("C");
  if (hasCarbon) order = {"C", "H"};
  for (const auto& [element, count] : eighths) {
    if (!hasCarbon || (element != "C" && element != "H")) order.push_back(element);
  }
  std::string formula;
  for (const std::string& element : order) {
    const auto found = eighths.find(element);
    if (found == eighths.end()) continue;
    if (!formula.empty()) formula += ' ';
    formula += element;
    if (found->second != divisor) formula += std::to_string(found->second / divisor);
  }
  return formula;
}

// The last part of a path given as UTF-8, by the system's own separators.
std::string FileNameOf(std::string_view path) { return Utf8(PathFromUtf8(path).filename()); }

// Why the host could not open or read the file.
std::string HostReason(int code) {
  switch (code) {
    case kFileNotFound: return "такого файла нет";
    case kPathNotFound: return "такой папки нет";
    case kTooManyOpenFiles: return "открыто слишком много файлов";
    case kAccessDenied: return "нет права его читать, или это не обычный файл, а папка, канал или устройство";
    default: return "ошибка ввода-вывода " + std::to_string(code);
  }
}

[[noreturn]] void TooLarge(std::string_view fileName, std::uintmax_t byteLimit) {
  Fail(fileName, std::nullopt,
       "файл больше " + std::to_string(byteLimit >> 20) + " МиБ, такой CIF программа не читает");
}

// The file's bytes, read whole; the file is closed on every path.
std::string ReadWhole(const std::filesystem::path& path, FileHost& host, std::uintmax_t byteLimit,
                      std::string_view fileName) {
  FileHost::Handle file{};
  if (const int code = host.Open(path, file); code != 0) Fail(fileName, std::nullopt, HostReason(code));
  std::string text;
  int failure = 0;
  try {
    std::error_code unknown;
    if (const std::uintmax_t size = std::filesystem::file_size(path, unknown); !unknown && size > byteLimit) {
      TooLarge(fileName, byteLimit);
    }
    std::vector<unsigned char> block(std::size_t{1} << 16);
    for (std::size_t count = 1; count > 0 && failure == 0;) {
      count = 0;
      failure = host.Read(file, block, count);
      if (text.size() + count > byteLimit) TooLarge(fileName, byteLimit);
      text.append(reinterpret_cast<const char*>(block.data()), count);
    }
  } catch (...) {
    static_cast<void>(host.Close(file));
    throw;
  }
  if (const int code = host.Close(file); failure == 0) failure = code;
  if (failure != 0) Fail(fileName, std::nullopt, HostReason(failure));
  return text;
}

}  // namespace

bool LooksLikeCif(std::string_view head) noexcept {
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  constexpr std::string_view kData = "data_";
  std::size_t i = 0;
  while (i < head.size()) {
    if (IsCifBlank(head[i])) {
      ++i;
    } else if (head[i] == '#') {
      i = head.find('\n', i);
      if (i == std::string_view::npos) return false;
    } else {
      const std::string_view word = head.substr(i, kData.size());
      return word.size() == kData.size() && std::equal(word.begin(), word.end(), kData.begin(), [](char c, char d) {
               return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == d;
             });
    }
  }
  return false;
}

Structure ParseStructure(std::string_view text, std::string_view fileName) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  CheckBytes(text, fileName);
  if (!LooksLikeCif(text)) Fail(fileName, std::nullopt, "это не файл CIF: он не начинается с блока data_");
  const std::vector<cif::Block> blocks = ParseDocument(text, std::string(fileName));

  const auto withSites = std::find_if(blocks.begin(), blocks.end(), [](const cif::Block& block) {
    const auto columns = BlockReader::SiteColumnsOf(block);
    return columns && columns->count > 0;
  });
  if (withSites == blocks.end()) {
    Fail(fileName, std::nullopt, "ни в одном блоке нет атомов с дробными координатами (_atom_site_fract_x, _y, _z)");
  }
  const BlockReader block(*withSites, fileName);

  Structure structure;
  structure.blockName = withSites->name;
  structure.blockNumber = static_cast<std::size_t>(withSites - blocks.begin()) + 1;
  structure.blockCount = blocks.size();
  structure.cell = block.Cell();
  Symmetry symmetry = block.SpaceGroup(structure.cell);
  structure.spaceGroup = std::move(symmetry.name);

  std::optional<std::vector<StructureAtom>> atoms = FillCell(block.Sites(), symmetry.operations, kMaxCellAtoms);
  if (!atoms) block.TooManyAtoms();
  structure.atoms = std::move(*atoms);

  const CellParameters& c = structure.cell;
  const gemmi::UnitCell cell(c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
  for (std::size_t k = 0; k < 3; ++k) {
    structure.edges[k] = {cell.orth.mat[0][k], cell.orth.mat[1][k], cell.orth.mat[2][k]};
  }
  const auto& [ea, eb, ec] = structure.edges;
  for (StructureAtom& atom : structure.atoms) {
    const Vector3& f = atom.fractional;
    atom.cartesian = {ea.x * f.x + eb.x * f.y + ec.x * f.z, ea.y * f.x + eb.y * f.y + ec.y * f.z,
                      ea.z * f.x + eb.z * f.y + ec.z * f.z};
  }

  structure.name = block.Text({"_chemical_name_common", "_chemical.name_common", "_chemical_name_mineral",
                               "_chemical.name_mineral", "_chemical_name_systematic", "_chemical.name_systematic"});
  if (structure.name.empty()) structure.name = FileNameOf(fileName);
  structure.formula = block.Text({"_chemical_formula_sum", "_chemical_formula.sum"});
  if (structure.formula.empty()) structure.formula = CountedFormula(structure.atoms);
  return structure;
}

Structure ReadStructure(const std::filesystem::path& path) {
  return ReadStructure(path, AnyNameFileHost(), kMaxCifBytes);
}

Structure ReadStructure(const std::filesystem::path& path, FileHost& host, std::uintmax_t byteLimit) {
  const std::string fileName = Utf8(path);
  return ParseStructure(ReadWhole(path, host, byteLimit, fileName), fileName);
}

}  // namespace crystal
