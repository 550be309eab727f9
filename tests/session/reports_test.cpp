// The application title and the texts of the two boxes, as both windows show them.
#include "session/reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "plotarea/plot_area.h"

namespace crystal::session {
namespace {

// Stands for the system's case tables: ASCII, and the few letters beyond it
// that the cases use, each two bytes in UTF-8.
std::string Lower(std::string_view text) {
  std::string lower(text);
  // Walks bytes, not characters. Both sides of each pair take two bytes, so a replacement keeps
  // the length and the index valid.
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
    for (const auto& [upper, small] : {std::pair{"É", "é"}, std::pair{"Р", "р"}, std::pair{"О", "о"}}) {
      // No match can begin in the middle of a letter, since a UTF-8 continuation byte never equals
      // a lead byte. At the last byte compare sees one byte only, which equals no pair.
      if (lower.compare(i, 2, upper) == 0) lower.replace(i, 2, small);
    }
  }
  return lower;
}

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstPointWithTheRestInLowerCase) {
  struct Case {
    std::string_view path, title;
  };
  for (const Case& c : {
           // The folder goes first, then all from the first point on: CRYSTAL.EXE gives CRYSTAL,
           // whose C stays while RYSTAL is lowered. Points in a folder, as in /a.b/, don't count,
           // and a name that begins with a point leaves an empty title.
           Case{"/opt/x/CRYSTAL.EXE", "Crystal"},
           Case{"/usr/bin/CrYsTaL", "Crystal"},
           Case{"/usr/bin/crystal", "crystal"},  // the first keeps its case
           Case{"/a.b/Prog.tar.gz", "Prog"},
           Case{"Crystal", "Crystal"},
           Case{"/x/ÉCOLE.bin", "École"},
           Case{"/x/ÉÉ", "Éé"},  // the first character is two bytes
           Case{"/x/ПРО.exe", "Про"},
           Case{"/x/.hidden", ""},
           Case{"/x/Q", "Q"},
       }) {
    EXPECT_EQ(ApplicationTitle(c.path, Lower), c.title) << c.path;
  }
}

// Windows takes either slash; on POSIX a backslash is part of a name.
TEST(ApplicationTitle, EndsTheFolderAtTheSystemsSeparators) {
  const bool windows = std::filesystem::path::preferred_separator == '\\';
  // On POSIX the whole string is one name, so only its first C keeps its case and the cut falls
  // before .EXE.
  EXPECT_EQ(ApplicationTitle("C:\\Tools\\CRYSTAL.EXE", Lower), windows ? "Crystal" : "C:\\tools\\crystal");
  // Without a folder to drop, the first point is the one in a.b, which leaves c:\a.
  EXPECT_EQ(ApplicationTitle("c:\\a.b\\prog.v2.exe", Lower), windows ? "prog" : "c:\\a");
}

TEST(StartupFailureText, NamesKindModuleAddressAndMessageWithOnePeriod) {
  struct Case {
    std::string_view message, text;
  };
  for (const Case& c : {
           // The address is padded with zeros to 16 upper-case hex digits. An empty message gets
           // no period, but the line break before it stays.
           Case{"Out of system resources",
                "Exception EOutOfResources in module crystal at 00000000004012AB.\nOut of system resources."},
           Case{"Done.", "Exception EOutOfResources in module crystal at 00000000004012AB.\nDone."},
           Case{"(x)", "Exception EOutOfResources in module crystal at 00000000004012AB.\n(x)."},
           Case{"", "Exception EOutOfResources in module crystal at 00000000004012AB.\n"},
       }) {
    EXPECT_EQ(StartupFailureText("EOutOfResources", "crystal", 0x4012AB, c.message), c.text) << c.message;
  }
  // An address that fills all 64 bits loses no digit, and the module name keeps its ending.
  EXPECT_EQ(StartupFailureText("EInOutError", "crystal.exe", 0xFEDCBA9876543210, "x"),
            "Exception EInOutError in module crystal.exe at FEDCBA9876543210.\nx.");
}

TEST(ErrorKindName, IsTheProgramsNameForItsErrorsElseTheTypes) {
  EXPECT_EQ(ErrorKindName(OverflowError()), "EOverflow");
  EXPECT_EQ(ErrorKindName(ConversionError("x")), "EConvertError");
  EXPECT_EQ(ErrorKindName(IoError(kFileNotFound)), "EInOutError");
  EXPECT_EQ(ErrorKindName(OutOfResourcesError()), "EOutOfResources");
  // A type without a name of the program's own gives its C++ name, namespace included.
  EXPECT_EQ(ErrorKindName(std::invalid_argument("x")), "std::invalid_argument");
}

TEST(ReportOf, KeepsTheWholeMessageAndAddsThePeriodAfterCharactersAboveTheDot) {
  struct Case {
    std::string_view message, shown;
  };
  for (const Case& c : {
           // The last byte decides: ! (0x21) and ) (0x29) lie below the dot (0x2E) and get no
           // period, while / (0x2F) and ? (0x3F) lie above it and do. The Cyrillic case ends in
           // byte 0xB0, which counts as above only when compared as unsigned.
           Case{"", ""},
           Case{"File not found", "File not found."},
           Case{"'' is not a valid floating point value", "'' is not a valid floating point value."},
           Case{"Done.", "Done."},
           Case{"(x)", "(x)"},
           Case{"Stop!", "Stop!"},
           Case{"a/", "a/."},
           Case{"I/O error 131", "I/O error 131."},
           Case{"Why?", "Why?."},
           Case{"Ошибка", "Ошибка."},
       }) {
    const ErrorReport report = ReportOf(std::runtime_error(std::string(c.message)), "Crystal");
    // The parentheses around the expected report keep the macro from splitting it at the comma
    // within the braces.
    EXPECT_EQ(report, (ErrorReport{"Crystal", std::string(c.shown)})) << c.message;
  }
}

}  // namespace
}  // namespace crystal::session
