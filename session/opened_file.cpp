#include "session/opened_file.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/file_host.h"
#include "structure/cif_reader.h"

namespace crystal::session {
namespace {

// Enough for the longest comment a CIF is likely to begin with.
constexpr std::size_t kHeadSize = std::size_t{64} * 1024;

// Up to kHeadSize of the file's first bytes, through the host that opens any
// name and refuses what is no regular file; empty when none can be read.
std::string Head(const std::filesystem::path& path) {
  FileHost& host = AnyNameFileHost();
  FileHost::Handle file = 0;
  if (host.Open(path, file) != 0) return {};
  std::string head(kHeadSize, '\0');
  std::size_t filled = 0;
  std::size_t count = 0;
  while (filled < head.size() &&
         host.Read(file, {reinterpret_cast<unsigned char*>(head.data()) + filled, head.size() - filled}, count) == 0 &&
         count > 0) {
    filled += count;
  }
  (void)host.Close(file);  // only read: a failing close loses nothing
  head.resize(filled);
  return head;
}

}  // namespace

std::shared_ptr<const Structure> StructureIn(const std::filesystem::path& path) {
  if (!LooksLikeCif(Head(path))) return nullptr;
  return std::make_shared<const Structure>(ReadStructure(path));
}

}  // namespace crystal::session
