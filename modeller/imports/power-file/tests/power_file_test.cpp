#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/power-file/power_file.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/imports/power-file/tests/test_paths.hpp"

namespace modeller {
namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project with a group "Board" in the model holding solid blocks with powers.
struct PowerFixture {
  CAppContext app;
  common::ScriptedPrompt prompt;
  CKelviaDoc doc{app};
  CGroupObj* board = nullptr;
  PowerFixture() {
    app.SetPrompt(&prompt);
    doc.InitNewDocument();
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Board");
    doc.GetRoot()->GetInterior()->AddChild(group.get());
    board = group.get();
  }
  CNodeObj* AddBlock(const std::string& name, const CDependentPropImpl& power) {
    Ref<CCompObj> c(CreateCompObj(kPropsSBL, 1));
    c->Release();
    c->SetName(name);
    EXPECT_TRUE(c->IsParamSupported(7));
    c->SetParamDependent(7, power);
    board->AddChild(c.get());
    return c.get();
  }
  std::string Path(const std::string& name) { return app.TempFolder() + name; }
};

CDependentPropImpl Table(std::initializer_list<std::pair<double, double>> points) {
  auto* f = new CPieceLinearFunc;
  for (const auto& [x, y] : points) f->Add(x, y);
  CDependentPropImpl v(0.0);
  v.SetDependenceFunc(f);
  return v;
}

TEST(PowerFile, CsvExportOfOneObject) {
  PowerFixture f;
  f.AddBlock("U1", CDependentPropImpl(2.5));
  const std::vector<PowerEntry> entries = CollectPowerEntries(f.doc, false);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].path, GetNodePath(f.board->GetChildAt(0), f.doc.GetRoot(), true));
  const std::string path = f.Path("powers.csv");
  ASSERT_TRUE(ExportPowerFile(f.doc, path, false, ";"));
  EXPECT_EQ(ReadWholeFile(path), entries[0].path + ";2.500000e+00\n");
  ASSERT_TRUE(WritePowerCsv(path, {{"/Board/U1", CDependentPropImpl(2.5)}}, ";"));
  EXPECT_EQ(ReadWholeFile(path), "/Board/U1;2.500000e+00\n");
  // Selected objects only: nothing selected gives the message.
  EXPECT_FALSE(ExportPowerFile(f.doc, path, true));
  EXPECT_EQ(f.prompt.last(), "Objects with power were not found.");
  f.board->SetFlags(node_flags::kSelected, 0);
  EXPECT_EQ(CollectPowerEntries(f.doc, true).size(), 1u);
}

TEST(PowerFile, WorkbookWithTwoTablesAndAConstant) {
  PowerFixture f;
  f.AddBlock("U1", Table({{300, 1.0}, {350, 2.0}}));
  f.AddBlock("U2", CDependentPropImpl(0.75));
  f.AddBlock("U3", Table({{0, 3.0}, {10, 4.0}, {20, 5.0}}));
  const std::string path = f.Path("powers.xlsx");
  ASSERT_TRUE(ExportPowerFile(f.doc, path, false));
  platform::xlsx::Workbook book = platform::xlsx::Workbook::Open(path);
  const platform::xlsx::Worksheet& s = book.Sheet("Sheet1");
  EXPECT_EQ(s.Find("D1")->text, "Table 1");
  EXPECT_EQ(s.Find("G1")->text, "Table 2");
  EXPECT_EQ(s.Find("B1")->formula, "D1");
  EXPECT_EQ(s.Find("B3")->formula, "G1");
  EXPECT_EQ(s.Find("B2")->number, 0.75);
  EXPECT_EQ(s.Find("H4")->number, 5.0);
  // Our import reads the tables back below their headers.
  const std::vector<PowerImportRow> rows = ReadPowerSheet(s);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_TRUE(rows[2].value.IsDependent());
  EXPECT_EQ(rows[2].value.GetFunction()->GetCount(), 3);
  EXPECT_EQ(rows[2].display, "Table 2");
  EXPECT_EQ(rows[1].display, "0.75");
  // And so does another reader.
  const std::string script =
      "import sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "ok = ws['A1'].value.endswith('/Board/U1') and ws['B1'].value == '=D1' and ws['D1'].value == 'Table 1'"
      " and ws['G1'].value == 'Table 2' and ws['B2'].value == 0.75 and ws['E3'].value == 2.0\n"
      "sys.exit(0 if ok else 1)\n";
  const std::string script_path = f.Path("check.py");
  std::ofstream(script_path) << script;
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) GTEST_SKIP() << "openpyxl missing";
  EXPECT_EQ(std::system(("/usr/bin/python3 " + script_path + " " + path).c_str()), 0);
}

TEST(PowerFile, ImportMatchesAndAppliesRows) {
  PowerFixture f;
  CNodeObj* u1 = f.AddBlock("U1", CDependentPropImpl(0.0));
  CNodeObj* u2 = f.AddBlock("U2", CDependentPropImpl(0.0));
  // A workbook written by another program, with a text in B3: rows 1 and 2 only.
  std::vector<PowerImportRow> seen;
  ASSERT_TRUE(ImportPowerFile(f.doc, std::string(POWER_TEST_DATA) + "/openpyxl-text-in-b3.xlsx",
                              [&](std::vector<PowerImportRow>& rows) {
                                seen = rows;
                                return true;
                              }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, u1);
  EXPECT_EQ(seen[1].target, u2);
  CDependentPropImpl p;
  u1->GetParamDependent(7, p);
  EXPECT_EQ(p.GetIndependentValue(), 2.5);
  u2->GetParamDependent(7, p);
  EXPECT_EQ(p.GetIndependentValue(), 3.0);
  EXPECT_TRUE(f.doc.IsModified());
  // CSV: a comma where there is no list separator; letters read as 0; no object, no target.
  const std::string csv = f.Path("in.csv");
  std::ofstream(csv) << "U7,abc\n/board/u1" << DefaultListSeparator() << "0.1\nno separator here\n";
  std::vector<PowerImportRow> rows;
  ASSERT_TRUE(ReadPowerCsv(csv, DefaultListSeparator(), rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "U7");
  EXPECT_EQ(rows[0].value.GetIndependentValue(), 0.0);
  EXPECT_EQ(rows[0].display, "abc");
  MatchPowerRows(f.doc, rows);
  EXPECT_EQ(rows[0].target, nullptr);
  EXPECT_EQ(rows[1].target, u1);
}

TEST(PowerFile, FloatCellsAreTakenAtSinglePrecision) {
  platform::xlsx::Workbook book = platform::xlsx::Workbook::Create();
  platform::xlsx::Worksheet& s = book.Sheet("Sheet1");
  s.SetString(1, 1, "U1");
  s.SetNumber(1, 2, 0.1);
  s.SetString(2, 1, "U2");
  s.SetInteger(2, 2, 7);
  // Beyond single precision no power (it became an infinity): the rows end before it.
  s.SetString(3, 1, "U3");
  s.SetNumber(3, 2, 1e300);
  const std::vector<PowerImportRow> rows = ReadPowerSheet(s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value.GetIndependentValue(), static_cast<double>(0.1f));
  EXPECT_EQ(rows[1].value.GetIndependentValue(), 7.0);
}

TEST(PowerFile, UnreadableFilesAreReported) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not a zip", std::string(200, 'x')},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    PowerFixture f;
    f.AddBlock("U1", CDependentPropImpl(1.0));
    const std::string path = f.Path("bad.xlsx");
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_FALSE(ImportPowerFile(f.doc, path)) << c.what;
    EXPECT_EQ(f.prompt.last(), "Error loading XLSX file '" + path + "'.") << c.what;
    EXPECT_FALSE(f.doc.IsModified());
  }
  // A sheet that breaks after its second row: those rows are read and applied, and the
  // failure is reported.
  {
    PowerFixture f;
    CNodeObj* u2 = f.AddBlock("U2", CDependentPropImpl(0.0));
    const std::string path = std::string(POWER_TEST_DATA) + "/broken-after-row-2.xlsx";
    std::vector<PowerImportRow> seen;
    EXPECT_TRUE(ImportPowerFile(f.doc, path, [&](std::vector<PowerImportRow>& rows) {
      seen = rows;
      return true;
    }));
    EXPECT_EQ(f.prompt.last(), "Error loading XLSX file '" + path + "'.");
    ASSERT_EQ(seen.size(), 2u);
    CDependentPropImpl p;
    u2->GetParamDependent(7, p);
    EXPECT_EQ(p.GetIndependentValue(), 3.0);
  }
  // "nan" and "inf" are no powers (std::atof read them as numbers): the file is refused and no
  // power is applied.
  for (const char* text : {"U1;nan\n", "U1;2\nU1;inf\n", "U1;-1e999\n"}) {
    PowerFixture g;
    CNodeObj* u1 = g.AddBlock("U1", CDependentPropImpl(1.0));
    const std::string path = g.Path("powers.csv");
    std::ofstream(path) << text;
    EXPECT_FALSE(ImportPowerFile(g.doc, path, nullptr, ";")) << text;
    EXPECT_EQ(g.prompt.last(), "Error loading file '" + path + "'.") << text;
    CDependentPropImpl p;
    u1->GetParamDependent(7, p);
    EXPECT_EQ(p.GetIndependentValue(), 1.0) << text;
  }
  PowerFixture f;
  EXPECT_FALSE(ImportPowerFile(f.doc, f.Path("missing.csv")));
  EXPECT_EQ(f.prompt.last(), "Error loading file '" + f.Path("missing.csv") + "'.");
}

TEST(PowerFile, FailedExportLeavesTheOldFile) {
  for (const char* name : {"old.csv", "old.xlsx"}) {
    SCOPED_TRACE(name);
    PowerFixture f;
    f.AddBlock("U1", CDependentPropImpl(2.5));
    const std::string path = f.Path(name);
    std::ofstream(path, std::ios::binary) << "previous contents";
    const auto before = std::distance(std::filesystem::directory_iterator(f.app.TempFolder()), {});
    power_file_testing::after_write = [] { return false; };
    EXPECT_FALSE(ExportPowerFile(f.doc, path, false));
    power_file_testing::after_write = nullptr;
    EXPECT_EQ(ReadWholeFile(path), "previous contents");
    EXPECT_EQ(f.prompt.last(), "Error saving file '" + path + "'.");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.app.TempFolder()), {}), before);
    const std::string missing = f.Path(std::string("no-folder/") + name);
    EXPECT_FALSE(ExportPowerFile(f.doc, missing, false));
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// The applied values are one undo step of their own: Undo takes back the import, not the edit
// before it as well.
TEST(PowerFile, AppliedRowsAreOneUndoStep) {
  PowerFixture f;
  f.app.Preferences().undoDepth = 10;
  CNodeObj* u1 = f.AddBlock("U1", CDependentPropImpl(1.0));
  f.doc.ClearHistory();
  f.doc.SetModifiedFlag(false);
  std::vector<PowerImportRow> rows(1);
  rows[0].target = u1;
  rows[0].value = CDependentPropImpl(4.0);
  ApplyPowerRows(f.doc, rows);
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  ASSERT_TRUE(f.doc.Undo(false));
  CDependentPropImpl p;
  CNodeObj* restored = f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsGroupObj()->GetChildAt(0);
  restored->GetParamDependent(7, p);
  EXPECT_EQ(p.GetIndependentValue(), 1.0);
}

}  // namespace
}  // namespace modeller
