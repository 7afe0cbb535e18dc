#include <gtest/gtest.h>

#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/submodel.hpp"

namespace modeller {
namespace prop_dlg_small_forms_test {

using doc_testing::DocFixture;

struct World {
  World() {
    f.doc.InitNewDocument();
    f.doc.SetPathName("/work/projects/box.hcb");
  }
  FormHost Host() {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.prompt = &prompt;
    host.solverRunning = [this] { return running; };
    return host;
  }
  DocFixture f;
  common::ScriptedPrompt prompt;
  bool running = false;
};

TEST(PropDlgSmallFormsTest, AHeatPipeRefusesAResistanceOfZero) {
  World w;
  CProps_HPP pipe;
  CPropDlgHPPForm form(w.Host(), pipe);
  form.Open();
  EXPECT_EQ(form.Caption(), "Heat Pipe");
  ASSERT_TRUE(form.SetText(hpp_controls::kResistance, "0"));
  const PressOutcome refused = form.Press(1);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, 443);
  EXPECT_EQ(pipe.thermalResistance, 0.5);
  ASSERT_TRUE(form.SetText(hpp_controls::kResistance, "0.2"));
  EXPECT_FALSE(form.Choose(hpp_controls::kMaterial, 2));
  ASSERT_TRUE(form.Press(1).closed);
  EXPECT_EQ(pipe.thermalResistance, 0.2);
  EXPECT_EQ(pipe.pipeMaterial, 2);
}

// The file is shown absolute and stored relative to the project file; a name outside the
// project's folder, or none (the project file itself), is refused; "Browse..." takes the chosen
// file to write.
TEST(PropDlgSmallFormsTest, ASubmodelFileIsShownAbsoluteAndStoredRelative) {
  struct Case {
    const char* typed;
    const char* stored;  // null: refused
  };
  const Case cases[] = {
      {"/work/projects/out/sub-2.hcb", "out\\sub-2.hcb"},
      {"/work/projects/sub.hcb", "sub.hcb"},
      {"/work/elsewhere/sub.hcb", nullptr},
      {"", nullptr},
  };
  for (const Case& k : cases) {
    World w;
    CProps_SMO submodel;
    submodel.fileName = "first.hcb";
    CPropDlgSMOForm form(w.Host(), submodel);
    form.Open();
    EXPECT_EQ(form.Control(smo_controls::kFile)->text, "/work/projects/first.hcb");
    ASSERT_TRUE(form.SetText(smo_controls::kFile, k.typed));
    const PressOutcome out = form.Press(1);
    if (k.stored == nullptr) {
      ASSERT_TRUE(out.refusal) << k.typed;
      EXPECT_EQ(out.refusal->message, smo_controls::kFileOutsideProject);
      EXPECT_EQ(submodel.fileName, "first.hcb");
      continue;
    }
    ASSERT_TRUE(out.closed) << k.typed;
    EXPECT_EQ(submodel.fileName, k.stored);
  }
  World w;
  w.prompt.ThenFile("/work/projects/picked.hcb");
  CProps_SMO submodel;
  CPropDlgSMOForm form(w.Host(), submodel);
  form.Open();
  EXPECT_TRUE(form.Press(smo_controls::kBrowse).known);
  EXPECT_EQ(form.Control(smo_controls::kFile)->text, "/work/projects/picked.hcb");
  ASSERT_TRUE(form.Press(1).closed);
  EXPECT_EQ(submodel.fileName, "picked.hcb");
}

// A style outside the five opens as solid; no variable is refused; while the solver runs the
// variables are locked, the colour and style are not.
TEST(PropDlgSmallFormsTest, AProbeNeedsAVariableAndKeepsItsVariablesWhileTheSolverRuns) {
  namespace c = mpo_controls;
  World w;
  CProps_MPO probe;
  probe.lineStyle = 9;
  probe.watchedValues = 1;
  {
    CPropDlgMPOForm form(w.Host(), probe);
    form.Open();
    EXPECT_EQ(form.Control(c::kStyle)->value, 0);
    EXPECT_FALSE(form.SetCheck(c::kTemperature, false));
    const PressOutcome refused = form.Press(1);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->message, 948);
    EXPECT_EQ(refused.refusal->text, "Please select at least one variable");
    EXPECT_FALSE(form.SetCheck(c::kVelocity, true));
    EXPECT_FALSE(form.SetCheck(c::kPressure, true));
    ASSERT_TRUE(form.Press(1).closed);
    EXPECT_EQ(probe.lineStyle, 0);
    EXPECT_EQ(probe.watchedValues, 6);
  }
  w.running = true;
  CPropDlgMPOForm form(w.Host(), probe);
  form.Open();
  EXPECT_FALSE(form.Control(c::kTemperature)->enabled);
  bool known = true;
  form.SetCheck(c::kTemperature, true, &known);
  EXPECT_FALSE(known);
  EXPECT_FALSE(form.Choose(c::kStyle, 3));
  form.SetColor(0x0000FF);
  ASSERT_TRUE(form.Press(1).closed);
  EXPECT_EQ(probe.lineStyle, 3);
  EXPECT_EQ(probe.lineColor, 0x0000FF);
  EXPECT_EQ(probe.watchedValues, 6);
}

}  // namespace prop_dlg_small_forms_test
}  // namespace modeller
