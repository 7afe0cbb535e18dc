#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/project-io/run-files/run_files.hpp"

namespace modeller {
namespace {

// Records every call as a short token: "G37" a group, "/G" its end, "L<label text>", "B1",
// "E<choice text>", "I4", "D0.5", "T<text>", "Q<quoted>", "[449" a table, "R" a row, "]".
class RecordingWriter : public CReportWriter {
 public:
  RecordingWriter() : CReportWriter(vocabulary_) {}
  void BeginGroup(std::int32_t group) override { calls.push_back("G" + std::to_string(group)); }
  void BeginTitledGroup(const std::string& title) override { calls.push_back("G:" + title); }
  void EndGroup() override { calls.push_back("/G"); }
  void WriteLabel(std::int32_t property) override {
    std::string text;
    std::int32_t kind = 0, unit = 0;
    ASSERT_TRUE(Info().GetPropertyLabel(property, text, kind, unit, set_)) << property;
    calls.push_back("L" + text);
  }
  void WriteBool(bool value) override { calls.push_back(value ? "B1" : "B0"); }
  void WriteEnum(std::int32_t value) override {
    std::string text;
    ASSERT_TRUE(Info().GetEnumText(set_, value, text)) << set_ << " " << value;
    calls.push_back("E" + text);
  }
  void WriteInt(std::int64_t value) override { calls.push_back("I" + std::to_string(value)); }
  void WriteDouble(double value) override {
    char text[32];
    std::snprintf(text, sizeof text, "D%g", value);
    calls.push_back(text);
  }
  void WriteVector(const double v[3]) override {
    char text[96];
    std::snprintf(text, sizeof text, "V%g,%g,%g", v[0], v[1], v[2]);
    calls.push_back(text);
  }
  void WriteText(const std::string& text) override { calls.push_back("T" + text); }
  void WriteQuotedText(const std::string& text) override { calls.push_back("Q" + text); }
  void BeginTable(std::int32_t table) override { calls.push_back("[" + std::to_string(table)); }
  void NextRow() override { calls.push_back("R"); }
  void EndTable() override { calls.push_back("]"); }

  std::vector<std::string> calls;

 private:
  CProjReportElementsInfo vocabulary_;
  std::int32_t set_ = -1;
};

TEST(RunFiles, StoredNamesResolveAgainstTheProject) {
  struct Case {
    const char* project;
    const char* stored;
    const char* resolved;
  };
  const Case cases[] = {
      {"C:\\p\\box.hcb", "", "C:\\p\\box.hcb"},
      {"C:\\p\\box.hcb", ".lst", "C:\\p\\box.lst"},
      {"C:\\p\\box.hcb", ".fld", "C:\\p\\box.fld"},
      {"C:\\p\\box.hcb", "run2.plt", "C:\\p\\run2.plt"},
      {"C:\\p\\box.hcb", "D:\\runs\\x.plt", "D:\\runs\\x.plt"},
      {"/home/u/p/box.hcb", ".plt", "/home/u/p/box.plt"},
      {"/home/u/p/box.hcb", "run2.plt", "/home/u/p/run2.plt"},
      {"/home/u/p/box.hcb", "/tmp/x.plt", "/tmp/x.plt"},
      {"/home/u/p/box.v2.hcb", ".lst", "/home/u/p/box.v2.lst"},
      {"", ".plt", ".plt"},      // never saved: left to the run's working folder
      {"", "run2.plt", "run2.plt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveRunFilePath(c.stored, c.project), c.resolved) << c.project << " " << c.stored;
}

TEST(RunFiles, ChosenPathsAreStoredShort) {
  struct Case {
    const char* project;
    const char* chosen;
    const char* stored;
  };
  const Case cases[] = {
      {"C:\\p\\box.hcb", "C:\\p\\box.plt", ".plt"},
      {"C:\\p\\box.hcb", "C:\\p\\run2.plt", "run2.plt"},
      {"C:\\p\\box.hcb", "C:\\other\\box.plt", "C:\\other\\box.plt"},
      {"C:\\p\\box.hcb", "c:\\P\\BOX.HCB", ""},
      {"C:\\p\\box.hcb", ".fld", ".fld"},
      {"/home/u/p/box.hcb", "/home/u/p/box.plt", ".plt"},
      {"/home/u/p/box.hcb", "/home/u/p/run2.plt", "run2.plt"},
      {"/home/u/p/box.hcb", "/home/u/q/run2.plt", "/home/u/q/run2.plt"},
      {"/home/u/p/box.hcb", "/home/u/pp/box.plt", "/home/u/pp/box.plt"},
  };
  for (const Case& c : cases) {
    CSolverSettings s;
    SetPlotFilePath(s, c.chosen, c.project);
    EXPECT_EQ(s.plotFile, c.stored) << c.chosen;
    // A full path comes back whole from its short form (the project's own path in its case).
    if (c.chosen[0] != '.' && std::string(c.stored) != "") {
      EXPECT_EQ(ResolveRunFilePath(s.plotFile, c.project), c.chosen);
    }
  }
}

TEST(RunFiles, TransientPlotFindsTheFirstTimeStepFile) {
  CAppContext app;
  const std::string dir = app.TempFolder() + "run/";
  std::filesystem::create_directories(dir);
  const std::string project = dir + "box.hcb";
  std::ofstream(project) << "x";
  CSolverSettings s;
  s.temporalBehaviour = 1;
  s.singlePlotFile = 0;
  EXPECT_EQ(GetPlotFilePath(s, project), dir + "box.plt");
  std::ofstream(dir + "box_1.50000E+00_sec.plt") << "x";
  std::ofstream(dir + "box_sec.plt") << "x";    // no time part
  std::ofstream(dir + "boxy_1_sec.plt") << "x";  // another project's stem
  EXPECT_EQ(GetPlotFilePath(s, project), dir + "box_1.50000E+00_sec.plt");
  std::ofstream(dir + "box_0.5_sec.plt") << "x";
  EXPECT_EQ(GetPlotFilePath(s, project), dir + "box_0.5_sec.plt");
  s.singlePlotFile = 1;
  EXPECT_EQ(GetPlotFilePath(s, project), dir + "box.plt");
  s.singlePlotFile = 0;
  s.temporalBehaviour = 0;
  EXPECT_EQ(GetPlotFilePath(s, project), dir + "box.plt");
  // A folder that cannot be listed leaves the name as resolved.
  s.temporalBehaviour = 1;
  EXPECT_EQ(GetPlotFilePath(s, dir + "missing/box.hcb"), dir + "missing/box.plt");
}

struct ReportFixture {
  CAppContext app;
  CKelviaDoc doc{app};
  CSolverSettings s;
  RecordingWriter w;
  ReportFixture() {
    app.quietMessages = true;
    doc.SetPathName("C:\\p\\box.hcb");
  }
};

TEST(RunFiles, ListingPartWithoutListingIsOneValue) {
  ReportFixture f;
  f.s.saveListing = 0;
  WriteSolverSettingsReport(f.s, &f.w, &f.doc, kSolverReportListing);
  EXPECT_EQ(f.w.calls, (std::vector<std::string>{"G69", "LSave Listing File", "B0", "/G"}));
  RecordingWriter other;
  WriteSolverSettingsReport(f.s, &other, nullptr, kSolverReportAll);
  WriteSolverSettingsReport(f.s, nullptr, &f.doc, kSolverReportAll);
  EXPECT_TRUE(other.calls.empty());
}

TEST(RunFiles, CpuCoresAreAllOrTheirNumber) {
  for (auto [cores, text] : {std::pair{0, "TAll"}, std::pair{4, "T4"}}) {
    ReportFixture f;
    f.s.cpuCores = cores;
    WriteSolverSettingsReport(f.s, &f.w, &f.doc, kSolverReportSolvers);
    const std::vector<std::string> expected{"G39", "LSolver for Pressure", "EEconomy", "LSolver for Temperature",
                                            "EEconomy", "LFloating Point Format", "E32-bit (single precision)",
                                            "LCPU Cores to Use", text, "/G", "G68", "LMax Number of Iterations",
                                            "I1", "LPrecision", "D0.01", "/G"};
    EXPECT_EQ(f.w.calls, expected);
  }
}

TEST(RunFiles, WholeReportInOrderWithResolvedFileNames) {
  ReportFixture f;
  f.s.saveListing = 1;
  f.s.planes[2] = {3, 7};
  f.s.plotVars = {1, 1, 0, 0, 1, 1, 0, 0};  // q on, h off
  WriteSolverSettingsReport(f.s, &f.w, &f.doc, kSolverReportAll);
  const auto& c = f.w.calls;
  std::vector<std::string> groups;
  for (const std::string& call : c)
    if (call[0] == 'G' || call[0] == '[') groups.push_back(call);
  EXPECT_EQ(groups, (std::vector<std::string>{"G37", "G39", "G68", "G69", "G70", "G71", "[449", "[450", "[451",
                                              "G43", "G72", "G73"}));
  // Steady with the automatic Courant number: "yes" and no value.
  auto at = std::find(c.begin(), c.end(), "LAutomatic Courant Number Setup");
  ASSERT_NE(at, c.end());
  EXPECT_EQ(*(at + 1), "B1");
  EXPECT_EQ(*(at + 2), "LLocal Time Stepping");
  // The z planes as integer rows.
  auto z = std::find(c.begin(), c.end(), "[451");
  EXPECT_EQ(std::vector<std::string>(z, z + 6), (std::vector<std::string>{"[451", "I3", "R", "I7", "R", "]"}));
  // The plot switches under their labels (q kept before h).
  auto plot = std::find(c.begin(), c.end(), "G73");
  ASSERT_NE(plot, c.end());
  EXPECT_EQ(std::vector<std::string>(plot + 11, plot + 15), (std::vector<std::string>{"Lh", "B0", "Lq", "B1"}));
  // File names resolved against the project, backslashes written twice.
  EXPECT_NE(std::find(c.begin(), c.end(), "QC:\\\\p\\\\box.fld"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "QC:\\\\p\\\\box.plt"), c.end());
}

TEST(RunFiles, TransientRunWritesItsTimeStepTableAndOutputTimes) {
  ReportFixture f;
  f.s.temporalBehaviour = 1;
  f.s.courantNumber = 2.5;
  f.s.outputTimes = {1.0, 2.0};
  auto* table = new CPieceLinearFunc;
  table->Add(0.0, 0.1);
  table->Add(10.0, 0.5);
  f.s.timeStep.SetDependenceFunc(table);
  WriteSolverSettingsReport(f.s, &f.w, &f.doc, kSolverReportRun);
  EXPECT_EQ(f.w.calls, (std::vector<std::string>{"G38", "LTemporal Behavior", "ETransient", "LTime Interval", "D1",
                                                 "[443", "D0", "D0.1", "R", "D10", "D0.5", "R", "]", "[448",
                                                 "D1", "R", "D2", "R", "]", "/G"}));
  RecordingWriter constant;
  f.s.timeStep = CDependentPropImpl(0.25);
  WriteSolverSettingsReport(f.s, &constant, &f.doc, kSolverReportRun);
  EXPECT_EQ(constant.calls[5], "LTime Step");
  EXPECT_EQ(constant.calls[6], "D0.25");
}

TEST(RunFiles, GlobalSettingsSection) {
  ReportFixture f;
  f.doc.CreateOwnedParts();
  const double size[3] = {0.5, 0.25, 0.125};
  f.doc.GetRoot()->SetSize(size);
  CGlobalSettings& g = *f.doc.GetGlobalSettings();
  g.nMediumType = 2;
  g.bEnableFlow = 0;
  g.bEnableRadiation = 1;
  g.nRadiationModel = 1;
  WriteGlobalSettingsReport(g, &f.w, &f.doc);
  EXPECT_EQ(f.w.calls, (std::vector<std::string>{"G:Enclosure Properties", "LSize", "V0.5,0.25,0.125",
                                                 "LGravity Vector", "V0,-9.81,0", "LFluid", "EWater", "LFlow Mode",
                                                 "ENo Flow", "LRadiation Model", "EAdvanced", "/G"}));
  RecordingWriter none;
  WriteGlobalSettingsReport(g, &none, nullptr);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace modeller
