/*
 * Picks the coordinate file from the command line and words the notice about the file in use.
 * StartFile relies on FileArgument and falls back to the program's own location when no argument
 * names a file. The two NoticeOf overloads build the text and tool tip separately for a structure
 * and for a coordinate file.
 */
#include "session/file_in_use.h"

#include <algorithm>
#include <utility>

#include "core/utf8.h"
#include "form/form.h"
#include "form/menu_texts.h"

namespace crystal::session {

std::optional<std::string> FileArgument(std::span<const std::string> args) {
  const auto optionsEnd = std::ranges::find(args, "--");
  const auto isName = [](const std::string& arg) { return !arg.empty() && !arg.starts_with('-'); };
  // A name before "--" wins over one after it: "a -- -b" gives "a". Empty arguments are skipped on
  // both sides, and a lone "-" counts as an option here.
  if (const auto named = std::find_if(args.begin(), optionsEnd, isName); named != optionsEnd) return *named;
  if (optionsEnd == args.end()) return std::nullopt;
  const auto afterOptions =
      std::ranges::find_if(optionsEnd + 1, args.end(), [](const std::string& arg) { return !arg.empty(); });
  if (afterOptions == args.end()) return std::nullopt;
  return *afterOptions;
}

CoordinateFile StartFile(std::span<const std::string> args) {
  if (const std::optional<std::string> named = FileArgument(args)) return CoordinateFile::Chosen(PathFromUtf8(*named));
  return CoordinateFile::AtProgramLocation();
}

FileNotice NoticeOf(const Structure& structure, const std::filesystem::path& path) {
  std::string text = structure.name;
  std::string details = structure.formula;
  // The comma is added only after a formula, so a space group alone does not begin with one.
  if (!structure.spaceGroup.empty()) details += (details.empty() ? "" : ", ") + structure.spaceGroup;
  if (!details.empty()) text += " — " + details;
  if (structure.blockCount > 1) {
    text += " (" + std::string(form::kDataBlockLead) + "«" + structure.blockName + "», " +
            std::to_string(structure.blockNumber) + " из " + std::to_string(structure.blockCount) + ")";
  }
  return {std::move(text), std::string(form::kStructureFileTipLead) + Utf8(path), true};
}

FileNotice NoticeOf(const CoordinateFile& file) {
  const std::string lead(form::kCoordinateFileTipLead);
  std::string path = lead + Utf8(file.Path());
  if (file.IsChosen()) return {lead + Utf8(file.Path().filename()), std::move(path), true};
  if (!CoordinateFileOnDriveC()) return {path, path, true};
  return {std::string(form::Find("StaticText1").Caption), std::move(path), false};
}

}  // namespace crystal::session
