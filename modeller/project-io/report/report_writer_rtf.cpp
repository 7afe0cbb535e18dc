#include "modeller/project-io/report/report_writer_rtf.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "common/text/rich_text.hpp"

namespace modeller {

namespace {
constexpr const char* kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
    "Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}{\\f3\\froman Times New Roman;}}\n"
    "{\\colortbl;\\red32\\green32\\blue32;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\n";
}  // namespace

CReportWriterRtf::CReportWriterRtf(const IReportElementInfoProvider& info, const common::CUnitsTable* units,
                                   bool details, std::locale numbers)
    : CReportWriter(info, units), numbers_(std::move(numbers)) {
  SetDetails(details);
}

std::locale CReportWriterRtf::UserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();  // an environment naming a locale the system lacks
  }
}

void CReportWriterRtf::Open() {
  Start();
  text_ += kHeader;
}

void CReportWriterRtf::Close() {
  Finish();
  text_ += "}";
}

std::string CReportWriterRtf::UnitText(const common::CUnitDef& unit) const {
  std::string name = unit.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return common::EscapeRich(name);
}

void CReportWriterRtf::Heading(const char* size) {
  text_ += "\\pard\\sb300\\sa100\\tx" + std::to_string(indent_) + "\\plain\\f2\\" + size + "\\cf0\\tab {\\b " +
           common::EscapeRich(CurrentText()) + "}\\par\n";
  indent_ += 300;
}

void CReportWriterRtf::OnBeginSection(bool) { Heading("fs22"); }
void CReportWriterRtf::OnBeginGroup() { Heading("fs21"); }

void CReportWriterRtf::TabStops() {
  text_ += "\\pard\\tx" + std::to_string(indent_);
  int stop = indent_;
  for (int i = 1; i <= Columns(); ++i) {
    stop += i == 1 ? 400 : 2500;
    text_ += "\\tx" + std::to_string(stop);
  }
  text_ += "\\tab ";
}

void CReportWriterRtf::OnBeginTable() {
  text_ += "\\pard\\sb200\\tx" + std::to_string(indent_) + "\\plain\\f2\\fs20\\cf0\\tab " +
           common::EscapeRich(CurrentText()) + "\\par\n";
  TabStops();
  for (int i = 1; i <= Columns(); ++i) {
    std::string label;
    std::int32_t kind = 0, unit = -1, set = -1;
    Info().GetColumnLabel(TopId(), i, label, kind, unit, set);
    text_ += "\\tab " + common::EscapeRich(label);
    if (const common::CUnitDef* u = UnitOf(unit))
      text_ += " (\\plain\\f2\\fs20\\cf2 {\\v www.}" + UnitText(*u) + "\\plain\\f2\\fs20\\cf0)";
  }
  text_ += "\\par\n";
}

void CReportWriterRtf::OnLabel() {
  text_ += "\\pard\\sl250\\tx" + std::to_string(indent_) + "\\tx3600\\plain\\f2\\fs20\\cf0\\tab " +
           common::EscapeRich(CurrentText());
  if (CurrentUnit() != nullptr)
    text_ += " (\\plain\\f2\\fs20\\cf2 {\\v www.}" + UnitText(*CurrentUnit()) + "\\plain\\f2\\fs20\\cf0 )";
}

void CReportWriterRtf::Cell(bool in_table, const std::string& rich) {
  if (in_table && Column() == 1) TabStops();
  text_ += "\\tab\\plain\\f2\\fs20\\cf2 " + rich;
  if (!in_table || Column() == Columns()) text_ += "\\par\n";
}

void CReportWriterRtf::OnQuotedText(bool in_table, const std::string& text) { Cell(in_table, common::EscapeRich(text)); }
void CReportWriterRtf::OnText(bool in_table, const std::string& text) { Cell(in_table, common::EscapeRich(text)); }
void CReportWriterRtf::OnBool(bool in_table, bool value) { Cell(in_table, value ? "Yes" : "No"); }

void CReportWriterRtf::OnInt64(bool in_table, std::int64_t value) {
  std::ostringstream text;
  text.imbue(numbers_);
  text << value;
  Cell(in_table, common::EscapeRich(text.str()));
}

void CReportWriterRtf::OnDouble(bool in_table, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  Cell(in_table, text);
}

void CReportWriterRtf::OnVector(bool in_table, const double value[3], bool lower_case) {
  char text[200];
  std::snprintf(text, sizeof text, lower_case ? "x:%g; y:%g; z:%g" : "X:%g; Y:%g; Z:%g", value[0], value[1], value[2]);
  Cell(in_table, text);
}

}  // namespace modeller
