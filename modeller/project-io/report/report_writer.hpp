// What the objects and settings write a report through: sections, groups, labelled values and
// tables named by element id. The writer asks its vocabulary for every text, kind and unit;
// reals arrive in SI and are shown in the label's or column's unit. The state (open ids, the
// pending label, the current table cell, the unit conversion) is kept here once; a format only
// fills the On... slots with its markup (HTML, XML, RTF, the information page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/project-io/report/report_elements.hpp"

namespace modeller {

class CReportWriter {
 public:
  // Without a units table every real is written as its SI value, without a unit.
  explicit CReportWriter(const IReportElementInfoProvider& info, const common::CUnitsTable* units = nullptr)
      : info_(info), units_(units) {}
  virtual ~CReportWriter() = default;
  CReportWriter(const CReportWriter&) = delete;
  CReportWriter& operator=(const CReportWriter&) = delete;
  const IReportElementInfoProvider& Info() const { return info_; }

  // The document's frame: the format's head and end.
  void Start();
  void Finish();
  // Markup written as given, by the formats that keep it (the project report's markers).
  virtual void WriteRaw(const std::string& text) { OnRaw(text); }
  virtual void Indent() {}
  virtual void Outdent() {}

  void BeginSection(std::int32_t section, bool expanded);
  void EndSection();
  virtual void BeginGroup(std::int32_t group);
  // A group whose title the caller supplies (group 12 of the vocabulary).
  virtual void BeginTitledGroup(const std::string& title);
  virtual void EndGroup();
  // The label of the value that follows; a choice takes its set from it.
  virtual void WriteLabel(std::int32_t property);
  // A label that is not in the vocabulary: a property set's field by its own name, its value
  // shown in the given unit category (-1: none).
  virtual void WriteFieldLabel(const std::string& name, std::int32_t unit);
  virtual void WriteBool(bool value);
  virtual void WriteEnum(std::int32_t value);
  // The choice's text followed by `suffix` (a summary of what the choice names).
  void WriteEnumWithSuffix(std::int32_t value, const std::string& suffix);
  virtual void WriteInt(std::int64_t value);
  virtual void WriteDouble(double value_si);
  // Components as "X:..; Y:..; Z:.."; lower-case letters through WriteVectorLower.
  virtual void WriteVector(const double value_si[3]);
  void WriteVectorLower(const double value_si[3]);
  virtual void WriteText(const std::string& text);
  virtual void WriteQuotedText(const std::string& text);
  virtual void BeginTable(std::int32_t table);
  virtual void NextRow();
  virtual void EndTable();

  // Whether sections add what only one object's own page shows (an imported body's accuracy).
  virtual bool WritesDetails() const { return details_; }
  void SetDetails(bool on) { details_ = on; }
  // Layouts write nothing while set.
  bool OmitsLayouts() const { return omit_layouts_; }
  void SetOmitLayouts(bool on) { omit_layouts_ = on; }
  // Set around a value that is a temperature difference: the unit's offset is left out (in a
  // table, of the first column only).
  void SetDifference(bool on) { difference_ = on; }
  bool Difference() const { return difference_; }
  // The user's units the values are written in; null: SI.
  const common::CUnitsTable* Units() const { return units_; }

 protected:
  // What the formats write. `text` of a value is already in the display unit.
  virtual void OnRaw(const std::string&) {}
  virtual void OnBeginDocument() {}
  virtual void OnEndDocument() {}
  virtual void OnBeginSection(bool /*expanded*/) {}
  virtual void OnEndSection() {}
  virtual void OnBeginGroup() {}
  virtual void OnEndGroup() {}
  virtual void OnBeginTable() {}
  virtual void OnNextRow() {}
  virtual void OnEndTable() {}
  virtual void OnLabel() {}
  virtual void OnQuotedText(bool /*in_table*/, const std::string&) {}
  virtual void OnBool(bool /*in_table*/, bool) {}
  virtual void OnText(bool /*in_table*/, const std::string&) {}
  virtual void OnInt64(bool /*in_table*/, std::int64_t) {}
  virtual void OnDouble(bool /*in_table*/, double) {}
  virtual void OnVector(bool /*in_table*/, const double[3], bool /*lower_case*/) {}

  // The pending label's or current column's text and unit (null: none).
  const std::string& CurrentText() const { return text_; }
  const common::CUnitDef* CurrentUnit() const { return unit_; }
  // The unit of a category of the vocabulary, null for -1 or one the table lacks.
  const common::CUnitDef* UnitOf(std::int32_t category) const;
  std::int32_t TopId() const { return ids_.empty() ? -1 : ids_.back(); }
  std::int32_t Columns() const { return columns_; }
  std::int32_t Row() const { return row_; }
  std::int32_t Column() const { return column_; }
  bool InTable() const { return columns_ != 0; }

 private:
  void Opened(std::int32_t id);
  void Pop();
  void ResetPending();
  // Before a cell's value: the column's label, kind, unit and choice set.
  void ResolveColumn();
  // After a value: the next cell, or the label's end.
  void ValueWritten();
  double Shown(double value_si) const;

  const IReportElementInfoProvider& info_;
  const common::CUnitsTable* units_;
  std::vector<std::int32_t> ids_;
  std::string text_;
  std::int32_t kind_ = 0;
  const common::CUnitDef* unit_ = nullptr;
  std::int32_t set_ = -1;
  std::int32_t columns_ = 0, row_ = 0, column_ = 0;
  bool difference_ = false;
  bool details_ = false;
  bool omit_layouts_ = false;
  std::string suffix_;
  bool lower_case_ = false;
};

// A labelled value in one call: the label, then the value in the form its label shows.
namespace labelled {
inline void Bool(CReportWriter& w, std::int32_t label, bool value) { w.WriteLabel(label), w.WriteBool(value); }
inline void Choice(CReportWriter& w, std::int32_t label, std::int32_t value) { w.WriteLabel(label), w.WriteEnum(value); }
inline void Integer(CReportWriter& w, std::int32_t label, std::int64_t value) { w.WriteLabel(label), w.WriteInt(value); }
inline void Real(CReportWriter& w, std::int32_t label, double value_si) { w.WriteLabel(label), w.WriteDouble(value_si); }
inline void Vector(CReportWriter& w, std::int32_t label, const double value_si[3]) {
  w.WriteLabel(label), w.WriteVector(value_si);
}
}  // namespace labelled

}  // namespace modeller
