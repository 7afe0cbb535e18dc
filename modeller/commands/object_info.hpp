// The objects manager's information page: a short report of the current object, or of the
// fixed entry chosen in the tree, written as HTML. Unit names are links "www.<unit>" (blanks
// as '_') that the page answers with the unit's category.
#pragma once

#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/commands/objects_tree.hpp"
#include "modeller/project-io/report/report_writer_rtf.hpp"

namespace modeller {

class CPreprocModelData;
class CSolverGrid;

// Groups as headed blocks, labelled values as the rows of a two-column table, values in the
// current unit of their category; a report table (a unit's inlets) as a table of its own under
// its title, its columns headed by their labels and each cell in its column's unit.
class InfoPageWriter final : public CReportWriter {
 public:
  InfoPageWriter(const IReportElementInfoProvider& info, const common::CUnitsTable& units)
      : CReportWriter(info), units_(units) {}
  void BeginGroup(std::int32_t group) override;
  void BeginTitledGroup(const std::string& title) override;
  void EndGroup() override;
  void WriteLabel(std::int32_t property) override;
  // A row of a property set's field: its own name, its value shown in the unit category given.
  void WriteFieldLabel(const std::string& name, std::int32_t unit) override;
  void WriteBool(bool value) override;
  void WriteEnum(std::int32_t value) override;
  void WriteInt(std::int64_t value) override;
  void WriteDouble(double value_si) override;
  void WriteVector(const double value_si[3]) override;
  void WriteText(const std::string& text) override;
  void WriteQuotedText(const std::string& text) override;
  void BeginTable(std::int32_t table) override;
  void NextRow() override;
  void EndTable() override;
  // The page's report mode: sections add their detail items (an imported body's accuracy).
  bool WritesDetails() const override { return details_; }
  void SetDetails(bool on) { details_ = on; }
  // The whole page.
  std::string Page() const;

 private:
  void Title(const std::string& text);
  void Value(const std::string& text);
  void CloseRows();
  // In a table: the next cell's unit and choice set from its column.
  void NextCell();

  const common::CUnitsTable& units_;
  std::string body_;
  bool rows_open_ = false;
  bool value_due_ = false;
  std::int32_t unit_ = -1, set_ = -1;
  int depth_ = 0;
  bool details_ = false;
  std::int32_t table_ = -1;  // the table being written, -1 outside one
  std::int32_t column_ = 0;  // of the next cell, from 1
  bool row_open_ = false;
};

// What the page reads besides the document; each may be missing (its lines are left out).
struct InfoPageSources {
  const common::CUnitsTable& units;
  CPreprocModelData* model = nullptr;        // volume and power below an object
  const CSolverGrid* grid = nullptr;         // the solver grid built last, for cell counts
  std::function<std::string(int)> type_text;  // an object type's text by its string id
  bool details = false;                       // the page's report mode: detail items too
};

// The page for the document's current object or, without one, for the tree's entry (null:
// an empty page).
std::string ObjectInformationHtml(CKelviaDoc& doc, const ObjectsTreeItem* entry, const InfoPageSources& sources);
// The same page as rich text, as the page's Copy puts it on the clipboard.
std::string ObjectInformationRtf(CKelviaDoc& doc, const ObjectsTreeItem* entry, const InfoPageSources& sources,
                                 std::locale numbers = CReportWriterRtf::UserLocale());

// The part of the solver settings' report a "Solver Settings" leaf shows (its dialog page:
// 0 Steady/Transient, 1 Solver Selection, 2 Plot File, 3 Restart File; the group all of them).
std::int32_t SolverReportPartOf(int leaf);

// The unit a link stands for ("www.mm" -> "mm"); empty when the link is not a unit's.
std::string UnitOfLink(const std::string& link);

}  // namespace modeller
