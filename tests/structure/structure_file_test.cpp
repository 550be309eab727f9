// The reader on files: what it refuses before or while reading them, on
// each system through its real file host, and the host's failures through a
// file in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/utf8.h"
#include "structure/cif_reader.h"
#include "testsupport/memory_file_host.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

// Checks that reading a structure either yields its atoms or throws a StructureError whose message
// names the file and the reason. The fixture's tests pass real paths and compare Refusal, the
// message caught, with Expected, the message built from the same path. The host tests put a
// MemoryFileHost in place of the system, so that limits and error codes can be set, and count its
// closes. They share this ten-line, 161-byte text.
constexpr std::string_view kPolonium =
    "data_Po\n_cell_length_a 3.359\n_cell_length_b 3.359\n_cell_length_c 3.359\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nPo1 0 0 0\n";

// The message of the reader's refusal of the file at `path`.
std::string Refusal(const fs::path& path) {
  try {
    static_cast<void>(ReadStructure(path));
  } catch (const StructureError& e) {
    return std::string(e.Message());
  }
  // Reached only when the read succeeded; the text matches no expected message, so the comparison
  // fails and shows why.
  return "no error";
}

// `whereAndWhat` follows the closing quote directly, so it brings its own separator: ": " before a
// reason, ", строка 2: " before a line number.
std::string Expected(const fs::path& path, std::string_view whereAndWhat) {
  return "Не удалось прочитать структуру из файла «" + Utf8(path) + "»" + std::string(whereAndWhat);
}

class StructureFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_{"crystal-cif"};
};

TEST_F(StructureFileTest, ReadsAFileOfAnyName) {
  const fs::path file = folder_.Write(PathFromUtf8("полоний Po.cif"), kPolonium);
  const Structure s = ReadStructure(file);
  EXPECT_EQ(s.name, "полоний Po.cif");
  // The one atom listed, at the origin, is counted at all eight corners of the cell.
  EXPECT_EQ(s.atoms.size(), 8U);
}

TEST_F(StructureFileTest, RefusesWhatGivesNoText) {
  const fs::path missing = folder_.Path() / "missing.cif";
  EXPECT_EQ(Refusal(missing), Expected(missing, ": такого файла нет"));
  const fs::path noFolder = folder_.Path() / "no folder" / "x.cif";
  EXPECT_EQ(Refusal(noFolder), Expected(noFolder, ": такой папки нет"));
  EXPECT_EQ(Refusal(folder_.Path()), Expected(folder_.Path(),
                                              ": нет права его читать, или это не обычный файл, а "
                                              "папка, канал или устройство"));

  const fs::path nul = folder_.Write("zero byte.cif", std::string(kPolonium) + std::string("# \0\n", 4));
  EXPECT_EQ(Refusal(nul), Expected(nul, ", строка 11: в тексте нулевой байт (NUL), так что это не текстовый файл"));
  const fs::path latin1 = folder_.Write("latin1.cif", "data_x\n_publ_author_name 'Cl\xE9ment'\n");
  EXPECT_EQ(Refusal(latin1), Expected(latin1, ", строка 2: байт 0xE9 не входит в текст UTF-8"));
}

// A sparse file: its size is refused before a byte of it is read.
TEST_F(StructureFileTest, RefusesAFileLargerThanTheLimitUnread) {
  const fs::path large = folder_.Write("large.cif", kPolonium);
  // One byte over is the smallest size that must be refused.
  fs::resize_file(large, kMaxCifBytes + 1);
  EXPECT_EQ(Refusal(large), Expected(large, ": файл больше 64 МиБ, такой CIF программа не читает"));
}

// Through a host whose file has no size to learn first: the reading stops
// at the limit.
TEST(StructureHostTest, ReadingStopsAtTheLimit) {
  testing::MemoryFileHost host(kPolonium, 7);
  // The limit is inclusive: a file of exactly that many bytes is read.
  EXPECT_EQ(ReadStructure("po.cif", host, kPolonium.size()).atoms.size(), 8U);
  EXPECT_EQ(host.closes, 1);
  try {
    static_cast<void>(ReadStructure("po.cif", host, kPolonium.size() - 1));
    ADD_FAILURE() << "no error";
  } catch (const StructureError& e) {
    // The limit of 160 bytes is given in whole mebibytes, hence 0.
    EXPECT_EQ(e.Message(),
              "Не удалось прочитать структуру из файла «po.cif»: файл больше 0 МиБ, такой CIF программа не "
              "читает");
  }
  // One close for the successful read and one for the refused: an error must not leave the file
  // open.
  EXPECT_EQ(host.closes, 2);
}

TEST(StructureHostTest, HostFailuresAreReported) {
  // A zero code lets that step succeed, so each case fails at one step only.
  const struct {
    int openCode, readCode, closeCode;
    std::string_view reason;
  } cases[] = {
      {kAccessDenied, 0, 0, "нет права его читать"},
      {kTooManyOpenFiles, 0, 0, "открыто слишком много файлов"},
      {0, 23, 0, "ошибка ввода-вывода 23"},
      {0, 0, 1005, "ошибка ввода-вывода 1005"},
  };
  for (const auto& c : cases) {
    testing::MemoryFileHost host(kPolonium, 16);
    host.openCode = c.openCode;
    host.closeCode = c.closeCode;
    if (c.readCode != 0) host.FailReadsAt(32, c.readCode);
    try {
      static_cast<void>(ReadStructure("po.cif", host, kMaxCifBytes));
      ADD_FAILURE() << "no error";
    } catch (const StructureError& e) {
      EXPECT_EQ(e.Message(),
                "Не удалось прочитать структуру из файла «po.cif»: " + std::string(c.reason) +
                    (c.reason.ends_with("читать") ? ", или это не обычный файл, а папка, канал или устройство" : ""));
    }
    // A file that never opened must not be closed; after a failed read or close the count is still
    // exactly one.
    EXPECT_EQ(host.closes, c.openCode == 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace crystal
