#include "modeller/forms/materials/select_material_form.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {
namespace select_material_form_test {

// The catalogue and a library with a solid "Glue", a liquid "Coolant" and a surface "Black".
struct Fixture {
  Fixture() {
    builtin.reset(CMaterialsContainer::CreateDefault());
    units.SetDefaults();
    auto* glue = new CMaterialSolid;
    glue->Init("Glue", 1.5, 1.5, 1.5, kMaterialUndefined, 900, kSolidOthers);
    auto* coolant = new CMaterialLiquid;
    coolant->Init("Coolant", 0.6, 1000, 4180, 1e-3, 2e-4);
    auto* black = new CMaterialSurface;
    black->Init("Black", 0.95, 0.97);
    library.Add(glue);
    library.Add(coolant);
    library.Add(black);
  }
  SelectMaterialHost Host() {
    return {builtin.get(), [this] { return &library; }, &units,
            [this](const CMaterialObj* first) { return edit ? edit(first) : first; }};
  }
  CSelectMaterialDlgForm Form(SelectMaterialRequest request, std::string last = {}, std::string last_surface = {}) {
    return CSelectMaterialDlgForm(Host(), std::move(request), std::move(last), std::move(last_surface));
  }
  CMaterialObj* Lib(const std::string& name) {
    for (std::int32_t i = 0; i < library.GetCount(); ++i)
      if (library.GetAt(i)->name == name) return library.GetAt(i);
    return nullptr;
  }
  static std::string Text(const std::vector<MaterialViewValue>& values, int control) {
    for (const MaterialViewValue& v : values)
      if (v.control == control) return v.text;
    return "(none)";
  }

  std::unique_ptr<CMaterialsContainer> builtin;
  CMaterialsContainer library;
  common::CUnitsTable units;
  std::function<const CMaterialObj*(const CMaterialObj*)> edit;
};

struct ClosestCase {
  const char* what;
  double library_k;  // the library's extra solid
  double template_k;
  const char* expected;
};

TEST(SelectMaterialForm, TheClosestSolidIsPreselectedAndTheCatalogueWinsATie) {
  const ClosestCase cases[] = {
      {"tie with the catalogue", 200, 200, "Aluminum 5005-H34"},
      {"library closer", 199.9, 199.9, "Near 200"},
  };
  for (const ClosestCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto* near = new CMaterialSolid;
    near->Init("Near 200", c.library_k, 1, 1, 1, 1, kSolidOthers);
    f.library.Add(near);
    CMaterialSolid probe;
    probe.Init({}, c.template_k, 0, 0, 0, 0, kSolidOthers);
    // Only the x conductivity is compared; the other values are far off on purpose.
    CSelectMaterialDlgForm form = f.Form({&probe, nullptr, 1u, false, {}}, "Glue");
    ASSERT_NE(form.Chosen(), nullptr);
    EXPECT_EQ(form.Chosen()->name, c.expected);
  }
}

TEST(SelectMaterialForm, WithoutATemplateTheLastChoiceOrTheFirstSortedEntry) {
  Fixture f;
  CSelectMaterialDlgForm by_name = f.Form({}, "Glue");
  ASSERT_NE(by_name.Chosen(), nullptr);
  EXPECT_EQ(by_name.Chosen(), f.Lib("Glue"));

  CSelectMaterialDlgForm gone = f.Form({}, "No such material");
  ASSERT_FALSE(gone.Materials().empty());
  EXPECT_EQ(gone.MaterialIndex(), 0);
  for (std::size_t i = 1; i < gone.Materials().size(); ++i) {
    std::string a = gone.Materials()[i - 1]->name, b = gone.Materials()[i]->name;
    for (char& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : b) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_LE(a, b) << "sorted as the drop-down sorts";
  }
}

TEST(SelectMaterialForm, AcceptedClassesAndTheSurfacePartFilterTheLists) {
  Fixture f;
  CSelectMaterialDlgForm liquids = f.Form({nullptr, nullptr, 0, false, {&CMaterialLiquid::kClass}});
  ASSERT_FALSE(liquids.Materials().empty());
  for (const CMaterialObj* m : liquids.Materials()) EXPECT_EQ(&m->runtimeClass(), &CMaterialLiquid::kClass) << m->name;
  EXPECT_TRUE(liquids.Surfaces().empty());
  EXPECT_EQ(liquids.ChosenSurface(), nullptr);

  CSelectMaterialDlgForm with_surface = f.Form({nullptr, nullptr, 0, true, {&CMaterialLiquid::kClass}}, {}, "Black");
  EXPECT_FALSE(with_surface.Surfaces().empty());
  ASSERT_NE(with_surface.ChosenSurface(), nullptr);
  EXPECT_EQ(with_surface.ChosenSurface()->name, "Black");
  EXPECT_EQ(with_surface.SurfaceValues(), (std::pair<std::string, std::string>{"0.95", "0.97"}));
}

TEST(SelectMaterialForm, ValuesShowInCurrentUnitsWithTheirWords) {
  Fixture f;
  f.units.Category(19).current = 1;  // °C
  CSelectMaterialDlgForm form = f.Form({}, "Paraffin");
  ASSERT_NE(form.Chosen(), nullptr);
  EXPECT_EQ(form.PageIndex(), 3);
  EXPECT_EQ(Fixture::Text(form.PageValues(), 12545), "0.1") << "a range converts as a difference";
  EXPECT_EQ(Fixture::Text(form.PageValues(), 12543), "55");

  CSelectMaterialDlgForm glue = f.Form({}, "Glue");
  EXPECT_EQ(glue.PageIndex(), 0);
  EXPECT_EQ(Fixture::Text(glue.PageValues(), 12504), "Not defined");
  EXPECT_EQ(Fixture::Text(glue.PageValues(), 12525), "1.5");

  auto* gas = new CMaterialGas;
  gas->Init("Argon test", 0.04, 520, 1, 3.4, 120);
  auto* other = new CMaterialGas;
  other->Init("Mix test", 0.03, 1000, 0, 3.6, 100);
  f.library.Add(gas);
  f.library.Add(other);
  EXPECT_EQ(Fixture::Text(f.Form({}, "Argon test").PageValues(), 12521), "Yes");
  EXPECT_EQ(Fixture::Text(f.Form({}, "Mix test").PageValues(), 12521), "No");
}

TEST(SelectMaterialForm, LibrarySelectsTheEditorsLastMaterial) {
  Fixture f;
  CMaterialObj* coolant = f.Lib("Coolant");
  const CMaterialObj* first = nullptr;
  f.edit = [&](const CMaterialObj* shown) {
    first = shown;
    return coolant;
  };
  CSelectMaterialDlgForm form = f.Form({}, "Glue");
  form.Library();
  EXPECT_EQ(first, f.Lib("Glue"));
  EXPECT_EQ(form.Chosen(), coolant);
}

TEST(SelectMaterialForm, AChoiceReplacedInTheEditorIsFoundAgainByName) {
  Fixture f;
  // The editor turns "Glue" into a liquid (a new object of the same name) and closes on a root.
  f.edit = [&f](const CMaterialObj*) -> const CMaterialObj* {
    CMaterialObj* old = f.Lib("Glue");
    auto* liquid = new CMaterialLiquid;
    liquid->Init("Glue", 0.2, 1100, 1800, 0.1, 1e-4);
    f.library.InsertNear(liquid, old, true);
    f.library.Delete(old);
    return nullptr;
  };
  CSelectMaterialDlgForm form = f.Form({}, "Glue");
  form.Library();
  ASSERT_NE(form.Chosen(), nullptr);
  EXPECT_EQ(form.Chosen(), f.Lib("Glue"));
  EXPECT_EQ(form.PageIndex(), 1);

  // Deleted for good: the first entry.
  f.edit = [&f](const CMaterialObj*) -> const CMaterialObj* {
    f.library.Delete(f.Lib("Glue"));
    return nullptr;
  };
  form.Library();
  EXPECT_EQ(form.MaterialIndex(), 0);
  for (const CMaterialObj* m : form.Materials()) EXPECT_NE(m->name, "Glue");
}

}  // namespace select_material_form_test
}  // namespace modeller
