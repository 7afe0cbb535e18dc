#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "modeller/document/app/program_version.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/tree/boundary_data.hpp"
#include "modeller/solver-input/input-set/formwell_step.hpp"
#include "modeller/solver-input/input-set/solver_input.hpp"
#include "modeller/solver-input/task-file/tests/task_reading.hpp"

namespace modeller {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stands in for the writers other parts own: records the order and writes a line per file.
struct FakeParts : ISolverInputParts {
  std::vector<std::string> calls;
  std::int32_t submodels = 0;
  bool fanCurve = false;
  std::vector<const CNodeObj*> components;
  std::int32_t lastId = 0;
  bool WriteJexFile(const std::string& path, SolverObjectIds& ids, std::string&) override {
    calls.push_back("jex");
    for (const CNodeObj* c : components) lastId = ids.Add(c);
    std::ofstream(path) << "jex\n";
    return true;
  }
  bool WriteElementsFile(const std::string& path, const SolverObjectIds& ids, SolverRunStamp&,
                         std::string&) override {
    calls.push_back("elements");
    std::ofstream out(path);
    for (const CNodeObj* c : components) out << ids.Find(c) << "\n";
    return true;
  }
  bool HasFanCurve() override { return fanCurve; }
  std::int32_t CountSubmodelElements() override { return submodels; }
};

struct InputSet : ::testing::Test {
  InputSet() {
    fixture.doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.1};
    fixture.doc.ResizeModel(size, nullptr, false);
    fixture.doc.SetPathName("/projects/box.prj");
    paths = {Path("task.dat"), Path("elements.dat"), Path("grid.dat"), Path("jex.dat"), "", Path("sbdblock.dat")};
  }
  std::string Path(const char* name) const { return (folder.path() / name).string(); }
  int Write() {
    fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
    return WriteSolverInput(grid, paths, parts, options, stamp, message);
  }
  doc_testing::DocFixture fixture;
  CDocGrid grid{fixture.doc};
  solver::testing::RunFolder folder;
  SolverInputPaths paths;
  FakeParts parts;
  SolverInputOptions options{"/nonexistent-programs", false};
  SolverRunStamp stamp;
  std::string message;
};

TEST_F(InputSet, WritesTheWholeSetThatTheSolverReads) {
  ASSERT_EQ(Write(), 1) << message;
  EXPECT_EQ(parts.calls, (std::vector<std::string>{"jex", "elements"}));
  for (const char* name : {"task.dat", "amg.in", "grid.dat", "jex.dat", "elements.dat"})
    EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(Path("sbdblock.dat")));

  const std::string task = Slurp(Path("task.dat"));
  const std::string gridText = Slurp(Path("grid.dat"));
  // Both files carry one run time, in the C locale's form, after a ten-column version.
  const auto lines = solver::testing::lines_of(task);
  ASSERT_GT(lines.size(), 7u);
  EXPECT_EQ(lines[1], "# Project: \"/projects/box.prj\"");
  EXPECT_EQ(lines[2], "# OnGoSave: \"\"");
  EXPECT_EQ(lines[3].substr(0, 23), "# Version: " + VersionText10(kProgramVersion) + "; ");
  EXPECT_FALSE(stamp.run_time.empty());
  EXPECT_EQ(lines[3].substr(23), stamp.run_time);
  EXPECT_NE(gridText.find(lines[3] + "\n"), std::string::npos);
  EXPECT_EQ(lines[5], "   0.00.0000           Vistrane Version");

  solver::testing::RunFolder run;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = gridText;
  desc.task.raw = task;
  const auto read = solver::testing::run_input(run, desc, solver::testing::Stage::kTask);
  ASSERT_FALSE(read.stopped) << solver::testing::console_tail(read.out);
  EXPECT_EQ(solver::task().ProjectFileName, "box.prj");  // cut after the last '/'
  EXPECT_EQ(solver::task().SaveDateText, stamp.run_time);
  EXPECT_TRUE(task_testing::Same(solver::task().MinAllowT, 213.15));
}

struct InputSetModel : InputSet {
  void TestBody() override {}
};

// What the solver would stop on after a "successful" write is refused before any file, with the
// reason; the same models made whole are written.
TEST(InputSetLeastChecks, ModelsTheSolverCannotRunAreRefusedBeforeAnyFile) {
  struct Case {
    const char* what;
    std::function<void(CKelviaDoc&)> build;
    const char* refusal;  // null: written
  };
  auto side = [](CKelviaDoc& doc, int axis, int end) { return doc.GetRoot()->GetEnclosure()->GetSideOf(axis, end); };
  auto network = [](CKelviaDoc& doc, std::vector<TNetworkResistor> resistors) {
    CCompObj* c = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "Chip");
    auto* set = new CProps_RNT;
    set->resistors = std::move(resistors);
    c->SetProps(set);
  };
  const Case cases[] = {
      {"one cyclic side", [&](CKelviaDoc& d) { side(d, 0, 1)->SetSideKind(kPropsECY); }, "cyclic sides come in pairs"},
      {"a cyclic pair", [&](CKelviaDoc& d) {
         side(d, 0, 0)->SetSideKind(kPropsECY);
         side(d, 0, 1)->SetSideKind(kPropsECY);
       }, nullptr},
      {"a default resistors network", [&](CKelviaDoc& d) { network(d, {}); }, "has no resistances to solve"},
      {"a resistor of no resistance", [&](CKelviaDoc& d) { network(d, {{1, 2, 0.0}}); }, "has no resistances to solve"},
      {"a resistors network", [&](CKelviaDoc& d) { network(d, {{1, 2, 3.5}}); }, nullptr},
      {"a name with a line break",
       [&](CKelviaDoc& d) { grid_testing::AddBlock(d.GetRoot()->GetInterior(), grid_testing::Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "Fan\nTray"); },
       "holds a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputSetModel m;
    c.build(m.fixture.doc);
    const int written = m.Write();
    if (c.refusal == nullptr) {
      EXPECT_EQ(written, 1) << m.message;
      continue;
    }
    EXPECT_EQ(written, 0);
    EXPECT_NE(m.message.find(c.refusal), std::string::npos) << m.message;
    EXPECT_TRUE(m.parts.calls.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m.folder.path()));
  }
}

TEST_F(InputSet, ARefusedMultigridValueStopsBeforeAnyFile) {
  fixture.doc.GetSolverSettings()->amg[0].coarsenType = 5;
  EXPECT_EQ(Write(), 0);
  EXPECT_NE(message.find("pressure"), std::string::npos) << message;
  EXPECT_TRUE(parts.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(InputSet, AnUnwritableTaskFileTouchesNoOtherFile) {
  paths.task = Path("missing/task.dat");
  EXPECT_EQ(Write(), 0);
  EXPECT_NE(message.find(paths.task), std::string::npos) << message;
  EXPECT_TRUE(parts.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(InputSet, AGridFileNameThatIsAFolderKeepsTheOthersAsTheyWere) {
  std::filesystem::create_directory(Path("grid.dat"));
  std::ofstream(Path("jex.dat")) << "older";
  EXPECT_EQ(Write(), 0);
  EXPECT_NE(message.find(Path("grid.dat")), std::string::npos) << message;
  EXPECT_EQ(Slurp(Path("jex.dat")), "older");
  EXPECT_TRUE(parts.calls.empty());
}

TEST_F(InputSet, SubDomainFilesOnlyWhenTheModelAsksForThem) {
  paths.stub = Path("sbdstub.dat");
  ASSERT_EQ(Write(), 1) << message;
  EXPECT_NE(Slurp(paths.task).find("\n       F               ReadSbdFile\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(paths.stub));  // no Submodel element
  EXPECT_FALSE(std::filesystem::exists(paths.block));  // no boundary data

  // A Submodel element asks for the stub: the project body, then the boundary data's class
  // record (its name, as no object of the class came before) and no object.
  parts.submodels = 1;
  ASSERT_EQ(Write(), 1) << message;
  ASSERT_TRUE(StoreDocumentToFile(fixture.doc, Path("project.prj")));
  std::string stub = Slurp(paths.stub), project = Slurp(Path("project.prj"));
  ASSERT_GT(stub.size(), project.size());
  EXPECT_EQ(stub.substr(0, project.size()), project);
  const std::string tail = stub.substr(project.size());
  EXPECT_NE(tail.find("CSmBoundaryData"), std::string::npos);
  EXPECT_LT(tail.size(), 32u);

  auto* data = new CSmBoundaryData;
  data->coords[0] = {0, 0.1f};
  data->coords[1] = {0, 0.1f};
  data->coords[2] = {0, 0.1f};
  data->block = {1, 2, 3};
  fixture.doc.GetRoot()->ApplyBoundaryData(data);
  ASSERT_EQ(Write(), 1) << message;
  EXPECT_NE(Slurp(paths.task).find("\n       T               ReadSbdFile\n"), std::string::npos);
  ASSERT_TRUE(data->SaveFile(Path("reference.dat").c_str()));
  EXPECT_EQ(Slurp(paths.block), Slurp(Path("reference.dat")));
  ASSERT_TRUE(StoreDocumentToFile(fixture.doc, Path("project2.prj")));
  stub = Slurp(paths.stub);
  project = Slurp(Path("project2.prj"));
  ASSERT_GT(stub.size(), project.size());
  EXPECT_EQ(stub.substr(0, project.size()), project);

  paths.stub.clear();
  std::filesystem::remove(Path("sbdstub.dat"));
  ASSERT_EQ(Write(), 1) << message;
  EXPECT_FALSE(std::filesystem::exists(Path("sbdstub.dat")));
}

// A stand-in pre-processor records its working folder and arguments.
TEST_F(InputSet, AFormwellBesideTheModellerGetsTheWrittenFiles) {
  solver::testing::RunFolder programs;
  const auto script = programs.write("formwell", "#!/bin/sh\npwd > called.txt\nfor a in \"$@\"; do echo \"$a\" >> called.txt; done\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  options.programFolder = programs.path().string();
  ASSERT_EQ(Write(), 1) << message;
  const auto lines = solver::testing::lines_of(Slurp(Path("called.txt")));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(std::filesystem::path(lines[0]), std::filesystem::canonical(folder.path()));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"a", "grid.dat", "elements.dat", "grid.dah"}));
}

TEST(FormwellStep, NamesRelativeToTheElementsFolderAndAMissingProgramIsSkipped) {
  EXPECT_EQ(FormwellArguments("/w/case1.grd", "/w/case1.elm"),
            (std::vector<std::string>{"a", "case1.grd", "case1.elm", "case1.grh"}));
  EXPECT_EQ(FormwellArguments("/g/grid.dat", "/w/elements.dat"),
            (std::vector<std::string>{"a", "/g/grid.dat", "elements.dat", "/g/grid.dah"}));
  EXPECT_TRUE(RunFormwell("/nonexistent-programs", "/w/grid.dat", "/w/elements.dat"));
}

TEST(SolverObjectIds, IdentifiersPassSixteenBitsAndSkipTheMarker) {
  SolverObjectIds ids;
  std::vector<int> objects(70000);
  std::int32_t last = 0;
  for (int& o : objects) {
    last = ids.Add(reinterpret_cast<const CNodeObj*>(&o));
    ASSERT_NE(last, SolverObjectIds::kNotInMap);
  }
  EXPECT_EQ(last, 70001);
  EXPECT_EQ(ids.Find(reinterpret_cast<const CNodeObj*>(&objects[65533])), 65534);
  EXPECT_EQ(ids.Find(reinterpret_cast<const CNodeObj*>(&objects[65534])), 65536);
  EXPECT_EQ(ids.Find(nullptr), SolverObjectIds::kNotInMap);
}

TEST(SiblingVersions, AProgramBesideTheModellerGivesTheSuiteVersion) {
  solver::testing::RunFolder folder;
  const auto solver = folder.write("solver", "#!/bin/sh\n");
  std::filesystem::permissions(solver, std::filesystem::perms::owner_all);
  EXPECT_EQ(SiblingVersionText(folder.path().string(), "solver"), VersionText10(kProgramVersion));
  EXPECT_EQ(SiblingVersionText(folder.path().string(), "vistrane"), " 0.00.0000");
  EXPECT_EQ(SiblingVersionText("", "solver"), " 0.00.0000");
}

}  // namespace
}  // namespace modeller
