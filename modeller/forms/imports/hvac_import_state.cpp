#include "modeller/forms/imports/hvac_import_state.hpp"

#include <filesystem>
#include <fstream>

namespace modeller {

namespace hc = hvac_import_controls;

namespace {

struct BrowseRow {
  int button, edit;
  const char* title;
};
constexpr BrowseRow kBrowseRows[] = {
    {hc::kBrowseBlocks, hc::kBlocks, "Select HVAC Blocks File"},
    {hc::kBrowseInlets, hc::kInlets, "Select HVAC Inlets File"},
    {hc::kBrowseExhausts, hc::kExhausts, "Select HVAC Exhausts File"},
};

std::string InFolder(const std::string& folder, const char* name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

bool IsReadableFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  return std::ifstream(path, std::ios::binary).is_open();
}

CHvacImportState::CHvacImportState(HvacImportMemory& memory, const std::string& current_folder, FileCheck readable)
    : paths(memory.paths), threshold(memory.threshold), memory_(memory), readable_(std::move(readable)) {
  if (!paths.blocks.empty()) return;
  paths.blocks = InFolder(current_folder, "block.csv");
  paths.inlets = InFolder(current_folder, "supply.csv");
  paths.exhausts = InFolder(current_folder, "exhaust.csv");
}

std::string* CHvacImportState::PathOf(int control) {
  switch (control) {
    case hc::kBlocks: case hc::kBrowseBlocks: return &paths.blocks;
    case hc::kInlets: case hc::kBrowseInlets: return &paths.inlets;
    case hc::kExhausts: case hc::kBrowseExhausts: return &paths.exhausts;
    default: return nullptr;
  }
}

bool CHvacImportState::Browse(int button, common::IUserPrompt& prompt) {
  for (const BrowseRow& row : kBrowseRows) {
    if (row.button != button) continue;
    std::string& path = *PathOf(row.edit);
    common::OpenFileRequest request;
    request.title = row.title;
    request.filter = kHvacFilesFilter;
    request.extension = "csv";
    const std::filesystem::path current(path);
    request.initialName = current.filename().string();
    request.initialFolder = current.parent_path().string();
    if (const std::optional<std::string> chosen = prompt.ChooseOpenFile(request); chosen && !chosen->empty())
      path = *chosen;
    return true;
  }
  return false;
}

CHvacImportState::Outcome CHvacImportState::Import(common::IUserPrompt& prompt,
                                                   const std::function<void(const std::string&)>& log,
                                                   HvacTables& tables) {
  for (const int edit : {hc::kBlocks, hc::kInlets, hc::kExhausts}) {
    if (readable_(*PathOf(edit))) continue;
    common::ShowErrorMessage(prompt, kMsgFileNotReadable);
    return {false, edit};
  }
  HvacTables read;
  const std::string failed = ReadHvacTables(paths, read, log);
  if (!failed.empty()) {
    common::ShowErrorMessage(prompt, failed);
    const auto from = [&failed](const char* message) { return failed.rfind(message, 0) == 0; };
    const int focus = from(kMsgHvacBlocksUnreadable)  ? hc::kBlocks
                      : from(kMsgHvacInletsUnreadable) ? hc::kInlets
                                                       : hc::kExhausts;
    return {false, focus};
  }
  read.threshold = threshold;
  tables = std::move(read);
  memory_.paths = paths;
  memory_.threshold = threshold;
  return {true, 0};
}

}  // namespace modeller
