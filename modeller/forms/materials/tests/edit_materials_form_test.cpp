#include "modeller/forms/materials/edit_materials_form.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {
namespace edit_materials_form_test {

namespace ids = edit_materials_controls;

// The catalogue, an open library holding a liquid "Coolant" and a solid "Glue", and the editor
// over them; renames answer `rename_to` (empty: cancelled), questions answer `yes`.
struct Fixture {
  Fixture() {
    builtin.reset(CMaterialsContainer::CreateDefault());
    units.SetDefaults();
    library.CreateContent();
    auto* coolant = new CMaterialLiquid;
    coolant->Init("Coolant", 0.6, 1000, 4180, 1e-3, 2e-4);
    auto* glue = new CMaterialSolid;
    glue->Init("Glue", 1.5, 1.5, 1.5, 2000, 900, kSolidOthers);
    library.GetContent()->Add(coolant);
    library.GetContent()->Add(glue);
  }
  CEditMaterialsDlgForm& Form(bool with_library = true) {
    EditMaterialsHost host{builtin.get(), with_library ? &library : nullptr, &units, {}, {}};
    host.rename = [this](const CMaterialNameChecker&, const std::string& name, std::string& out) {
      asked.push_back(name);
      if (rename_to.empty()) return false;
      out = rename_to;
      return true;
    };
    host.confirm = [this](int message) {
      questions.push_back(message);
      return yes;
    };
    form = std::make_unique<CEditMaterialsDlgForm>(std::move(host));
    return *form;
  }
  CMaterialsContainer& List() { return *library.GetContent(); }
  CMaterialObj* Lib(const std::string& name) { return Find(List(), name); }
  CMaterialObj* BuiltIn(const std::string& name) { return Find(*builtin, name); }
  static CMaterialObj* Find(const CMaterialsContainer& list, const std::string& name) {
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
      if (list.GetAt(i)->name == name) return list.GetAt(i);
    return nullptr;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < List().GetCount(); ++i) out.push_back(List().GetAt(i)->name);
    return out;
  }
  static double Value(const CMaterialObj* m, std::int32_t id) {
    double v = -1;
    return m->GetParamDouble(id, v, nullptr) ? v : -1;
  }

  std::unique_ptr<CMaterialsContainer> builtin;
  common::CUnitsTable units;
  CMaterialsLib library;
  std::unique_ptr<CEditMaterialsDlgForm> form;
  std::string rename_to;
  bool yes = true;
  std::vector<std::string> asked;
  std::vector<int> questions;
};

TEST(EditMaterialsForm, BuiltInValuesAddedToTheLibraryUnderANewName) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  CMaterialObj* aluminum = f.BuiltIn("Aluminum 1100-H18");
  ASSERT_NE(aluminum, nullptr);
  form.SelectMaterial(aluminum);
  EXPECT_FALSE(form.Control(ids::kName).enabled);
  EXPECT_FALSE(form.Control(12525).enabled) << "a built-in material is read-only";
  form.Select(TreePlace::kLibraryRoot);
  EXPECT_TRUE(form.Control(12525).enabled);
  EXPECT_EQ(form.Control(12525).text, "218") << "the values stay shown for a copy";
  form.SetName("My aluminum");
  const auto added = form.Add();
  ASSERT_NE(added.material, nullptr);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Coolant", "Glue", "My aluminum"}));
  EXPECT_EQ(Fixture::Value(added.material, kMatConductivityX), 218);
  EXPECT_EQ(Fixture::Value(added.material, kMatDensity), 2710);
  EXPECT_EQ(f.library.modified, 1);
  EXPECT_EQ(aluminum->name, "Aluminum 1100-H18");
  EXPECT_EQ(form.Current(), added.material);
  EXPECT_TRUE(f.asked.empty());
}

TEST(EditMaterialsForm, AddGoesAfterTheSelectedLibraryMaterialAndNeedsALibrary) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  form.SelectMaterial(f.Lib("Coolant"));
  form.SetName("Oil");
  ASSERT_NE(form.Add().material, nullptr);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Coolant", "Oil", "Glue"}));

  Fixture none;
  CEditMaterialsDlgForm& closed = none.Form(false);
  closed.SetName("Oil");
  EXPECT_EQ(closed.Add().material, nullptr);
  EXPECT_EQ(none.library.modified, 0);
}

TEST(EditMaterialsForm, ATakenNameGoesThroughTheRenameAndItsCancelAddsNothing) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  form.SelectMaterial(f.Lib("Glue"));
  form.Select(TreePlace::kLibraryRoot);
  form.SetName("Glue");
  EXPECT_EQ(form.Add().material, nullptr);
  EXPECT_EQ(f.asked, (std::vector<std::string>{"Glue"}));
  EXPECT_EQ(f.List().GetCount(), 2);
  EXPECT_EQ(f.library.modified, 0);

  f.rename_to = "Glue-1";
  const auto added = form.Add();
  ASSERT_NE(added.material, nullptr);
  EXPECT_EQ(added.material->name, "Glue-1");
  EXPECT_EQ(form.Control(ids::kName).text, "Glue-1");

  // A rename that answers a name still taken is not taken either.
  f.rename_to = "Coolant";
  form.SetName("Glue");
  EXPECT_EQ(form.Add().material, nullptr);
  EXPECT_EQ(f.List().GetCount(), 3);

  // The catalogue's names are free in the library.
  f.asked.clear();
  form.SetName("Paraffin");
  EXPECT_NE(form.Add().material, nullptr);
  EXPECT_TRUE(f.asked.empty());
}

TEST(EditMaterialsForm, WithoutAHostRenameTheProgramsDialogJudgesByTheLibraryList) {
  Fixture f;
  EditMaterialsHost host{f.builtin.get(), &f.library, &f.units, {}, {}};
  CEditMaterialsDlgForm form(std::move(host));
  bool glue_free = true, other_free = false;
  SetNameConflictHook([&](const CNodeNameChecker& checker, const std::string& name, std::string& out, CParentWindow*) {
    glue_free = checker.IsUnique(name);
    other_free = checker.IsUnique("Glue-2");
    out = "Glue-2";
    return true;
  });
  form.SelectMaterial(f.Lib("Glue"));
  form.Select(TreePlace::kLibraryRoot);
  form.SetName("Glue");
  const auto added = form.Add();
  SetNameConflictHook({});
  EXPECT_FALSE(glue_free);
  EXPECT_TRUE(other_free);
  ASSERT_NE(added.material, nullptr);
  EXPECT_EQ(added.material->name, "Glue-2");
}

TEST(EditMaterialsForm, UpdateToAnotherKindReplacesTheMaterialInPlace) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  form.SelectMaterial(f.Lib("Coolant"));
  EXPECT_EQ(form.ShownKind(), kKindLiquid);
  form.ChooseKind(kKindSolid);
  for (int id : {12525, 12526, 12527}) form.Control(id).text = "3";
  const auto updated = form.Update();
  ASSERT_NE(updated.material, nullptr);
  EXPECT_EQ(MaterialKindOf(f.List().GetAt(0)), kKindSolid);
  EXPECT_EQ(f.List().GetAt(0)->name, "Coolant");
  EXPECT_EQ(f.List().GetAt(0), updated.material);
  EXPECT_EQ(Fixture::Value(updated.material, kMatConductivityY), 3);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Coolant", "Glue"}));
  EXPECT_EQ(f.library.modified, 1);
  EXPECT_TRUE(f.asked.empty()) << "a material keeps its own name without a conflict";
}

TEST(EditMaterialsForm, AClearedOptionalValueIsNotDefinedAndItsNumberComesBack) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  CMaterialObj* coolant = f.Lib("Coolant");
  form.SelectMaterial(coolant);
  EXPECT_EQ(form.Control(12533).value, 1);
  form.Control(12504).text = "990";
  form.SetBox(12533, false);
  EXPECT_FALSE(form.Control(12504).enabled);
  ASSERT_NE(form.Update().material, nullptr);
  EXPECT_EQ(Fixture::Value(coolant, kMatDensity), -1) << "density left not defined";
  form.SetBox(12533, true);
  EXPECT_TRUE(form.Control(12504).enabled);
  EXPECT_EQ(form.Control(12504).text, "990");
}

struct RefusedCase {
  const char* what;
  int kind;
  int control;
  const char* text;
  int message;
};

TEST(EditMaterialsForm, PageChecksRefuseAndChangeNothing) {
  const RefusedCase cases[] = {
      {"emissivity 1", kKindSurface, 12536, "1", form_messages::kBelow},
      {"absorptivity 0", kKindSurface, 12537, "0", form_messages::kAbove},
      {"solid conductivity 0", kKindSolid, 12526, "0", form_messages::kAbove},
      {"gas collision diameter negative", kKindGas, 12502, "-2", form_messages::kAbove},
      {"PCM range 0", kKindPCM, 12545, "0", form_messages::kAbove},
      {"not a number", kKindLiquid, 12524, "abc", form_messages::kNotANumber},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    CEditMaterialsDlgForm& form = f.Form();
    // Valid values everywhere first, then the one refused.
    form.SelectMaterial(f.BuiltIn("Paraffin"));
    form.Select(TreePlace::kLibraryRoot);
    form.ChooseKind(c.kind);
    for (FormControl& control : form.Controls().All())
      if (control.panel == c.kind && control.kind == ControlKind::kEdit && control.text == "0") control.text = "1e-3";
    form.Control(c.control).text = c.text;
    form.SetName("New");
    const auto added = form.Add();
    EXPECT_EQ(added.material, nullptr);
    ASSERT_TRUE(added.refusal.has_value());
    EXPECT_EQ(added.refusal->message, c.message);
    EXPECT_EQ(added.refusal->control, c.control);
    EXPECT_EQ(f.List().GetCount(), 2);

    // An update refused leaves the edited material as it was.
    CMaterialObj* glue = f.Lib("Glue");
    form.SelectMaterial(glue);
    form.ChooseKind(c.kind);
    form.Control(c.control).text = c.text;
    EXPECT_TRUE(form.Update().refusal.has_value());
    EXPECT_EQ(f.Lib("Glue"), glue);
    EXPECT_EQ(Fixture::Value(glue, kMatConductivityX), 1.5);
  }
}

TEST(EditMaterialsForm, UnitsShowTheMeltingRangeAsADifference) {
  Fixture f;
  f.units.Category(19).current = 1;  // °C
  CEditMaterialsDlgForm& form = f.Form();
  form.SelectMaterial(f.BuiltIn("Paraffin"));
  EXPECT_EQ(form.Control(12543).text, "55");
  EXPECT_EQ(form.Control(12545).text, "0.1");
  form.Select(TreePlace::kLibraryRoot);
  form.Control(12543).text = "60";
  form.SetName("Wax");
  const auto added = form.Add();
  ASSERT_NE(added.material, nullptr);
  EXPECT_NEAR(Fixture::Value(added.material, kMatMeltingTemperature), 333.15, 1e-9);
  EXPECT_NEAR(Fixture::Value(added.material, kMatMeltingRange), 0.1, 1e-12);
}

struct DropCase {
  const char* what;
  const char* dragged;  // a library name, else a built-in one
  bool from_library;
  const char* target;  // null: the library root
  bool ctrl;
  std::vector<std::string> names;
  bool same_object;
};

TEST(EditMaterialsForm, DropsCopyOrMoveAndNeverEmptyTheCatalogue) {
  const DropCase cases[] = {
      {"built-in on the root", "Paraffin", false, nullptr, false, {"Coolant", "Glue", "Paraffin"}, false},
      {"built-in with Ctrl after a material", "Paraffin", false, "Coolant", true, {"Coolant", "Paraffin", "Glue"}, false},
      {"library material with Ctrl moves", "Glue", true, "Coolant", false, {"Coolant", "Glue-1", "Glue"}, false},
      {"library material with Ctrl moves to the end", "Coolant", true, nullptr, true, {"Glue", "Coolant"}, true},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.rename_to = "Glue-1";
    CEditMaterialsDlgForm& form = f.Form();
    const std::int32_t catalogue = f.builtin->GetCount();
    CMaterialObj* dragged = c.from_library ? f.Lib(c.dragged) : f.BuiltIn(c.dragged);
    ASSERT_NE(dragged, nullptr);
    CMaterialObj* placed = form.Drop(dragged, c.target != nullptr ? f.Lib(c.target) : nullptr, c.ctrl);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_EQ(placed == dragged, c.same_object);
    EXPECT_EQ(f.builtin->GetCount(), catalogue);
    if (!c.from_library) EXPECT_EQ(f.builtin->IndexOf(dragged) >= 0, true);
    EXPECT_EQ(form.Current(), placed);
    EXPECT_EQ(f.library.modified, 1);
  }
}

TEST(EditMaterialsForm, DropsOutsideTheLibraryOrCancelledChangeNothing) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  CMaterialObj* glue = f.Lib("Glue");
  EXPECT_FALSE(form.CanDrop(glue, TreePlace::kStandardRoot, nullptr));
  EXPECT_FALSE(form.CanDrop(glue, TreePlace::kStandardMaterial, f.BuiltIn("Paraffin")));
  EXPECT_FALSE(form.CanDrop(glue, TreePlace::kLibraryMaterial, glue));
  EXPECT_EQ(form.Drop(glue, glue, true), nullptr);
  EXPECT_EQ(form.Drop(glue, nullptr, false), nullptr) << "the copy's rename was cancelled";
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Coolant", "Glue"}));
  EXPECT_EQ(f.library.modified, 0);
}

// The drag's cursor follows the drop rule and Ctrl; the tree scrolls within the margin of its
// top and bottom edges only.
TEST(EditMaterialsForm, TheDragCursorFollowsTheDropRuleAndTheTreeScrollsAtItsEdges) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  namespace c = material_drag_cursors;
  CMaterialObj* glue = f.Lib("Glue");
  CMaterialObj* paraffin = f.BuiltIn("Paraffin");
  EXPECT_EQ(form.DragCursor(paraffin, TreePlace::kLibraryRoot, nullptr, false), c::kDrop);
  EXPECT_EQ(form.DragCursor(paraffin, TreePlace::kLibraryMaterial, glue, true), c::kDropWithCtrl);
  EXPECT_EQ(form.DragCursor(glue, TreePlace::kLibraryMaterial, glue, true), c::kNoDrop);
  EXPECT_EQ(form.DragCursor(glue, TreePlace::kStandardFolder, nullptr, false), c::kNoDrop);
  struct Case {
    int y, step;
  };
  for (const Case& k : {Case{-1, 0}, Case{0, -1}, Case{15, -1}, Case{16, 0}, Case{183, 0}, Case{184, 1}, Case{199, 1},
                        Case{200, 0}})
    EXPECT_EQ(DragScrollStep(k.y, 200, 16), k.step) << k.y;
}

TEST(EditMaterialsForm, RemoveRefusesTheCatalogueAndTheRootAndAsksFirst) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  form.SelectMaterial(f.BuiltIn("Paraffin"));
  ASSERT_TRUE(form.Remove().has_value());
  EXPECT_EQ(form.Remove()->message, edit_materials_messages::kDefaultsFixed);
  form.Select(TreePlace::kStandardFolder);
  EXPECT_EQ(form.Remove()->message, edit_materials_messages::kDefaultsFixed);
  form.Select(TreePlace::kLibraryRoot);
  EXPECT_EQ(form.Remove()->message, edit_materials_messages::kLibraryFolderFixed);
  EXPECT_EQ(form.Remove()->text, "You cannot delete a library folder. Use Close Library command.");
  form.Select(TreePlace::kNothing);
  EXPECT_EQ(form.Remove()->text, "You cannot delete default materials or folders.");

  form.SelectMaterial(f.Lib("Coolant"));
  f.yes = false;
  EXPECT_FALSE(form.Remove().has_value());
  EXPECT_EQ(f.List().GetCount(), 2);
  f.yes = true;
  EXPECT_FALSE(form.Remove().has_value());
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Glue"}));
  EXPECT_EQ(form.Current(), f.Lib("Glue")) << "the next material is selected";
  EXPECT_FALSE(form.Remove().has_value());
  EXPECT_EQ(form.Place(), TreePlace::kLibraryRoot);
  EXPECT_EQ(f.questions, (std::vector<int>{4512, 4512, 4512}));
}

TEST(EditMaterialsForm, RemoveAllEmptiesTheLibraryOnYes) {
  Fixture f;
  CEditMaterialsDlgForm& form = f.Form();
  form.Select(TreePlace::kStandardRoot);
  EXPECT_FALSE(form.Control(ids::kRemoveAll).enabled);
  form.Select(TreePlace::kLibraryRoot);
  EXPECT_TRUE(form.Control(ids::kRemoveAll).enabled);
  EXPECT_FALSE(form.Control(ids::kUpdate).enabled);
  f.yes = false;
  form.RemoveAll();
  EXPECT_EQ(f.List().GetCount(), 2);
  f.yes = true;
  form.RemoveAll();
  EXPECT_EQ(f.List().GetCount(), 0);
  EXPECT_EQ(f.library.modified, 1);
  EXPECT_EQ(f.questions, (std::vector<int>{4513, 4513}));
}

}  // namespace edit_materials_form_test
}  // namespace modeller
