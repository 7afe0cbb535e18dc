#include "modeller/commands/file_requests.hpp"

#include "common/files/file_ops.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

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

}  // namespace

FileRequest MakeFileRequest(int command, const CKelviaDoc& doc) {
  const std::string path = doc.GetPathName();
  const std::string folder = doc.GetProjectFolder();
  FileRequest r;
  auto& c = r.chooser;
  switch (command) {
    case 33080:
      c.filter = "All ICP Files (*.icp)|*.icp||";
      c.initialFolder = folder;
      break;
    case 32807:
      c.title = "Import DXF File";
      c.filter = "AutoCAD files (*.DXF)|*.DXF|All files (*.*)|*.*|";
      c.extension = "dxf";
      c.initialFolder = folder;
      break;
    case 32811:
      c.title = "Import PCBL File";
      c.filter = "PCB layout files (*.PCBL;*.TXT)|*.PCBL;*.TXT|All files (*.*)|*.*|";
      c.extension = "pcbl";
      c.initialFolder = folder;
      break;
    case 33086:
      c.filter = kPowerFilter;
      c.extension = "xlsx";
      c.initialFolder = folder;
      break;
    case 33087:
    case 33088:
      r.save = true;
      c.filter = kPowerFilter;
      c.extension = "xlsx";
      c.initialName = path.empty() ? std::string() : WithoutExtension(BaseName(path));
      c.initialFolder = folder;
      break;
    case 33014:
      r.save = true;
      c.title = "Export Model in STEP Format";
      c.filter = "STEP Format Files (*.step, *.stp)|*.step;*stp|All files (*.*)|*.*|";
      c.extension = "step";
      c.initialName = WithoutExtension(path);
      break;
    case 32978:
      r.save = true;
      c.title = "Export Model in STL Format";
      c.filter = "STL Format Files (*.stl)|*.stl|All files (*.*)|*.*|";
      c.extension = "stl";
      c.initialName = WithoutExtension(path);
      break;
    default:
      break;
  }
  return r;
}

std::optional<std::string> ChooseFile(common::IUserPrompt& prompt, const FileRequest& request) {
  std::optional<std::string> path =
      request.save ? prompt.ChooseSaveFile(request.chooser.filter) : prompt.ChooseOpenFile(request.chooser);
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
