// A CIF's data blocks as gemmi parses them, handed over as plain values:
// each tag's values with the line where its item begins. This is the one
// part of the reader that includes gemmi's document header, and it is
// compiled as C++17 (structure/CMakeLists.txt): in C++20 that header's
// blocks hold a vector of a type not yet complete, which Clang refuses. So
// this header, too, needs nothing newer than C++17.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crystal::cif {

// One tag's values: a pair's single value or a loop's column, each as the
// file writes it, quotes and all.
struct Item {
  std::vector<std::string> values;
  std::size_t line = 0;  // of the tag of a pair, of the "loop_" of a loop
  std::size_t loop = 0;  // the loop it belongs to, counted from 1 in its block; 0 for a pair
};

struct Block {
  std::string name;  // without "data_"
  // By tag in lower case, as CIF's tags ignore case; of a tag given twice,
  // the first.
  std::map<std::string, Item, std::less<>> items;

  // The item of `tag` in any case, or nullptr.
  [[nodiscard]] const Item* Find(std::string_view tag) const;
};

// A syntax error: where gemmi found it and gemmi's own words for it.
struct SyntaxError {
  std::size_t line = 0;  // 0 when unknown
  std::string message;
};

// The data blocks of a CIF's text, in the file's order; raises SyntaxError.
// `source` names the text in gemmi's own messages.
[[nodiscard]] std::vector<Block> ParseBlocks(std::string_view text, const std::string& source);

// A value as text: without its quotes or a text field's semicolons; empty
// for a null ("?" or ".").
[[nodiscard]] std::string Unquoted(const std::string& value);

// Whether a value is null: "?" (unknown) or "." (not applicable), unquoted.
[[nodiscard]] bool IsNull(const std::string& value);

}  // namespace crystal::cif
