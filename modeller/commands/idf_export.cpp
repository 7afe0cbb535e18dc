#include "modeller/commands/idf_export.hpp"

#include <algorithm>
#include <set>

#include "modeller/commands/board_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/boards/idf_writer.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace {

constexpr int kLengths = 9;  // the units table's category
constexpr const char* kFolderTitle = "Please select a directory where IDF board and components files will be placed.";

// A name read from the project never leads outside the chosen folder.
std::string FileNameOf(const std::string& name) {
  std::string out = name.empty() ? std::string("Board") : name;
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

}  // namespace

std::vector<IdfExportFile> ExportIdf(const CPreprocModelData& data, const std::string& folder, const IdfUnits& units) {
  std::vector<CNewPcbObj*> boards;
  for (const Ref<CPreprocObj>& o : data.Objects())
    if (CNewPcbObj* board = BoardOf(o->GetNode()); board != nullptr && std::find(boards.begin(), boards.end(), board) == boards.end())
      boards.push_back(board);
  std::vector<IdfExportFile> files;
  std::set<std::string> taken;
  for (CNewPcbObj* board : boards) {
    const std::string base = FileNameOf(board->GetName());
    std::string name = base;
    for (int n = 2; !taken.insert(name).second; ++n) name = base + "-" + std::to_string(n);
    IdfExportFile f;
    f.boardName = board->GetName();
    f.boardPath = folder + "/" + name + ".brd";
    f.libraryPath = folder + "/" + name + ".lib";
    f.written = WriteIdf30Files(*board, f.boardPath, f.libraryPath, units).ok();
    files.push_back(std::move(f));
  }
  return files;
}

bool ExportIdfFiles(CKelviaDoc& doc) {
  common::FolderRequest request{kFolderTitle, doc.GetProjectFolder()};
  const std::optional<std::string> folder = doc.App().Prompt().ChooseFolder(request);
  if (!folder) return false;
  const common::CUnitsCategory& lengths = doc.App().Units().Category(kLengths);
  IdfUnits units;
  if (lengths.current >= 0 && static_cast<std::size_t>(lengths.current) < lengths.units.size()) {
    const common::CUnitDef& unit = lengths.units[static_cast<std::size_t>(lengths.current)];
    units = IdfUnitsFor(unit.name, unit.factor);
  }
  CPreprocModelData data(&doc);
  data.Rebuild(doc.GetModelRoot());
  std::string failed;
  for (const IdfExportFile& f : ExportIdf(data, *folder, units))
    if (!f.written) failed += "\n" + f.boardPath + ", " + f.libraryPath;
  // The writer itself is silent; a user who chose a folder learns which boards did not arrive.
  if (!failed.empty()) common::ShowErrorMessage(doc.App().Prompt(), "Unable to write the IDF files:" + failed);
  return true;
}

}  // namespace modeller
