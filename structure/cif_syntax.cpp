/*
 * Turns CIF text into plain strings: gemmi parses the whole text into its own document, then each
 * block's strings are moved out of it into a map keyed by lower-case tag. Lookups fold the
 * requested tag the same way, so the two foldings must stay alike. Values keep their quotes, so
 * callers test for null and unquote them separately.
 */
#include "structure/cif_syntax.h"

#include <algorithm>
#include <cctype>
#include <gemmi/cif.hpp>
#include <utility>

namespace crystal::cif {
namespace {

std::string LowerCase(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A block's pairs and loops as items by tag, its values moved over.
Block Converted(gemmi::cif::Block& parsed) {
  Block block;
  block.name = std::move(parsed.name);
  std::size_t loops = 0;
  for (gemmi::cif::Item& item : parsed.items) {
    // Clamped before the cast, since a negative line number would wrap to a huge one.
    const auto line = static_cast<std::size_t>(std::max(item.line_number, 0));
    // Items that are neither pairs nor loops, such as save frames, are left out.
    if (item.type == gemmi::cif::ItemType::Pair) {
      block.items.emplace(LowerCase(item.pair[0]), Item{{std::move(item.pair[1])}, line, 0});
    } else if (item.type == gemmi::cif::ItemType::Loop) {
      ++loops;
      gemmi::cif::Loop& loop = item.loop;
      const std::size_t width = loop.width();
      for (std::size_t column = 0; column < width; ++column) {
        Item values{{}, line, loops};
        values.values.reserve(loop.length());
        // Loop values lie row by row: with three tags, column 1 takes values 1, 4, 7.
        for (std::size_t k = column; k < loop.values.size(); k += width)
          values.values.push_back(std::move(loop.values[k]));
        block.items.emplace(LowerCase(loop.tags[column]), std::move(values));
      }
    }
  }
  return block;
}

}  // namespace

const Item* Block::Find(std::string_view tag) const {
  const auto found = items.find(LowerCase(std::string(tag)));
  return found == items.end() ? nullptr : &found->second;
}

std::vector<Block> ParseBlocks(std::string_view text, const std::string& source) {
  gemmi::cif::Document document;
  try {
    tao::pegtl::memory_input<> input(text.data(), text.size(), source);
    gemmi::cif::parse_input(document, input);
  } catch (const tao::pegtl::parse_error& e) {
    const auto& positions = e.positions();
    throw SyntaxError{positions.empty() ? 0 : positions.front().line, std::string(e.message())};
  }
  std::vector<Block> blocks;
  blocks.reserve(document.blocks.size());
  for (gemmi::cif::Block& parsed : document.blocks) blocks.push_back(Converted(parsed));
  return blocks;
}

std::string Unquoted(const std::string& value) { return gemmi::cif::as_string(value); }

bool IsNull(const std::string& value) { return gemmi::cif::is_null(value); }

}  // namespace crystal::cif
