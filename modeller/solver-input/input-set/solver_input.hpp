// The whole solver input set of a run: the task file with "amg.in", the grid file, the
// component information block, the elements file (and the pre-processor step), and the
// sub-domain files of a sub-model. Each file is written under a temporary name and renamed into
// place when complete.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "modeller/grid/file/grid_file.hpp"
#include "modeller/solver-input/task-file/task_file.hpp"

namespace modeller {

class CDocGrid;
class CNodeObj;

// Model object to the link identifier its component carries in the information block. The
// identifiers are the int32 the block stores; 65535 is never given out and marks an object that
// is not in the map.
class SolverObjectIds {
 public:
  static constexpr std::int32_t kNotInMap = 65535;
  // The next identifier for `object` (1 upwards, skipping the marker).
  std::int32_t Add(const CNodeObj* object);
  std::int32_t Find(const CNodeObj* object) const;
  std::size_t size() const { return ids_.size(); }
  const std::unordered_map<const CNodeObj*, std::int32_t>& Map() const { return ids_; }

 private:
  std::unordered_map<const CNodeObj*, std::int32_t> ids_;
  std::int32_t next_ = 1;
};

// The writers of the files that other parts of the modeller own.
class ISolverInputParts {
 public:
  virtual ~ISolverInputParts() = default;
  // The component information block; enters every component's object into `ids`.
  virtual bool WriteJexFile(const std::string& path, SolverObjectIds& ids, std::string& message) = 0;
  // The elements file; objects are looked up in `ids`. The pre-processor step follows it.
  virtual bool WriteElementsFile(const std::string& path, const SolverObjectIds& ids, SolverRunStamp& stamp,
                                 std::string& message) = 0;
  // Some element has a fan whose flow rate follows a curve.
  virtual bool HasFanCurve() = 0;
  // Elements of the Submodel kind in the whole element tree.
  virtual std::int32_t CountSubmodelElements() = 0;
};

struct SolverInputPaths {
  std::string task, elements, grid, jex;
  std::string stub;  // empty: no stub file
  std::string block;
};

struct SolverInputOptions {
  std::string programFolder;  // where the sibling programs and "formwell" are; empty: the running program's
  bool fullHistory = false;   // a batch runs items on remote servers
};

// The version text of a sibling program found in `folder` (the suite's version), else " 0.00.0000".
std::string SiblingVersionText(const std::string& folder, const char* program);

// The task file's values from the document, its grid side and the element writers.
TaskFileContext MakeTaskFileContext(CDocGrid& grid, ISolverInputParts& parts, const SolverInputOptions& options,
                                    SolverRunStamp& stamp);

// 1 when the whole set was written; 0 on the first failure, with a message naming the file
// (or the refused multigrid item, before any file is written). Files written before stay.
int WriteSolverInput(CDocGrid& grid, const SolverInputPaths& paths, ISolverInputParts& parts,
                     const SolverInputOptions& options, SolverRunStamp& stamp, std::string& message);

}  // namespace modeller
