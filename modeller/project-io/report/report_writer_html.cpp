#include "modeller/project-io/report/report_writer_html.hpp"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace modeller {

namespace {

constexpr const char* kStyle =
    "<style type=\"text/css\"><!--\n"
    "body {font-family: \"Courier New\", Courier, mono; font-size: 10pt; font-style: normal}\n"
    "h1 {font-size: 16pt; text-align: center}\n"
    ".h2 {background-color: #EEEEDD; font-size: 12pt; font-weight: bold}\n"
    "h3 {font-size: 10pt; font-weight: bold; margin-top: 5pt; margin-bottom: 5pt}\n"
    "p {margin-top: 0pt; margin-bottom: 0pt}\n"
    ".pcb {font-size: 11px; font-family: \"Verdana\"}\n"
    ".indent {margin-left: 26px; margin-top: 5pt; margin-bottom: 5pt}\n"
    ".value {color: #990000}\n"
    ".unit {color: #0033CC}\n"
    ".plus {\n"
    "\tborder: #000000 1px solid;\n"
    "\tcolor: #000000;\n"
    "\tbackground-color: #EEEEDD;\n"
    "\tfont-size: 12px;\n"
    "\tfont-family: Courier;\n"
    "\ttext-align: center;\n"
    "\tmargin-right: 5px;\n"
    "\tpadding: 3px\n"
    "}\n"
    "--></style>\n";

// A section's box is its clicked element; the section's division has the id after "span_".
constexpr const char* kScript =
    "<script type=\"text/javascript\">\n"
    "function Switch(box) {\n"
    "\tvar section = document.getElementById(box.id.substring(5));\n"
    "\tif (section.style.display == \"none\") {\n"
    "\t\tsection.style.display = \"\";\n"
    "\t\tbox.innerHTML = \"-\";\n"
    "\t} else {\n"
    "\t\tsection.style.display = \"none\";\n"
    "\t\tbox.innerHTML = \"+\";\n"
    "\t}\n"
    "}\n"
    "</script>\n";

struct TableLayout {
  std::vector<std::int32_t> ids;
  int number_width;
  std::vector<int> widths;
};

const TableLayout& LayoutOf(std::int32_t table) {
  static const std::vector<TableLayout> layouts = {
      {{418, 419, 420, 421, 434}, 10, {30, 30, 30}},
      {{424}, 20, {50, 30}},
      {{425, 448}, 20, {80}},
      {{429, 431}, 20, {30, 50}},
      {{435}, 10, {20, 30, 50}},
      {{444}, 12, {22, 22, 22, 22}},
      {{445, 446}, 12, {22, 22, 22, 22, 22}},
      {{449, 450, 451}, 20, {80}},
  };
  static const TableLayout other{{}, 20, {30, 50}};
  for (const TableLayout& layout : layouts)
    for (std::int32_t id : layout.ids)
      if (id == table) return layout;
  return other;
}

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A section's title as an element id: letters, digits, "-" and "_" kept, every other byte "_"
// (an id holds no blank).
std::string SectionId(const std::string& title) {
  std::string id = title.empty() ? std::string("section") : title;
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return id;
}

}  // namespace

void CReportWriterHtml::OnRaw(const std::string& text) { Out() << text; }

void CReportWriterHtml::OnBeginDocument() {
  std::string title;
  Info().GetReportTitle(title);
  title = EscapeMarkup(title);
  Out() << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n<title>" << title << "</title>\n"
        << "<!--KELVIA REPORT VERSION 1-->\n"
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
        << kStyle << kScript << "</head>\n<body bgcolor=\"#FFFFFF\">\n<h1>" << title << "</h1>\n";
}

void CReportWriterHtml::OnEndDocument() { Out() << "</body>\n</html>\n"; }

void CReportWriterHtml::OnBeginSection(bool expanded) {
  // The marker keeps the title as given: the viewer finds sections by it.
  const std::string id = SectionId(CurrentText());
  Out() << "<!-- Begin Section [" << CurrentText() << "]-->\n"
        << "<br><table>\n\t<tr>\n"
        << "\t\t<td><span id=\"span_" << id << "\" class=\"plus\" onclick=\"Switch(this)\">" << (expanded ? "-" : "+")
        << "</span></td>\n"
        << "\t\t<td valign=\"middle\"><span class=\"h2\">" << EscapeMarkup(CurrentText()) << "</span></td>\n"
        << "\t</tr>\n</table>\n"
        << "<div class=\"indent\" id=\"" << id << (expanded ? "\">\n" : "\" style=\"display:none;\">\n");
}

void CReportWriterHtml::OnEndSection() { Out() << "</div>\n<!-- End Section -->\n"; }

void CReportWriterHtml::OnBeginGroup() {
  Out() << "<h3>" << EscapeMarkup(CurrentText()) << "</h3>\n<div class=\"indent\">\n";
}

void CReportWriterHtml::OnEndGroup() { Out() << "</div>\n"; }

void CReportWriterHtml::OnBeginTable() {
  const TableLayout& layout = LayoutOf(TopId());
  Out() << "<h3>" << EscapeMarkup(CurrentText()) << "</h3>\n"
        << "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n"
        << "<tr bgcolor=\"#EEEEDD\"><td width=\"" << layout.number_width << "%\">#</td>";
  for (std::size_t i = 0; i < layout.widths.size(); ++i) {
    if (i > 0) Out() << "</td>";
    std::string label;
    std::int32_t kind = 0, unit = -1, set = -1;
    Info().GetColumnLabel(TopId(), static_cast<std::int32_t>(i + 1), label, kind, unit, set);
    Out() << "<td width=\"" << layout.widths[i] << "%\">" << EscapeMarkup(label);
    if (const common::CUnitDef* u = UnitOf(unit))
      Out() << " (<span class=\"unit\">" << EscapeMarkup(u->name) << "</span>)";
  }
  Out() << "</td></tr>\n";
  row_open_ = false;
}

void CReportWriterHtml::EndRow() {
  if (row_open_) Out() << "</tr>\n";
  row_open_ = false;
}

void CReportWriterHtml::OnNextRow() { EndRow(); }

void CReportWriterHtml::OnEndTable() {
  EndRow();
  Out() << "</table><br>\n";
}

void CReportWriterHtml::OnLabel() {
  Out() << "<p>" << EscapeMarkup(CurrentText());
  if (CurrentUnit() != nullptr) Out() << " (<span class=\"unit\">" << EscapeMarkup(CurrentUnit()->name) << "</span>)";
  Out() << " : ";
}

void CReportWriterHtml::CellStart() {
  if (!row_open_) Out() << "<tr>";
  row_open_ = true;
  if (Column() == 1) Out() << "<td bgcolor=\"#FFFFFF\">" << Row() << "</td>";
  Out() << "<td bgcolor=\"#FFFFFF\">";
}

void CReportWriterHtml::Value(bool in_table, const std::string& html) {
  if (in_table) CellStart();
  Out() << "<span class=\"value\">" << html << "</span>" << (in_table ? "</td>\n" : "</p>\n");
}

void CReportWriterHtml::OnQuotedText(bool in_table, const std::string& text) {
  Value(in_table, "\"" + EscapeMarkup(text) + "\"");
}
void CReportWriterHtml::OnBool(bool in_table, bool value) { Value(in_table, value ? "Yes" : "No"); }
void CReportWriterHtml::OnText(bool in_table, const std::string& text) { Value(in_table, EscapeMarkup(text)); }
void CReportWriterHtml::OnInt64(bool in_table, std::int64_t value) { Value(in_table, std::to_string(value)); }
void CReportWriterHtml::OnDouble(bool in_table, double value) { Value(in_table, Printf("%g", value)); }

void CReportWriterHtml::OnVector(bool in_table, const double value[3], bool lower_case) {
  if (in_table) CellStart();
  const char* letters = lower_case ? "xyz" : "XYZ";
  for (int i = 0; i < 3; ++i) Out() << letters[i] << ":<span class=\"value\">" << Printf("%g", value[i]) << "</span>; ";
  Out() << (in_table ? "</td>\n" : "</p>\n");
}

}  // namespace modeller
