#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/testing/temp_folder.hpp"
#include "common/text/rich_text.hpp"
#include "modeller/project-io/report/report_writer_html.hpp"
#include "modeller/project-io/report/report_writer_rtf.hpp"
#include "modeller/project-io/report/report_writer_xml.hpp"

namespace modeller {
namespace report_writers_test {

// A small vocabulary: section 1 "Objects", group 2 "Body", labels 3 "Width" (length), 4
// "Temperature" (temperature), 5 "Count", 6 "Kind" (choice set 7); table 444 of four columns,
// 422 of three (temperature, flow, flow per area) and 9 of two (temperature, temperature).
class Vocabulary final : public IReportElementInfoProvider {
 public:
  void GetReportTitle(std::string& text) const override { text = "Test Report"; }
  bool GetSectionTitle(std::int32_t id, std::string& text) const override { return Is(id == 1, text, "Objects"); }
  bool GetGroupTitle(std::int32_t id, std::string& text) const override { return Is(id == 2, text, "Body"); }
  bool GetPropertyLabel(std::int32_t id, std::string& text, std::int32_t& kind, std::int32_t& unit,
                        std::int32_t& set) const override {
    static const struct { const char* text; std::int32_t kind, unit, set; } rows[] = {
        {"Width", kReportReal, 0, -1}, {"Temperature", kReportReal, 1, -1},
        {"Count", kReportInteger, -1, -1}, {"Kind", kReportChoice, -1, 7}};
    if (id < 3 || id > 6) return false;
    const auto& r = rows[id - 3];
    text = r.text, kind = r.kind, unit = r.unit, set = r.set;
    return true;
  }
  bool GetEnumText(std::int32_t set, std::int32_t value, std::string& text) const override {
    return Is(set == 7 && value == 1, text, "Wall");
  }
  bool GetTableInfo(std::int32_t id, std::string& title, std::int32_t& columns) const override {
    columns = id == 444 ? 4 : id == 422 ? 3 : id == 9 ? 2 : 0;
    return Is(columns != 0, title, "Table " + std::to_string(id));
  }
  bool GetColumnLabel(std::int32_t table, std::int32_t column, std::string& text, std::int32_t& kind,
                      std::int32_t& unit, std::int32_t& set) const override {
    kind = kReportReal, set = -1;
    unit = (table == 9 || (table == 422 && column == 1)) ? 1 : -1;
    return Is(true, text, "C" + std::to_string(column));
  }

 private:
  static bool Is(bool known, std::string& text, const std::string& value) {
    if (known) text = value;
    return known;
  }
};

// Length in millimetres (category 0), temperature in degrees Celsius (category 1), whose
// label has a blank for the RTF's joined unit.
common::CUnitsTable Units() {
  common::CUnitsTable units;
  units.RemoveAllCategories();
  common::CUnitsCategory length{"Length", 0, {}};
  length.AddUnit({"mm", "", 0.001, 0.0});
  common::CUnitsCategory temperature{"Temperature", 0, {}};
  temperature.AddUnit({"deg C", "", 1.0, 273.15});
  units.AddCategory(length);
  units.AddCategory(temperature);
  return units;
}

struct Folder {
  common::testing::TempFolder temp{"report-writers-"};
  std::filesystem::path path{temp.path()};
  std::string File(const std::string& name) const { return (path / name).string(); }
};

std::string Read(const std::string& path) { return common::testing::ReadAll(path); }

template <class Writer, class Body>
std::string Written(Body body) {
  Folder folder;
  const Vocabulary vocabulary;
  const common::CUnitsTable units = Units();
  Writer w(vocabulary, &units);
  EXPECT_TRUE(w.Open(folder.File("r")));
  body(w);
  EXPECT_TRUE(w.Close());
  return Read(folder.File("r"));
}

std::string After(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  return at == std::string::npos ? "<missing " + start + ">" : text.substr(at);
}

TEST(ReportWriterHtml, ALabelledLengthInASectionIsOneLineInMillimetres) {
  const std::string html = Written<CReportWriterHtml>([](CReportWriter& w) {
    w.BeginSection(1, true);
    w.WriteLabel(3);
    w.WriteDouble(0.01);
    w.EndSection();
    w.BeginSection(1, false);
    w.EndSection();
  });
  EXPECT_EQ(html.find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                      "<html>\n<head>\n<title>Test Report</title>\n<!--KELVIA REPORT VERSION 1-->\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"), 0u);
  EXPECT_NE(html.find("<div class=\"indent\" id=\"Objects\">\n"
                      "<p>Width (<span class=\"unit\">mm</span>) : <span class=\"value\">10</span></p>\n"
                      "</div>\n<!-- End Section -->\n"),
            std::string::npos)
      << html;
  // The collapsed one: hidden division, "+" box; both share the title as their id.
  EXPECT_NE(html.find("<span id=\"span_Objects\" class=\"plus\" onclick=\"Switch(this)\">+</span></td>\n"), std::string::npos);
  EXPECT_NE(html.find("<div class=\"indent\" id=\"Objects\" style=\"display:none;\">\n"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 16), "</body>\n</html>\n");
}

TEST(ReportWriterHtml, TablesTakeTheirLayoutFromTheirIdAndCellsFromTheVocabulary) {
  const std::string html = Written<CReportWriterHtml>([](CReportWriter& w) {
    for (std::int32_t table : {444, 422}) {
      w.BeginTable(table);
      const int columns = table == 444 ? 4 : 3;
      for (int row = 0; row < 2; ++row) {
        for (int c = 1; c <= columns; ++c) w.WriteDouble(row * 10 + c);
        w.NextRow();
      }
      w.EndTable();
    }
  });
  const std::string cell = "<td bgcolor=\"#FFFFFF\">";
  const std::string value = "<span class=\"value\">";
  // 444: closed heading of four columns; rows begin with their numbers.
  EXPECT_NE(html.find("<tr bgcolor=\"#EEEEDD\"><td width=\"12%\">#</td><td width=\"22%\">C1</td><td width=\"22%\">C2"
                      "</td><td width=\"22%\">C3</td><td width=\"22%\">C4</td></tr>\n<tr>" +
                      cell + "1</td>" + cell + value + "1</span></td>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find(cell + value + "4</span></td>\n</tr>\n<tr>" + cell + "2</td>" + cell + value + "11</span></td>\n"),
            std::string::npos);
  EXPECT_NE(html.find(value + "14</span></td>\n</tr>\n</table><br>\n"), std::string::npos);
  // 422: the default heading of two columns; the rows keep all three cells, the first
  // column in its unit.
  const std::string t422 = After(html, "<h3>Table 422</h3>");
  EXPECT_NE(t422.find("<td width=\"20%\">#</td><td width=\"30%\">C1 (<span class=\"unit\">deg C</span>)</td>"
                      "<td width=\"50%\">C2</td></tr>\n<tr>" + cell + "1</td>"),
            std::string::npos)
      << t422;
  EXPECT_NE(t422.find(value + "-272.15</span></td>\n" + cell + value + "2</span></td>\n" + cell + value + "3</span>"),
            std::string::npos)
      << t422;
}

TEST(ReportWriterHtml, ValuesOfEachKindAndInsertedTextsEscaped) {
  const std::string html = Written<CReportWriterHtml>([](CReportWriter& w) {
    w.BeginTitledGroup("a<b&[c]");
    w.WriteLabel(5), w.WriteInt(1234567);
    w.WriteLabel(6), w.WriteEnum(1);
    w.WriteFieldLabel("Gap \"x\"", 0), w.WriteQuotedText("abc<");
    w.WriteLabel(3);
    const double v[3] = {0.001, 0.002, 0.003};
    w.WriteVectorLower(v);
    w.WriteLabel(5), w.WriteBool(true);
    w.EndGroup();
  });
  const std::string body = After(html, "<h3>");
  EXPECT_EQ(body,
            "<h3>a&lt;b&amp;[c]</h3>\n<div class=\"indent\">\n"
            "<p>Count : <span class=\"value\">1234567</span></p>\n"
            "<p>Kind : <span class=\"value\">Wall</span></p>\n"
            "<p>Gap &quot;x&quot; (<span class=\"unit\">mm</span>) : <span class=\"value\">\"abc&lt;\"</span></p>\n"
            "<p>Width (<span class=\"unit\">mm</span>) : x:<span class=\"value\">1</span>; y:<span class=\"value\">2</span>; "
            "z:<span class=\"value\">3</span>; </p>\n"
            "<p>Count : <span class=\"value\">Yes</span></p>\n"
            "</div>\n</body>\n</html>\n");
}

TEST(ReportWriterXml, EmptyReportSectionsTablesAndEscaping) {
  EXPECT_EQ(Written<CReportWriterXml>([](CReportWriter&) {}), "<?xml version=\"1.0\"?>\n<report>\n</report>\n");
  const std::string xml = Written<CReportWriterXml>([](CReportWriter& w) {
    w.BeginSection(1, false);
    w.WriteLabel(3), w.WriteDouble(0.01);
    w.EndSection();
    w.BeginSection(1, true);
    w.BeginTable(9);
    w.WriteDouble(300), w.WriteDouble(310);
    w.NextRow();
    w.EndTable();
    w.WriteLabel(3);
    const double v[3] = {0.001, 0.002, 0.003};
    w.WriteVector(v);
    w.WriteFieldLabel("a<b&[c]", -1), w.WriteText("x&y");
    w.EndSection();
  });
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\"?>\n<report>\n"
            "<section><title>Objects</title>\n"
            "<property><name>Width</name><unit>mm</unit><value>10</value></property></section>"
            "<section><title>Objects</title>\n"
            "<group><title>Table 9</title>\n<group>\n"
            "<property><name>C1</name>\n<unit>deg C</unit><value>26.85</value></property>"
            "<property><name>C2</name>\n<unit>deg C</unit><value>36.85</value></property></group>\n</group>\n"
            "<property><name>Width</name><unit>mm</unit><value>1</value><value>2</value><value>3</value></property>"
            "<property><name>a&lt;b&amp;[c]</name><value>x&amp;y</value></property></section></report>\n");
}

TEST(ReportWriter, TheDifferenceFlagLeavesOutTheOffsetOfALabelAndOfATablesFirstColumnOnly) {
  const std::string xml = Written<CReportWriterXml>([](CReportWriter& w) {
    w.SetDifference(true);
    w.WriteLabel(4), w.WriteDouble(10);
    w.BeginTable(9);
    w.WriteDouble(10), w.WriteDouble(300);
    w.NextRow();
    w.EndTable();
    w.SetDifference(false);
    w.WriteLabel(4), w.WriteDouble(300);
    // A value after a value, without its own label, has no unit left over.
    w.WriteDouble(300);
  });
  EXPECT_NE(xml.find("<name>Temperature</name><unit>deg C</unit><value>10</value>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<name>C1</name>\n<unit>deg C</unit><value>10</value></property>"
                     "<property><name>C2</name>\n<unit>deg C</unit><value>26.85</value>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<unit>deg C</unit><value>26.85</value></property><value>300</value></property>"),
            std::string::npos)
      << xml;
}

TEST(ReportWriterFile, AFolderThatDoesNotExistOpensNothingAndAnUnfinishedReportKeepsTheOldFile) {
  Folder folder;
  const Vocabulary vocabulary;
  {
    CReportWriterHtml w(vocabulary);
    EXPECT_FALSE(w.Open(folder.File("missing/r.htm")));
    EXPECT_FALSE(w.Close());
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  const std::string path = folder.File("r.htm");
  std::ofstream(path) << "the report before";
  {
    CReportWriterHtml w(vocabulary);
    ASSERT_TRUE(w.Open(path));
    EXPECT_FALSE(w.Open(path));  // already open
    w.BeginSection(1, true);
  }  // given up before Close
  EXPECT_EQ(Read(path), "the report before");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

// Digits grouped by threes with a comma, as an English user's locale does.
struct Thousands : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(ReportWriterRtf, HeaderLabelsTablesAndEscapes) {
  const Vocabulary vocabulary;
  const common::CUnitsTable units = Units();
  const std::string header =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
      "Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}{\\f3\\froman Times New Roman;}}\n"
      "{\\colortbl;\\red32\\green32\\blue32;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\n";
  {
    CReportWriterRtf empty(vocabulary, &units, false);
    empty.Open();
    empty.Close();
    EXPECT_EQ(empty.Text(), header + "}");
  }
  CReportWriterRtf w(vocabulary, &units, false, std::locale(std::locale::classic(), new Thousands));
  w.Open();
  w.WriteLabel(4), w.WriteDouble(300);
  w.WriteLabel(5), w.WriteInt(1234567);
  w.BeginSection(1, true);
  w.BeginTitledGroup("x{y}\\z");
  w.BeginTable(422);
  for (double v : {1.0, 2.0, 3.0}) w.WriteDouble(v + 273.15);
  w.NextRow();
  w.EndTable();
  w.EndGroup();
  w.EndSection();
  w.Close();
  const std::string text = w.Text().substr(header.size());
  EXPECT_EQ(text.substr(0, text.find("\\pard\\sb300")),
            "\\pard\\sl250\\tx100\\tx3600\\plain\\f2\\fs20\\cf0\\tab Temperature (\\plain\\f2\\fs20\\cf2 {\\v www.}deg_C"
            "\\plain\\f2\\fs20\\cf0 )\\tab\\plain\\f2\\fs20\\cf2 26.85\\par\n"
            "\\pard\\sl250\\tx100\\tx3600\\plain\\f2\\fs20\\cf0\\tab Count\\tab\\plain\\f2\\fs20\\cf2 1,234,567\\par\n");
  // The group 300 twips right of the section, the table 300 further with stops at 700, 1100, 3600, 6100
  // on its heading and its row; the paragraph ends after the third cell only.
  EXPECT_NE(text.find("\\pard\\sb300\\sa100\\tx100\\plain\\f2\\fs22\\cf0\\tab {\\b Objects}\\par\n"
                      "\\pard\\sb300\\sa100\\tx400\\plain\\f2\\fs21\\cf0\\tab {\\b x\\{y\\}\\\\z}\\par\n"),
            std::string::npos)
      << text;
  const std::string stops = "\\pard\\tx700\\tx1100\\tx3600\\tx6100\\tab ";
  EXPECT_NE(text.find(stops + "\\tab C1 (\\plain\\f2\\fs20\\cf2 {\\v www.}deg_C\\plain\\f2\\fs20\\cf0)\\tab C2\\tab C3\\par\n" +
                      stops + "\\tab\\plain\\f2\\fs20\\cf2 1\\tab\\plain\\f2\\fs20\\cf2 275.15\\tab\\plain\\f2\\fs20\\cf2 276.15\\par\n\\par\n}"),
            std::string::npos)
      << text;
  // The shared reader gives the title back as it was typed.
  EXPECT_NE(common::RichTextToPlain(w.Text()).find("x{y}\\z"), std::string::npos);
}

}  // namespace report_writers_test
}  // namespace modeller
