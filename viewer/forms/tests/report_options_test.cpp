// The project report dialog's rules.
#include "forms/report_options.hpp"

#include <gtest/gtest.h>

namespace viewer::forms {
namespace {

TEST(ReportOptions, TheProposedNameReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char *path, *want;
  } cases[] = {{"/r/box.plt", "/r/box.htm"},
               {"/r/box", "/r/box.htm"},
               {"/r.v2/box", "/r.v2/box.htm"},  // cut at the folder's dot before
               {"/r.v2/box.a.plt", "/r.v2/box.a.htm"},
               {"C:\\r.v2\\box", "C:\\r.v2\\box.htm"},
               {"", ".htm"}};
  for (const Case& c : cases) EXPECT_EQ(ProposedReportName(c.path), c.want) << c.path;
}

TEST(ReportOptions, PartsTheReportLacksStayUncheckedAndOkKeepsTheirChoices) {
  const ReportParts parts = ScanReportParts("<h2 id=\"Global Settings\">\n<div id=\"Enclosure Objects\">\n<p id=Grid>\n");
  EXPECT_TRUE(parts.global_settings);
  EXPECT_TRUE(parts.enclosure);
  EXPECT_FALSE(parts.interior);
  EXPECT_FALSE(parts.grid);  // not in quotes
  // The section markers of the project report mark its parts.
  const ReportParts marked = ScanReportParts("<!-- Begin Section [Solver Settings]-->\n<div id=\"Solver_Settings\">\n");
  EXPECT_TRUE(marked.solver_settings);
  EXPECT_FALSE(marked.global_settings);
  CReportSettings s;
  s.bGrid = 1, s.bInterior = 1;
  ReportForm f = LoadReportForm(s, parts, {"/Enclosure/Fan"}, "/a.b/run.plt");
  EXPECT_EQ(f.grid, 0);
  EXPECT_EQ(f.global_settings, 1);
  EXPECT_EQ(f.path, "/a.b/run.htm");
  f.global_settings = 0;
  f.scene_width = 320;
  // The objects: each once, whatever its case; a path that begins another is its own.
  AddReportPaths(f.objects, {"/ENCLOSURE/fan", "/Enclosure/Fan 1", "/Interior/U1"});
  EXPECT_EQ(f.objects, (std::vector<std::string>{"/Enclosure/Fan", "/Enclosure/Fan 1", "/Interior/U1"}));
  RemoveReportPaths(f.objects, {0, 0});
  EXPECT_EQ(f.objects, (std::vector<std::string>{"/Enclosure/Fan 1", "/Interior/U1"}));
  std::vector<std::string> doc_objects;
  f.objects = {"/Interior/U1"};
  ApplyReportForm(f, parts, s, doc_objects);
  EXPECT_EQ(doc_objects, std::vector<std::string>{"/Interior/U1"});
  EXPECT_EQ(s.bGrid, 1);            // the report has no grid: left as it was
  EXPECT_EQ(s.bInterior, 1);        // nor interior objects
  EXPECT_EQ(s.bEnclosure, 0);       // no enclosure object listed
  EXPECT_EQ(s.bGlobalSettings, 0);
  EXPECT_EQ(s.n3DWidth, 320);
  EXPECT_EQ(s.strReportFile, "/a.b/run.htm");
}

TEST(ReportOptions, RemovingSeveralEntriesKeepsTheOthersInOrderAndSizesAreWholeNumbers) {
  std::vector<std::string> list;
  for (int i = 0; i < 9; ++i) list.push_back(std::to_string(i));
  RemoveReportPaths(list, {7, 1, 4});
  EXPECT_EQ(list, (std::vector<std::string>{"0", "2", "3", "5", "6", "8"}));
  int v = 0;
  EXPECT_TRUE(ReadPictureSize(" 640 ", v));
  EXPECT_EQ(v, 640);
  for (const char* bad : {"", "6.5", "64x", "99999999999"}) EXPECT_FALSE(ReadPictureSize(bad, v)) << bad;
}

}  // namespace
}  // namespace viewer::forms
