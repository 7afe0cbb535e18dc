// The import and export rows: the files they ask for, the export options handed to the
// exporters, the question before a file is replaced, and the power table out and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/export_dialog_state.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/commands/file_requests.hpp"
#include "modeller/commands/import_actions.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace {

struct FileActionsTest : ::testing::Test {
  FileActionsTest() {
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
    state.document = [this] { return &f.doc; };
    state.dialogs = &dialogs;
    ModelExporters e;
    e.step = [this](CKelviaDoc&, const std::string& path, int unit, const std::string& author, const std::string& company) {
      calls.push_back({"step", path, unit, true, false, author, company});
      return true;
    };
    e.stl = [this](CKelviaDoc&, const std::string& path, bool binary, int unit, bool single) {
      calls.push_back({"stl", path, unit, binary, single, "", ""});
      return true;
    };
    dialogs.exporters = e;
  }
  void Run(int id) {
    const actions::Action* row = table.Find(id);
    ASSERT_TRUE(row != nullptr && row->IsEnabled()) << id;
    row->run();
  }
  struct Call {
    std::string kind, path;
    int unit;
    bool binary, single;
    std::string author, company;
  };
  CNodeObj* AddPowered(const char* name, double watts) {
    Ref<CCompObj> c(CreateCompObj(kPropsSBL, kGeomBox));
    c->Release();
    c->SetName(name);
    c->SetParamDependent(7, CDependentPropImpl(watts));
    f.doc.GetRoot()->GetInterior()->AddChild(c.get());
    return c.get();
  }
  double Power(CNodeObj* node) {
    CDependentPropImpl p;
    node->GetParamDependent(7, p);
    return p.GetIndependentValue();
  }
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  DocumentDialogHooks dialogs;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
  std::vector<Call> calls;
};

TEST_F(FileActionsTest, TheFilesTheRowsAskFor) {
  f.doc.SetPathName("/p/board.hcb");
  struct Case {
    int id;
    bool save;
    const char* title;
    const char* extension;
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {33014, true, "Export Model in STEP Format", "step", "/p/board", ""},
      {32978, true, "Export Model in STL Format", "stl", "/p/board", ""},
      {33087, true, "", "xlsx", "board", "/p/"},
      {33088, true, "", "xlsx", "board", "/p/"},
      {33086, false, "", "xlsx", "", "/p/"},
      {33080, false, "", "", "", "/p/"},
      {32811, false, "Import PCBL File", "pcbl", "", "/p/"},
      {32807, false, "Import DXF File", "dxf", "", "/p/"},
  };
  for (const Case& c : cases) {
    const FileRequest r = MakeFileRequest(c.id, f.doc);
    EXPECT_EQ(r.save, c.save) << c.id;
    EXPECT_EQ(r.chooser.title, c.title) << c.id;
    EXPECT_EQ(r.chooser.extension, c.extension) << c.id;
    EXPECT_EQ(r.chooser.initialName, c.name) << c.id;
    EXPECT_EQ(r.chooser.initialFolder, c.folder) << c.id;
  }
  EXPECT_EQ(MakeFileRequest(33014, f.doc).chooser.filter, "STEP Format Files (*.step, *.stp)|*.step;*stp|All files (*.*)|*.*|");
  // A save chooser opens on the name and extension its row proposes.
  prompt.ThenFile("/q/model.step");
  EXPECT_EQ(ChooseFile(prompt, MakeFileRequest(33014, f.doc)), std::optional<std::string>("/q/model.step"));
  ASSERT_EQ(prompt.saveRequests().size(), 1u);
  EXPECT_EQ(prompt.saveRequests()[0].initialName, "/p/board");
  EXPECT_EQ(prompt.saveRequests()[0].extension, "step");
  EXPECT_EQ(prompt.saveRequests()[0].title, "Export Model in STEP Format");
}

// A drawing's outlines, through a stand-in of the DXF dialogs: the chosen file's outlines become
// a group among the project objects.
struct StandInDxf : IDxfOutlineImportUi {
  bool ChooseMethod(std::int32_t& method) override {
    method = kDxfByLayer;
    asked = true;
    return true;
  }
  void ChooseKind(CCompObj&, bool, std::int32_t&, bool& assume_for_all, CDxfKindPrototypes&) override { assume_for_all = true; }
  static inline bool asked = false;
};

// The rows of the DXF, HVAC and IDF imports wait for their dialogs; with stand-ins the drawing's
// outlines, the HVAC tables and the wizard's board reach the project.
TEST_F(FileActionsTest, TheDrawingHvacAndIdfImportsThroughTheirDialogs) {
  for (int id : {32807, 32809, 32810}) EXPECT_FALSE(table.Find(id)->IsEnabled()) << id;
  ImportDialogHooks hooks;
  hooks.dxfOutlines = [](CKelviaDoc&) { return std::make_unique<StandInDxf>(); };
  double floor_resistance = 0;  // a patch of an infinite coefficient: the project would not open
  hooks.hvacTables = [&floor_resistance](CKelviaDoc&, HvacTables& tables) {
    HvacBlockRecord block;
    block.name = "Desk";
    block.position = {0.1, 0.0, 0.1};
    block.size = {0.1, 0.05, 0.1};
    block.floorResistance = floor_resistance;
    tables.blocks = {block};
    tables.threshold = 0.5;
    return true;
  };
  hooks.idfWizard = [](CKelviaDoc&) {
    Ref<CGroupObj> board(new CGroupObj);
    board->SetName("From IDF");
    return board;
  };
  dialogs.imports = hooks;
  CGroupObj& objects = *f.doc.GetProjectObjects();
  const std::int32_t before = objects.GetChildCount();
  const std::string drawing_path = ::testing::TempDir() + "floor plan.dxf";
  std::ofstream(drawing_path) << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
                                 "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\n Board \n"
                                 "0\nLAYER\n2\nU1\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                 "0\nLINE\n8\n Board \n10\n0.01\n20\n0.01\n30\n0\n11\n0.11\n21\n0.09\n31\n0\n"
                                 "0\nLINE\n8\nU1\n10\n0.02\n20\n0.02\n30\n0\n11\n0.03\n21\n0.03\n31\n0.005\n"
                                 "0\nENDSEC\n0\nEOF\n";
  prompt.ThenFile(drawing_path);
  Run(32807);
  std::filesystem::remove(drawing_path);
  EXPECT_TRUE(StandInDxf::asked);
  ASSERT_EQ(objects.GetChildCount(), before + 1);
  CGroupObj* drawing = objects.GetChildAt(before)->AsGroupObj();
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetName(), "floor plan.dxf");
  ASSERT_EQ(drawing->GetChildCount(), 2);
  EXPECT_EQ(drawing->GetChildAt(0)->GetName(), "Board");
  // A cancelled file choice reads nothing.
  StandInDxf::asked = false;
  Run(32807);
  EXPECT_FALSE(StandInDxf::asked);

  Run(32810);
  ASSERT_EQ(objects.GetChildCount(), before + 2);
  EXPECT_EQ(objects.GetChildAt(before + 1)->GetName(), "From IDF");
  EXPECT_EQ(f.doc.GetCurrentObject(), objects.GetChildAt(before + 1));

  // The HVAC model replaces the model once the user agrees.
  CPackageObj* model = f.doc.GetRoot();
  Run(32809);  // answered No
  EXPECT_EQ(f.doc.GetRoot(), model);
  prompt.Then(common::PromptAnswer::Yes);
  Run(32809);
  EXPECT_EQ(f.doc.GetRoot(), model);
  EXPECT_EQ(prompt.last().rfind("The HVAC model cannot be built: Object \"Desk\": a real that is not finite", 0), 0u)
      << prompt.last();
  floor_resistance = 0.5;
  prompt.Then(common::PromptAnswer::Yes);
  Run(32809);
  ASSERT_NE(f.doc.GetRoot(), model) << prompt.last();
  EXPECT_NE(FindNodeByPath(f.doc.GetRoot()->GetInterior(), "/Blocks/Desk"), nullptr);
  dialogs.imports = {};
}

TEST_F(FileActionsTest, TheExportOptions) {
  const common::CUnitsTable& units = f.app.Units();
  // The units of length, in the table's order, the current one chosen.
  const common::CUnitsCategory& lengths = units.Category(9);
  ASSERT_EQ(lengths.name, "Length");
  std::vector<std::string> names;
  for (const common::CUnitDef& unit : lengths.units) names.push_back(unit.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "mm"), names.end());
  CExportStlFileDialog step(true, units);
  EXPECT_TRUE(step.FormatNames().empty());
  EXPECT_FALSE(step.ShowsSingleFile());
  EXPECT_EQ(step.UnitNames(), names);
  EXPECT_EQ(step.UnitIndex(), lengths.current);
  EXPECT_STREQ(CExportStlFileDialog::kOkText, "&Export");
  CExportStlFileDialog stl(false, units);
  EXPECT_EQ(stl.FormatNames(), (std::vector<std::string>{"STL Binary", "STL Ascii"}));
  EXPECT_TRUE(stl.Binary());
  EXPECT_FALSE(stl.SingleFile());
  stl.SelectFormat(1);
  EXPECT_FALSE(stl.Binary());
}

// The exporters get the chosen path, the unit, the format and the one-file choice (from the
// windows' dialog, else as they start), the project's author and company; a file that exists
// is replaced only when the user says so.
TEST_F(FileActionsTest, TheExportersGetTheChoices) {
  ModelExporters e;
  e.stl = [this](CKelviaDoc&, const std::string& path, bool binary, int unit, bool single) {
    calls.push_back({"stl", path, unit, binary, single, "", ""});
    return true;
  };
  dialogs.exporters = e;
  common::OpenFileRequest asked;
  dialogs.exportDialog = [&asked](const common::OpenFileRequest& request, CExportStlFileDialog& options) {
    asked = request;
    options.SelectFormat(1);
    options.SetSingleFile(true);
    options.SelectUnit(static_cast<int>(options.UnitNames().size()) - 1);  // the table's last
    return std::optional<std::string>("/tmp/ascii.stl");
  };
  Run(32978);
  dialogs.exportDialog = nullptr;
  EXPECT_EQ(asked.title, "Export Model in STL Format");
  EXPECT_EQ(asked.extension, "stl");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "/tmp/ascii.stl");
  EXPECT_FALSE(calls[0].binary);
  EXPECT_TRUE(calls[0].single);
  EXPECT_EQ(calls[0].unit, static_cast<int>(f.app.Units().Category(9).units.size()) - 1);
  EXPECT_GT(calls[0].unit, 0);

  ModelExporters plain;
  plain.step = [this](CKelviaDoc&, const std::string& path, int unit, const std::string& author, const std::string& company) {
    calls.push_back({"step", path, unit, true, false, author, company});
    return true;
  };
  dialogs.exporters = plain;
  f.doc.GetDocProperties()->author = "A. Author";
  f.doc.GetDocProperties()->company = "Kelvia";
  const std::string existing = f.app.TempFolder() + "box.step";
  std::ofstream(existing) << "old";
  prompt.ThenFile(existing).Then(common::PromptAnswer::No);
  Run(33014);
  EXPECT_EQ(calls.size(), 1u);  // not replaced
  prompt.ThenFile(existing).Then(common::PromptAnswer::Yes);
  Run(33014);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].path, existing);
  EXPECT_EQ(calls[1].unit, f.app.Units().Category(9).current);
  EXPECT_EQ(calls[1].author, "A. Author");
  EXPECT_EQ(calls[1].company, "Kelvia");
  // A format without its exporter: the row is disabled rather than asking for a file and
  // writing nothing.
  EXPECT_TRUE(table.Find(33014)->IsEnabled());
  EXPECT_FALSE(table.Find(32978)->IsEnabled());
  dialogs.exporters = {};
  EXPECT_FALSE(table.Find(33014)->IsEnabled());
}

// Powers out to a CSV file and back: a cancelled confirmation applies nothing.
TEST_F(FileActionsTest, PowersOutAndBack) {
  Run(33087);
  EXPECT_EQ(prompt.last(), "Objects with power were not found.");
  CNodeObj* u1 = AddPowered("U1", 2.5);
  const std::string csv = f.app.TempFolder() + "powers.csv";
  prompt.ThenFile(csv);
  Run(33087);
  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
  u1->SetParamDependent(7, CDependentPropImpl(7.0));
  prompt.ThenFile(csv).Then(common::PromptAnswer::Cancel);
  Run(33086);
  EXPECT_EQ(Power(u1), 7.0);
  prompt.ThenFile(csv).Then(common::PromptAnswer::Ok);
  Run(33086);
  EXPECT_DOUBLE_EQ(Power(u1), 2.5);
}

// IDF export: one pair of files per layered board that holds an enabled object, named after the
// board, in the folder the user chose; a second board of the same name keeps its own files.
TEST_F(FileActionsTest, IdfExportWritesEveryBoardIntoTheChosenFolder) {
  f.doc.SetPathName("/p/box.hcb");
  const auto add_board = [this](const char* name) {
    Ref<CNewPcbObj> board(new CNewPcbObj);
    board->SetName(name);
    f.doc.GetRoot()->GetInterior()->AddChild(board.get());
    return board.get();
  };
  CNewPcbObj* main = add_board("Main");
  Ref<CCompObj> r(CreateCompObj(kPropsRES, kGeomBox));
  r->Release();
  r->SetName("R1");
  main->AddChild(r.get());
  add_board("Main");
  add_board("up/../out");
  add_board("Off")->SetFlags(node_flags::kDisabled, 0);
  AddPowered("Lone", 1.0);

  prompt.ThenFile(std::nullopt);
  Run(33015);
  ASSERT_EQ(prompt.folderRequests().size(), 1u);
  EXPECT_EQ(prompt.folderRequests()[0].title,
            "Please select a directory where IDF board and components files will be placed.");
  EXPECT_EQ(prompt.folderRequests()[0].initialFolder, f.doc.GetProjectFolder());

  const std::string folder = f.app.TempFolder() + "idf";
  std::filesystem::create_directory(folder);
  prompt.ThenFile(folder);
  Run(33015);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Main-2.brd", "Main-2.lib", "Main.brd", "Main.lib", "up_.._out.brd",
                                             "up_.._out.lib"}));
  std::string all;
  for (const std::string& n : names) all += common::testing::ReadAll(folder + "/" + n);
  const std::string first = common::testing::ReadAll(folder + "/Main.brd");
  EXPECT_EQ(first.rfind(".HEADER\nBOARD_FILE 3.0 ", 0), 0u) << first;
  EXPECT_NE(first.find("\nMain MM\n"), std::string::npos) << first;
  EXPECT_NE(first.find(" R1\n"), std::string::npos) << first;
  EXPECT_EQ(common::testing::ReadAll(folder + "/Main-2.brd").find(" R1\n"), std::string::npos);
  EXPECT_EQ(all.find("Lone"), std::string::npos);
  EXPECT_TRUE(prompt.shown().empty()) << prompt.last();

  // A folder that is not there: nothing written, and the user is told which files are missing.
  prompt.ThenFile(folder + "/gone");
  Run(33015);
  EXPECT_NE(prompt.last().find(folder + "/gone/Main.brd"), std::string::npos) << prompt.last();
  EXPECT_FALSE(std::filesystem::exists(folder + "/gone"));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(ExportFilePathTest, ANameWithoutADotTakesTheExtension) {
  struct Case {
    const char* chosen;
    const char* extension;
    const char* written;
  };
  for (const Case& c : {
           Case{"/p/board", "stl", "/p/board.stl"},
           Case{"/p/board.stl", "stl", "/p/board.stl"},
           Case{"/p/board.STL", "stl", "/p/board.STL"},   // the user's own spelling stays
           Case{"/p/board.v2", "step", "/p/board.v2"},    // a dot anywhere in the name: as typed
           Case{"/p.d/board", "step", "/p.d/board.step"},  // a dot in the folder counts for nothing
           Case{"board", "stl", "board.stl"},
           Case{"/p/board", "", "/p/board"},
           Case{"/p/", "stl", ""},                          // a folder only: no file
           Case{"", "stl", ""},
       })
    EXPECT_EQ(ExportFilePath(c.chosen, c.extension), c.written) << c.chosen;
}

}  // namespace
}  // namespace modeller
