#include "modeller/project-io/report/report_writer_xml.hpp"

#include <cstdio>

namespace modeller {

namespace {
std::string Real(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
}  // namespace

void CReportWriterXml::OnBeginDocument() { Out() << "<?xml version=\"1.0\"?>\n<report>\n"; }
void CReportWriterXml::OnEndDocument() { Out() << "</report>\n"; }
void CReportWriterXml::OnBeginSection(bool) { Out() << "<section><title>" << EscapeMarkup(CurrentText()) << "</title>\n"; }
void CReportWriterXml::OnEndSection() { Out() << "</section>"; }
void CReportWriterXml::OnBeginGroup() { Out() << "<group><title>" << EscapeMarkup(CurrentText()) << "</title>\n"; }
void CReportWriterXml::OnEndGroup() { Out() << "</group>\n"; }
void CReportWriterXml::OnBeginTable() { OnBeginGroup(); }
void CReportWriterXml::OnNextRow() { Out() << "</group>\n"; }
void CReportWriterXml::OnEndTable() { Out() << "</group>\n"; }

void CReportWriterXml::OnLabel() {
  Out() << "<property><name>" << EscapeMarkup(CurrentText()) << "</name>";
  if (CurrentUnit() != nullptr) Out() << "<unit>" << EscapeMarkup(CurrentUnit()->name) << "</unit>";
}

void CReportWriterXml::CellStart() {
  if (Column() == 1) Out() << "<group>\n";
  Out() << "<property><name>" << EscapeMarkup(CurrentText()) << "</name>\n";
  if (CurrentUnit() != nullptr) Out() << "<unit>" << EscapeMarkup(CurrentUnit()->name) << "</unit>";
}

void CReportWriterXml::Value(bool in_table, const std::string& text) {
  if (in_table) CellStart();
  Out() << "<value>" << EscapeMarkup(text) << "</value></property>";
}

void CReportWriterXml::OnQuotedText(bool in_table, const std::string& text) { Value(in_table, text); }
void CReportWriterXml::OnBool(bool in_table, bool value) { Value(in_table, value ? "Yes" : "No"); }
void CReportWriterXml::OnText(bool in_table, const std::string& text) { Value(in_table, text); }
void CReportWriterXml::OnInt64(bool in_table, std::int64_t value) { Value(in_table, std::to_string(value)); }
void CReportWriterXml::OnDouble(bool in_table, double value) { Value(in_table, Real(value)); }

void CReportWriterXml::OnVector(bool in_table, const double value[3], bool) {
  if (in_table) CellStart();
  for (int i = 0; i < 3; ++i) Out() << "<value>" << Real(value[i]) << "</value>";
  Out() << "</property>";
}

}  // namespace modeller
