// The reader on POSIX paths that name no regular file: refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "structure/cif_reader.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

// A FIFO without a writer would block the opening, a device would be read
// without end; an alarm ends the test program rather than let it hang.
TEST(StructurePosixFileTest, PathsThatNameNoRegularFileAreRefused) {
  const testing::TempFolder folder{"crystal-cif-special"};
  const std::filesystem::path fifo = folder.Path() / "fifo.cif";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  ::alarm(10);
  for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/zero")}) {
    try {
      static_cast<void>(ReadStructure(path));
      ADD_FAILURE() << "no error for " << path;
    } catch (const StructureError& e) {
      EXPECT_EQ(e.Message(), "Не удалось прочитать структуру из файла «" + path.string() +
                                 "»: нет права его читать, или это не обычный файл, а папка, канал или устройство");
    }
  }
  ::alarm(0);
}

}  // namespace
}  // namespace crystal
