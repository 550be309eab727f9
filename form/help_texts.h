// The texts of the Help menu, the about box and the manual, in Russian, as
// structured UTF-8 that each front-end shows in its own way: the Qt window
// as rich text (ToHtml), the Windows window's manual in a rich-text control
// (ToRtf), its about box as plain text (ToPlainText). The structure is a few line forms:
//
//   # Title             the text's title        ## Section   a section heading
//   - item              an item of a list       | a | b |    a table row, the first of a table its header
//       text            four spaces: a preformatted line, kept as it stands
//   anything else       a paragraph's line; a blank line ends the paragraph
//
// Within a paragraph, list item or cell, **text** is bold. A {name} is a
// placeholder, replaced by its value (escaped for HTML) in one pass, so that
// a value is never read as structure or as another placeholder. {program}
// (the historical name and version that begin the window caption) and
// {version} (the program's) need no value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/form.h"

namespace crystal::form {

inline constexpr std::string_view kAboutTitle = "О программе";
inline constexpr std::string_view kManualTitle = "Руководство";
// The manual window's client area: some seventy characters of the system's
// text font wide, most of a small screen high.
inline constexpr Size kManualClientSize{620, 560};

// {file}: the coordinate file in use. The program's name, Crystal, and
// version, what it draws, that the caption keeps its historical name, and
// where it reads its file.
[[nodiscard]] std::string_view AboutText() noexcept;

// {file} as for AboutText; {decimal}: the user's decimal symbol.
// First the program's name and where its file goes, or how to open another;
// then the parameters and their units, the decimal symbol, the coordinate
// file with an example, the buttons and the error messages.
[[nodiscard]] std::string_view ManualText() noexcept;

// What `crystal --help` prints, in English as --version does, on every
// system: the command line's forms and what each does, with the program's
// own coordinate file `coordinateFile` (UTF-8), lines ending in "\n".
[[nodiscard]] std::string CommandLineUsage(std::string_view coordinateFile);

using Values = std::vector<std::pair<std::string_view, std::string>>;

[[nodiscard]] std::string ToHtml(std::string_view text, const Values& values);

// Lines ending in "\n": headings and paragraphs as one line each with a blank
// line after, list items after "• ", a table row's cells joined by " — ".
[[nodiscard]] std::string ToPlainText(std::string_view text, const Values& values);

// A whole RTF document in `fontFace`, ASCII only (every other character as
// \uN?): the title and section headings larger and bold, paragraphs and
// lists within a margin, tables with ruled cells and a bold header row that
// span the manual window's width, preformatted lines in a fixed-pitch font.
[[nodiscard]] std::string ToRtf(std::string_view text, const Values& values, std::string_view fontFace);

}  // namespace crystal::form
