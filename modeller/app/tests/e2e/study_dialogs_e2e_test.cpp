// The study dialogs through the built `boardwise`, scripted: the model parameters dialog opened by
// its command, refusals first, and the parameters read back from the saved project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace study_dialogs_e2e_test {

namespace fs = std::filesystem;

struct StudyDialogs : e2e::ProgramSession {
  StudyDialogs() : ProgramSession("study-dialogs-e2e-") {
    fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", work / "box.hcb");
  }
  // The box with its block named "Chip": "ex.hcb".
  void WriteChipProject() {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    CNodeObj* block = doc.GetRoot()->GetInterior()->GetChildAt(0);
    ASSERT_NE(block, nullptr);
    block->SetName("Chip");
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "ex.hcb").string()));
  }
};

// An independent parameter and a function of it added (a name with a leading digit refused
// first), the independent one kept by Remove since the function uses it; both saved and read
// back with their values, formula and link.
TEST_F(StudyDialogs, ModelParametersCommandAddsParametersThatTheSavedProjectKeeps) {
  const auto run = Script(
      "open box.hcb\ncommand 32938\nfield 10831 1w\npress 10838 refused 1116\n"
      "field 10831 Width\nchoose 10832 0\nfield 10848 1;2;x;3\npress 10838\n"
      "field 10831 Twice\nchoose 10833 2\nfield 10837 Width*2+nobody\npress 10838 refused 1124\n"
      "field 10837 Width*2\npress 10838\n"
      "choose 10830 0\npress 10840 refused 1120\npress 2\nsave p.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  std::int32_t first_type = -2;
  for (std::int32_t c = -1; first_type == -2; ++c)
    if (IsParamPropertyType(c)) first_type = c;
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  const CCmdParametersLib& lib = GetCmdParametersLib(doc);
  ASSERT_EQ(lib.Count(), 2);
  const CCmdParameter& width = *lib.At(0);
  const CCmdParameter& twice = *lib.At(1);
  EXPECT_EQ(width.GetName(), "Width");
  EXPECT_EQ(width.GetType(), first_type);
  EXPECT_EQ(width.GetKind(), kParamIndependent);
  ASSERT_EQ(width.GetValueCount(), 3);
  EXPECT_NEAR(width.Values()[2], doc.app.Units().ToSICurrent(first_type, 3.0, false), 1e-12);
  EXPECT_EQ(twice.GetKind(), kParamFunction);
  EXPECT_EQ(twice.GetFormula(), "Width*2");
  EXPECT_TRUE(twice.HasArgument(&width));
  EXPECT_EQ(width.GetDependentCount(), 1);
}

// Parameterization through its command: the current block added as a row, its power chosen and
// three values typed (a non-number dropped), the map of three cases with the second left out;
// Save Files writes the two other projects, each with its power, and the batch file listing them;
// the study's row comes back with the saved project.
TEST_F(StudyDialogs, ParameterizationCommandWritesTheIncludedCasesAndKeepsItsRows) {
  int power_index = -1;
  ASSERT_NO_FATAL_FAILURE(WriteChipProject());
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "ex.hcb"));
    const CNodeObj* block = doc.GetRoot()->GetInterior()->FindChildByName("Chip");
    ASSERT_NE(block, nullptr);
    // The power's place among the properties the block offers (the only row's own included).
    int offered = 0;
    for (std::int32_t id = 0; id < ParamPropertyEnd() && power_index < 0; ++id) {
      if (!IsParamPropertyId(id) || !block->IsParamSupported(id)) continue;
      if (id == param_ids::kPower) power_index = offered;
      ++offered;
    }
    ASSERT_GE(power_index, 0);
  }
  fs::create_directory(work / "out");
  const auto run =
      Script("open ex.hcb\ncurrent Interior/Chip\nanswer file out/study\ncommand 33020\npress 10001\nchoose 11259 " +
             std::to_string(power_index) +
             "\nfield 11260 1;2;x;3\npress 10011\nchoose 11262 1\ncheck 11261 0\n"
             "press 10010\npress 2\nsave p.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const fs::path out = fs::canonical(work / "out");
  CBatchList list;
  ASSERT_TRUE(list.ReadFile((out / "study.bqf").string()));
  ASSERT_EQ(list.Count(), 2);
  const double powers[] = {1, 3};
  for (int k = 0; k < 2; ++k) {
    const std::string project = list.Item(k).modelFile;
    EXPECT_EQ(project, (out / (k == 0 ? "ex-1.hcb" : "ex-3.hcb")).string());
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject(project)) << project;
    CNodeObj* chip = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Chip");
    ASSERT_NE(chip, nullptr);
    double power = 0;
    chip->GetParam(param_ids::kPower, power);
    EXPECT_EQ(power, powers[k]) << k;
  }
  EXPECT_FALSE(fs::exists(out / "ex-2.hcb"));
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  CParametrizationCenter& center = GetParametrizationCenter(doc);
  ASSERT_EQ(center.RowCount(), 1);
  EXPECT_EQ(center.Row(0).property, param_ids::kPower);
  EXPECT_EQ(center.Row(0).parameter->Values(), (std::vector<double>{1, 2, 3}));
  ASSERT_TRUE(center.Row(0).object);
  EXPECT_EQ(center.Row(0).object->GetName(), "Chip");
}

// The optimisation centre through its command: the iterations typed on Study Type, then on the
// Case Map page the map of three powers built and started; the close is refused while the study
// runs and goes through once it has ended. The saved project holds the three solved cases, each
// with its answer, and the iterations typed; the copied list names each case as solved.
TEST_F(StudyDialogs, OptimisationCentreRunsAStudyFromItsCaseMapPage) {
  ASSERT_NO_FATAL_FAILURE(WriteChipProject());
  const auto run = Script(
      "open ex.hcb\nstudy row Interior/Chip Power 1 2 3\n"
      "study objective Interior/Chip \"Max Temperature\" min\n"
      "command 32939\nfield 10768 0\npress 11005 refused 443\nfield 10768 300\nchoose 12320 4\n"
      "press 10883\npress 10891\npress 11005 refused 649\nstudy wait 600\n"
      "press 10892\npress 11005\nsave after.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Successfully Solved( File : Case-3)"), std::string::npos) << Log();
  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  EXPECT_EQ(after.GetSolverSettings()->maxIterations, 300);
  const COptCenter& center = GetOptCenter(after);
  ASSERT_EQ(center.CaseCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(center.GetCase(k).state, kCaseSolved) << k;
    ASSERT_EQ(center.GetCase(k).objectives.size(), 1u);
    EXPECT_GT(center.GetCase(k).objectives[0]->value, 273.0) << k;
  }
  EXPECT_GT(center.GetCase(2).objectives[0]->value, center.GetCase(0).objectives[0]->value);
  EXPECT_TRUE(fs::is_regular_file(work / "ex-Optimization" / "Case-2.plt"));
}

// A project opened while its study runs ends that study with it: the next project's study starts
// and runs to its end (the run kept the closed project's centre and refused it as running, or
// read it after its document had gone).
TEST_F(StudyDialogs, AProjectOpenedWhileAStudyRunsEndsThatStudy) {
  ASSERT_NO_FATAL_FAILURE(WriteChipProject());
  const std::string study =
      "study row Interior/Chip Power 1 2\nstudy objective Interior/Chip \"Max Temperature\" min\nstudy map\n";
  const auto run = Script("open ex.hcb\n" + study + "study start\nopen ex.hcb\n" + study +
                          "study start\nstudy wait 600\nstudy stop\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(run.out.find("study ended"), std::string::npos) << run.out;
  EXPECT_NE(Log().find("Study case Case-2: solved"), std::string::npos) << Log();
}

}  // namespace study_dialogs_e2e_test
}  // namespace modeller
