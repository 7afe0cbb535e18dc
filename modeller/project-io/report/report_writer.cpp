#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

namespace {
constexpr std::int32_t kTitledGroupId = 12;
}

void CReportWriter::Start() {
  ids_.clear();
  ResetPending();
  columns_ = row_ = column_ = 0;
  OnBeginDocument();
}

void CReportWriter::Finish() { OnEndDocument(); }

const common::CUnitDef* CReportWriter::UnitOf(std::int32_t category) const {
  if (units_ == nullptr || category < 0 || category >= units_->CategoryCount()) return nullptr;
  const common::CUnitsCategory& c = units_->Category(category);
  return c.units.empty() ? nullptr : &c.CurrentUnit();
}

void CReportWriter::Opened(std::int32_t id) {
  ids_.push_back(id);
  kind_ = 0;
  unit_ = nullptr;
}

void CReportWriter::Pop() {
  if (!ids_.empty()) ids_.pop_back();
}

void CReportWriter::ResetPending() {
  text_.clear();
  kind_ = 0;
  unit_ = nullptr;
  set_ = -1;
}

void CReportWriter::BeginSection(std::int32_t section, bool expanded) {
  text_.clear();
  info_.GetSectionTitle(section, text_);
  Opened(section);
  OnBeginSection(expanded);
}

void CReportWriter::EndSection() {
  OnEndSection();
  Pop();
  ResetPending();
}

void CReportWriter::BeginGroup(std::int32_t group) {
  text_.clear();
  info_.GetGroupTitle(group, text_);
  Opened(group);
  OnBeginGroup();
}

void CReportWriter::BeginTitledGroup(const std::string& title) {
  text_ = title;
  Opened(kTitledGroupId);
  OnBeginGroup();
}

void CReportWriter::EndGroup() {
  OnEndGroup();
  Pop();
  ResetPending();
}

void CReportWriter::BeginTable(std::int32_t table) {
  text_.clear();
  columns_ = 0;
  info_.GetTableInfo(table, text_, columns_);
  // A table the vocabulary does not know still takes its cells, one per row.
  if (columns_ <= 0) columns_ = 1;
  ids_.push_back(table);
  row_ = 0;
  OnBeginTable();
  row_ = column_ = 1;
}

void CReportWriter::NextRow() {
  OnNextRow();
  ++row_;
  column_ = 1;
}

void CReportWriter::EndTable() {
  OnEndTable();
  columns_ = row_ = column_ = 0;
  Pop();
  ResetPending();
}

void CReportWriter::WriteLabel(std::int32_t property) {
  text_.clear();
  std::int32_t unit = -1;
  kind_ = 0;
  set_ = -1;
  info_.GetPropertyLabel(property, text_, kind_, unit, set_);
  ids_.push_back(property);
  unit_ = UnitOf(unit);
  OnLabel();
}

void CReportWriter::WriteFieldLabel(const std::string& name, std::int32_t unit) {
  text_ = name;
  kind_ = kReportReal;
  set_ = -1;
  ids_.push_back(-1);
  unit_ = UnitOf(unit);
  OnLabel();
}

void CReportWriter::ResolveColumn() {
  if (!InTable()) return;
  text_.clear();
  std::int32_t unit = -1;
  kind_ = 0;
  set_ = -1;
  info_.GetColumnLabel(TopId(), column_, text_, kind_, unit, set_);
  unit_ = UnitOf(unit);
}

void CReportWriter::ValueWritten() {
  if (InTable())
    ++column_;
  else
    Pop();
  ResetPending();
}

double CReportWriter::Shown(double value_si) const {
  if (unit_ == nullptr) return value_si;
  // The difference flag reaches a table's first column only.
  const bool difference = difference_ && (!InTable() || column_ == 1);
  return unit_->FromSI(value_si, difference);
}

void CReportWriter::WriteBool(bool value) {
  ResolveColumn();
  OnBool(InTable(), value);
  ValueWritten();
}

// The two calls below pass their extra argument beside the virtual call, so a format that
// writes values itself (the information page) still receives them.
void CReportWriter::WriteEnumWithSuffix(std::int32_t value, const std::string& suffix) {
  suffix_ = suffix;
  WriteEnum(value);
  suffix_.clear();
}

void CReportWriter::WriteEnum(std::int32_t value) {
  ResolveColumn();
  std::string text;
  info_.GetEnumText(set_, value, text);
  OnText(InTable(), text + suffix_);
  ValueWritten();
}

void CReportWriter::WriteInt(std::int64_t value) {
  ResolveColumn();
  OnInt64(InTable(), value);
  ValueWritten();
}

void CReportWriter::WriteDouble(double value_si) {
  ResolveColumn();
  OnDouble(InTable(), Shown(value_si));
  ValueWritten();
}

void CReportWriter::WriteVector(const double value_si[3]) {
  ResolveColumn();
  // Positions: each component an absolute value, whatever the difference flag says.
  double shown[3];
  for (int i = 0; i < 3; ++i) shown[i] = unit_ != nullptr ? unit_->FromSI(value_si[i], false) : value_si[i];
  OnVector(InTable(), shown, lower_case_);
  ValueWritten();
}

void CReportWriter::WriteVectorLower(const double value_si[3]) {
  lower_case_ = true;
  WriteVector(value_si);
  lower_case_ = false;
}

void CReportWriter::WriteText(const std::string& text) {
  ResolveColumn();
  OnText(InTable(), text);
  ValueWritten();
}

void CReportWriter::WriteQuotedText(const std::string& text) {
  ResolveColumn();
  OnQuotedText(InTable(), text);
  ValueWritten();
}

}  // namespace modeller
