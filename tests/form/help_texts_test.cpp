#include "form/help_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crystal_version.h"

namespace crystal::form {
namespace {

// Every line form once.
constexpr std::string_view kSample = R"(# Title

A paragraph **with bold**
on two lines, {file}. \
After a break.

- first
- second **bold**

| Head | Second |
| a<b | c & d |

    0 0 0
    1 2 3
## Section
)";

TEST(HelpTexts, HtmlHasEveryLineForm) {
  EXPECT_EQ(ToHtml(kSample, {{"file", "c:\\solidstate.txt"}}),
            "<h2>Title</h2>\n"
            "<p>A paragraph <b>with bold</b> on two lines, c:\\solidstate.txt.<br>After a break.</p>\n"
            "<ul>\n<li>first</li>\n<li>second <b>bold</b></li>\n</ul>\n"
            "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">\n"
            "<tr><th align=\"left\">Head</th><th align=\"left\">Second</th></tr>\n"
            "<tr><td>a&lt;b</td><td>c &amp; d</td></tr>\n"
            "</table>\n"
            "<pre>0 0 0\n1 2 3</pre>\n"
            "<h3>Section</h3>\n");
}

TEST(HelpTexts, PlainTextHasEveryLineForm) {
  EXPECT_EQ(ToPlainText(kSample, {{"file", "c:\\solidstate.txt"}}),
            "Title\n\n"
            "A paragraph with bold on two lines, c:\\solidstate.txt.\nAfter a break.\n\n"
            "• first\n• second bold\n\n"
            "Head — Second\na<b — c & d\n\n"
            "    0 0 0\n    1 2 3\n\n"
            "Section\n\n");
}

TEST(HelpTexts, RtfHasEveryLineForm) {
  const std::string rtf = ToRtf(kSample, {{"file", "c:\\solidstate.txt"}}, "Tahoma");
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Tahoma;}"));
  EXPECT_TRUE(rtf.ends_with("}"));
  for (const std::string_view part : {
           "\\b\\fs32 Title\\b0\\par\n",
           "\\fs20 A paragraph \\b with bold\\b0  on two lines, c:\\\\solidstate.txt.\\line After a break.\\par\n",
           "\\bullet\\tab first\\par\n",
           "\\bullet\\tab second \\b bold\\b0 \\par\n",
           "\\pard\\intbl\\f0\\fs20 \\b Head\\b0 \\cell\n",
           "\\pard\\intbl\\f0\\fs20 a<b\\cell\n",
           "\\f1\\fs20 0 0 0\\line 1 2 3\\par\n",
           "\\b\\fs26 Section\\b0\\par\n",
       }) {
    EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
  }
  // The second column ends at the table's
  // right edge; the heading after the fixed-pitch lines is in the text font.
  EXPECT_NE(rtf.find("\\brdrw10\\cellx8760\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\f0\\b\\fs26 Section"), std::string::npos) << rtf;
}

// The right edges of a table's columns, in twips.
std::vector<int> CellEdges(const std::string& rtf) {
  std::vector<int> edges;
  for (auto at = rtf.find("\\cellx"); at != std::string::npos && edges.size() < 3; at = rtf.find("\\cellx", at + 1)) {
    edges.push_back(std::stoi(rtf.substr(at + 6)));
  }
  return edges;
}

// A column is at least as wide as its longest word, counted in characters,
// not bytes, and the columns share the rest by their longest texts; the
// last ends at the table's right edge.
TEST(HelpTexts, RtfColumnsKeepTheirWordsWhole) {
  std::string longText;
  for (int i = 0; i < 100; ++i) longText += "bb ";
  const std::vector<int> edges =
      CellEdges(ToRtf("| Сообщение | Что оно значит | x |\n| a | " + longText + "| y |\n", {}, "Tahoma"));
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_GE(edges[0] - 240, 9 * 120);
  EXPECT_LT(edges[0] - 240, 2 * 9 * 120);  // not by its bytes
  EXPECT_GT(edges[1] - edges[0], 3 * (edges[0] - 240));
  EXPECT_EQ(edges[2], 8760);
}

// RTF is ASCII: braces and backslashes escaped, Cyrillic and characters
// beyond the 16-bit range as signed UTF-16 units, so that the braces stay
// balanced whatever a value holds.
TEST(HelpTexts, RtfEscapesSpecialCharactersAndEveryNonAsciiOne) {
  const std::string rtf = ToRtf("Я {file}", {{"file", "{a}\\б😀"}}, "Шрифт");
  EXPECT_NE(rtf.find("\\f0\\fswiss \\u1064?\\u1088?\\u1080?\\u1092?\\u1090?;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\u1071? \\{a\\}\\\\\\u1073?\\u-10179?\\u-8704?\\par"), std::string::npos) << rtf;
  EXPECT_TRUE(std::ranges::all_of(rtf, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\')
      ++i;  // an escaped character, or a control word's first letter
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}')
      --depth;
    ASSERT_GE(depth, 0) << rtf.substr(0, i);
  }
  EXPECT_EQ(depth, 0);
}

// A path may hold anything: it is neither structure, nor markup, nor a
// placeholder, and it is escaped for HTML.
TEST(HelpTexts, ValuesAreInsertedLiterallyInOnePass) {
  const Values values{{"file", "/home/a**b/{decimal}/<x>&.txt"}, {"decimal", ","}};
  EXPECT_EQ(ToHtml("{file} {decimal} {unknown}", values),
            "<p>/home/a**b/{decimal}/&lt;x&gt;&amp;.txt , {unknown}</p>\n");
  EXPECT_EQ(ToPlainText("{file}", values), "/home/a**b/{decimal}/<x>&.txt\n\n");
}

TEST(HelpTexts, ManualAndAboutLeaveNoPlaceholderOrMarkerBehind) {
  const Values values{{"file", "c:\\solidstate.txt"}, {"decimal", ","}, {"program", "Quorvane"}};
  for (const std::string_view text : {ManualText(), AboutText()}) {
    const std::string plain = ToPlainText(text, values);
    EXPECT_EQ(plain.find('{'), std::string::npos) << plain;
    EXPECT_EQ(plain.find("**"), std::string::npos) << plain;
    EXPECT_EQ(plain.find(" \\"), std::string::npos) << plain;
  }
  EXPECT_NE(ToPlainText(ManualText(), values).find("сейчас это «,»"), std::string::npos);
}

// Both windows show the same about text, so the licence, and that of the
// library that reads CIF files, is named on both systems; the packages carry
// their full texts.
TEST(HelpTexts, AboutNamesTheLicence) {
  const Values values{{"file", "c:\\solidstate.txt"}, {"program", "Quorvane"}};
  EXPECT_NE(ToPlainText(AboutText(), values).find("по лицензии MIT."), std::string::npos);
  EXPECT_NE(ToPlainText(AboutText(), values).find("gemmi (лицензия MPL-2.0)"), std::string::npos);
  EXPECT_NE(ToPlainText(AboutText(), values).find("giflib, тоже по лицензии MIT."), std::string::npos);
}

// About and the manual, which both windows show, name the program Crystal,
// About with its version, and tell that the caption keeps the historical
// name; the manual's first section tells where the coordinate file goes and
// how to open another, for the user whose first click found no file.
TEST(HelpTexts, AboutAndTheManualNameTheProgramAndWhereItsFileGoes) {
  const Values values{{"file", "/home/u/solidstate.txt"}, {"decimal", "."}};
  const std::string about = ToPlainText(AboutText(), values);
  EXPECT_TRUE(about.starts_with("Crystal " + std::string(kVersion) + "\n\nCrystal рисует")) << about;
  for (const std::string_view said : {"Программа называется Crystal. В заголовке окна стоит её историческое название",
                                      "«Quorvane Version 0.1vevu»", "/home/u/solidstate.txt"}) {
    EXPECT_NE(about.find(said), std::string::npos) << said << " in\n" << about;
  }

  const std::string manual = ToPlainText(ManualText(), values);
  const auto start = manual.find("\nС чего начать\n");
  const auto parameters = manual.find("\nПараметры\n");
  ASSERT_LT(start, parameters) << manual;
  EXPECT_NE(manual.substr(0, start).find(
                "Программа называется Crystal; «Quorvane Version 0.1vevu» в заголовке окна — её историческое"),
            std::string::npos)
      << manual;
  const std::string firstSection = manual.substr(start, parameters - start);
  for (const std::string_view said :
       {"/home/u/solidstate.txt", "«File not found.»", "«crystal ФАЙЛ»", "перетащите файл на само окно"}) {
    EXPECT_NE(firstSection.find(said), std::string::npos) << said << " in\n" << firstSection;
  }
}

// The manual's example is the beginning of the sample cell that comes with
// the program, line for line, so that a user who opens both sees the same.
TEST(HelpTexts, ManualExampleIsTheBeginningOfTheSampleCell) {
  std::ifstream file(CRYSTAL_SAMPLE_FILE, std::ios::binary);
  std::ostringstream sample;
  sample << file.rdbuf();
  ASSERT_FALSE(sample.str().empty());

  std::istringstream manual{std::string(ManualText())};
  std::string example;
  for (std::string line; std::getline(manual, line);) {
    if (line.starts_with("    ")) example += line.substr(4) + '\n';
  }
  ASSERT_FALSE(example.empty());
  EXPECT_TRUE(sample.str().starts_with(example)) << example;
}

}  // namespace
}  // namespace crystal::form
