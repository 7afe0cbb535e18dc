#include "modeller/commands/file_requests.hpp"

#include "common/files/file_ops.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

constexpr const char* kPowerFilter = "Power files (*.xlsx)|*.xlsx|All files (*.*)|*.*|";

// The path without its extension (a dot in a folder's name is no extension).
std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a chooser proposes as the file's name.
enum class ProposedName { kNone, kProjectBaseName, kProjectPathStem };

struct FileRequestRow {
  int command;
  bool save;
  const char* title;
  const char* filter;
  const char* extension;
  ProposedName name;
  bool inProjectFolder;
};

constexpr FileRequestRow kFileRequests[] = {
    {cmd::kImportIcp, false, "", "All ICP Files (*.icp)|*.icp||", "", ProposedName::kNone, true},
    {cmd::kImportDxf, false, "Import DXF File", "AutoCAD files (*.DXF)|*.DXF|All files (*.*)|*.*|", "dxf",
     ProposedName::kNone, true},
    {cmd::kImportPcbl, false, "Import PCBL File", "PCB layout files (*.PCBL;*.TXT)|*.PCBL;*.TXT|All files (*.*)|*.*|",
     "pcbl", ProposedName::kNone, true},
    {cmd::kImportPowers, false, "", kPowerFilter, "xlsx", ProposedName::kNone, true},
    {cmd::kExportAllPowers, true, "", kPowerFilter, "xlsx", ProposedName::kProjectBaseName, true},
    {cmd::kExportSelectedPowers, true, "", kPowerFilter, "xlsx", ProposedName::kProjectBaseName, true},
    {cmd::kExportStep, true, "Export Model in STEP Format",
     "STEP Format Files (*.step, *.stp)|*.step;*stp|All files (*.*)|*.*|", "step", ProposedName::kProjectPathStem,
     false},
    {cmd::kExportStl, true, "Export Model in STL Format", "STL Format Files (*.stl)|*.stl|All files (*.*)|*.*|", "stl",
     ProposedName::kProjectPathStem, false},
};

}  // namespace

FileRequest MakeFileRequest(int command, const CKelviaDoc& doc) {
  FileRequest r;
  for (const FileRequestRow& row : kFileRequests) {
    if (row.command != command) continue;
    const std::string path = doc.GetPathName();
    auto& c = r.chooser;
    r.save = row.save;
    c.title = row.title;
    c.filter = row.filter;
    c.extension = row.extension;
    if (row.name == ProposedName::kProjectBaseName && !path.empty()) c.initialName = WithoutExtension(BaseName(path));
    if (row.name == ProposedName::kProjectPathStem) c.initialName = WithoutExtension(path);
    if (row.inProjectFolder) c.initialFolder = doc.GetProjectFolder();
    break;
  }
  return r;
}

std::optional<std::string> ChooseFile(common::IUserPrompt& prompt, const FileRequest& request) {
  std::optional<std::string> path =
      request.save ? prompt.ChooseNamedSaveFile(request.chooser) : prompt.ChooseOpenFile(request.chooser);
  if (!path || path->empty()) return std::nullopt;
  if (request.save && !MayReplaceFile(prompt, *path)) return std::nullopt;
  return path;
}

bool MayReplaceFile(common::IUserPrompt& prompt, const std::string& path) {
  return !common::FileExists(path) ||
         prompt.Ask(path + " already exists.\nDo you want to replace it?", common::PromptButtons::YesNo,
                    common::PromptIcon::Warning) == common::PromptAnswer::Yes;
}

}  // namespace modeller
