#include "modeller/solver-input/input-set/solver_input.hpp"

#include "modeller/solver-input/input-set/least_checks.hpp"
#include "modeller/solver-input/input-set/formwell_step.hpp"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/files/file_ops.hpp"
#include "modeller/document/app/program_version.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/boundary_data.hpp"
#include "modeller/solver-input/task-file/task_files.hpp"

namespace modeller {
namespace {

std::string RunningProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

// Writes an archive through a temporary file; false with a message naming the file.
bool WriteArchiveFile(const std::string& path, const std::function<void(common::Archive&)>& body,
                      std::string& message) {
  bool ok = false;
  try {
    ok = common::WriteFileReplacing(path, [&](std::FILE* file) {
      common::FileSink sink(file);
      common::Archive ar(sink, path);
      body(ar);
      return true;
    });
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) message = "The solver input file \"" + path + "\" could not be written.";
  return ok;
}

}  // namespace

std::int32_t SolverObjectIds::Add(const CNodeObj* object) {
  if (next_ == kNotInMap) ++next_;
  const std::int32_t id = next_++;
  ids_[object] = id;
  return id;
}

std::int32_t SolverObjectIds::Find(const CNodeObj* object) const {
  const auto it = ids_.find(object);
  return it == ids_.end() ? kNotInMap : it->second;
}

std::string SiblingVersionText(const std::string& folder, const char* program) {
  const std::string path = folder + "/" + program;
  if (!folder.empty() && ::access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path))
    return VersionText10(kProgramVersion);
  return " 0.00.0000";
}

TaskFileContext MakeTaskFileContext(CDocGrid& grid, ISolverInputParts& parts, const SolverInputOptions& options,
                                    SolverRunStamp& stamp) {
  CKelviaDoc& doc = grid.Document();
  TaskFileContext c;
  std::ostringstream header;
  WriteFileHeader(doc, header, stamp);
  c.header = header.str();
  const std::string folder = options.programFolder.empty() ? RunningProgramFolder() : options.programFolder;
  c.versions = {VersionText10(kProgramVersion), SiblingVersionText(folder, "vistrane"),
                SiblingVersionText(folder, "solver")};
  if (const CPreprocModelData* data = grid.GetModelData()) c.modelSize = data->GetModelSize();
  c.hasBoundaryData = doc.GetRoot() != nullptr && doc.GetRoot()->GetBoundaryData() != nullptr;
  c.fullHistory = options.fullHistory;
  c.hasFanCurve = parts.HasFanCurve();
  c.suggestedCourant = grid.GetSuggestedCellCount();
  c.temperatureFloor = doc.GetTemperatureFloor();
  c.minimumTemperature = doc.App().Preferences().minimumTemperature;
  return c;
}

int WriteSolverInput(CDocGrid& grid, const SolverInputPaths& paths, ISolverInputParts& parts,
                     const SolverInputOptions& options, SolverRunStamp& stamp, std::string& message) {
  CKelviaDoc& doc = grid.Document();
  CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
  if (root == nullptr || doc.GetSolverSettings() == nullptr || doc.GetGlobalSettings() == nullptr) {
    message = "The model has no solver grid to write.";
    return 0;
  }
  if (!PassesLeastChecks(doc, message)) return 0;
  SolverObjectIds ids;

  const TaskFileContext context = MakeTaskFileContext(grid, parts, options, stamp);
  if (!WriteTaskFiles(paths.task, *doc.GetSolverSettings(), *doc.GetGlobalSettings(), context, message)) return 0;

  std::ostringstream grid_text;
  if (!WriteGridFile(doc, grid_text, *root, stamp)) {
    message = "The solver input file \"" + paths.grid + "\" could not be written.";
    return 0;
  }
  if (!WriteTextFile(paths.grid, grid_text.str(), message)) return 0;

  if (!parts.WriteJexFile(paths.jex, ids, message)) return 0;
  if (!parts.WriteElementsFile(paths.elements, ids, stamp, message)) return 0;
  const std::string programs = options.programFolder.empty() ? RunningProgramFolder() : options.programFolder;
  if (!RunFormwell(programs, paths.grid, paths.elements)) {
    message = "The geometry pre-processor in \"" + programs + "\" could not be started.";
    return 0;
  }

  if (CSmBoundaryData* data = doc.GetRoot() != nullptr ? doc.GetRoot()->GetBoundaryData() : nullptr) {
    if (!WriteArchiveFile(paths.block, [&](common::Archive& ar) { data->SerializeBody(ar); }, message)) return 0;
  }
  // The solver copies the stub in front of every sub-domain file it writes: the project body and
  // the class record of the boundary data that follows.
  if (!paths.stub.empty() && parts.CountSubmodelElements() > 0) {
    const bool ok = WriteArchiveFile(
        paths.stub,
        [&](common::Archive& ar) {
          doc.Serialize(ar);
          common::WriteClassTag(ar, CSmBoundaryData::kClass);
        },
        message);
    if (!ok) return 0;
  }
  return 1;
}

}  // namespace modeller
