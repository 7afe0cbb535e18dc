// The parametric study: rows of (object, property, values) make a map of cases, one for every
// combination of the rows' values (the last row varies fastest, equal cases once); each included
// case is written as a project of its own, listed in a batch file and tabulated on a page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/studies/model_state.hpp"
#include "modeller/studies/opt_case.hpp"

namespace modeller {

class CKelviaDoc;

struct CaseMapResult {
  bool ok = true;
  std::string message;  // why the map was refused
};

// Writes the batch file listing `projects` at `path`; false when it cannot be written.
using BatchFileWriter = std::function<bool(const std::vector<std::string>& projects, const std::string& path)>;

struct CaseFilesResult {
  int written = 0;                    // case projects written
  std::vector<std::string> failures;  // files that could not be written, one message each
};

class CParametrizationCenter : public common::RecordOf<CParametrizationCenter, 0>, public IUpdateListener {
 public:
  CParametrizationCenter() = default;
  ~CParametrizationCenter() override;
  CParametrizationCenter(const CParametrizationCenter&) = delete;
  CParametrizationCenter& operator=(const CParametrizationCenter&) = delete;
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  // -1 appends; otherwise the template's property and values (not its object) are copied.
  COptCaseInstance& InsertRow(int index, const COptCaseInstance* templ);
  void RemoveRow(int index);
  void RemoveAllRows() { rows_.clear(); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  COptCaseInstance& Row(int i) { return *rows_.at(static_cast<std::size_t>(i)); }

  // The case count is checked against kMaxCaseMapSize before anything is built; `project_title`
  // names the cases "<title>-<n>.hcb".
  CaseMapResult BuildCaseMap(const std::string& project_title);
  void ClearCaseMap() { cases_.clear(); }
  int CaseCount() const { return static_cast<int>(cases_.size()); }
  COptCenterCase& Case(int i) { return *cases_.at(static_cast<std::size_t>(i)); }
  int CountIncludedCases() const;

  std::vector<std::int32_t>& ColumnWidths() { return column_widths_; }

  // Writes one project a included case beside the batch file (the model is back as it was after
  // each), then the batch file and the case-map page when any was written.
  CaseFilesResult SaveFiles(CKelviaDoc& doc, const std::string& batch_path, const common::CUnitsTable& units,
                            const BatchFileWriter& write_batch);
  // The page's text for the included cases.
  std::string MapPageText(const common::CUnitsTable& units) const;
  void Clear();

  // Listens to the document's changes until either goes: rows of an object that went, or that
  // no longer offers its property, are deleted, and then the case map.
  void Attach(CKelviaDoc& doc);
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

 private:
  // False when the model refused a value; what was applied is put back either way by Restore.
  bool ApplyCase(const COptCenterCase& c, CKelviaDoc& doc);
  void Restore(CKelviaDoc& doc);

  CKelviaDoc* doc_ = nullptr;  // the document listened to
  StudyModelState saved_;

  std::vector<std::int32_t> column_widths_;
  std::vector<std::unique_ptr<COptCaseInstance>> rows_;
  std::vector<std::unique_ptr<COptCenterCase>> cases_;
};

// "<project path without extension>-batch.bqf", name only; "<folder>/<project name>-map.htm".
std::string DefaultBatchFileName(const std::string& project_path);
std::string MapFilePath(const std::string& project_path, const std::string& folder);
std::string HtmlEscape(const std::string& text);

}  // namespace modeller
