// The application's material selection: the catalogue and the open library listed, the last
// choice's name starting the next selection, Cancel keeping it.
#include <gtest/gtest.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/model/libraries/materials_lib.hpp"

namespace modeller {
namespace material_choice_test {

TEST(MaterialChoice, TheLastChosenNameStartsTheNextSelection) {
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  EXPECT_FALSE(app.SelectMaterial({}).has_value()) << "no window: cancelled";

  CMaterialsLib* library = app.MaterialsLibraryOpen();
  ASSERT_NE(library, nullptr);
  auto* glue = new CMaterialSolid;
  glue->Init("Glue", 1.5, 1.5, 1.5, 2000, 900, kSolidOthers);
  library->GetContent()->Add(glue);

  std::string started_on;
  int answer_index = -1;
  bool ok = true;
  app.runSelectMaterial = [&](CSelectMaterialDlgForm& form) {
    started_on = form.Chosen() != nullptr ? form.Chosen()->name : "";
    for (std::size_t i = 0; i < form.Materials().size(); ++i)
      if (form.Materials()[i] == glue) answer_index = static_cast<int>(i);
    form.ChooseMaterial(answer_index);
    return ok;
  };
  const std::optional<MaterialChoice> first = app.SelectMaterial({});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->material, glue);
  EXPECT_GE(app.BuiltInMaterials().GetCount(), 100);

  app.runSelectMaterial = [&](CSelectMaterialDlgForm& form) {
    started_on = form.Chosen()->name;
    return ok;
  };
  ok = false;
  EXPECT_FALSE(app.SelectMaterial({}).has_value());
  EXPECT_EQ(started_on, "Glue");
  ok = true;
  const std::optional<MaterialChoice> again = app.SelectMaterial({});
  EXPECT_EQ(started_on, "Glue") << "a cancelled selection keeps the last name";
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->material, glue);
}

// A script's names are taken in order before any window: a name of the accepted kinds chooses
// it, one the selection does not list (here a gas where liquids are asked for) cancels.
TEST(MaterialChoice, AScriptsNamesChooseInOrderAndAnUnlistedOneCancels) {
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  bool window = false;
  app.runSelectMaterial = [&](CSelectMaterialDlgForm&) { return window = true; };
  app.ScriptedMaterials() = {"Water", "Air"};
  SelectMaterialRequest liquids;
  liquids.accepted = {&CMaterialLiquid::kClass};
  const std::optional<MaterialChoice> water = app.SelectMaterial(liquids);
  ASSERT_TRUE(water.has_value());
  EXPECT_EQ(water->material->name, "Water");
  EXPECT_FALSE(app.SelectMaterial(liquids).has_value());
  EXPECT_TRUE(app.ScriptedMaterials().empty());
  EXPECT_FALSE(window) << "the script answered both";
}

TEST(MaterialChoice, LibraryRunsTheEditorOnTheChosenMaterial) {
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  auto* added = new CMaterialLiquid;
  added->Init("Fresh coolant", 0.6, 1000, 4180, 1e-3, 2e-4);
  const CMaterialObj* editor_first = nullptr;
  app.runMaterialsEditor = [&](const CMaterialObj* first) -> const CMaterialObj* {
    editor_first = first;
    app.MaterialsLibraryOpen()->GetContent()->Add(added);
    return added;
  };
  app.runSelectMaterial = [&](CSelectMaterialDlgForm& form) {
    form.Library();
    return true;
  };
  const std::optional<MaterialChoice> choice = app.SelectMaterial({});
  ASSERT_TRUE(choice.has_value());
  EXPECT_NE(editor_first, nullptr);
  EXPECT_EQ(choice->material, added);
}

}  // namespace material_choice_test
}  // namespace modeller
