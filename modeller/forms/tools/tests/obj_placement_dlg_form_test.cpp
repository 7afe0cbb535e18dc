// The distance toolkit with the reference point at (0.1, 0, 0) and a box B from x = 0.3 to 0.5
// (lengths in mm): the distances shown, Move and Resize typed and applied, a turned box keeping
// its origin on its upper face, the page hidden without a current object, and a unit change.
#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/tools/tests/tool_test_world.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/obj_placement_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace obj_placement_dlg_form_test {

namespace p = placement_controls;

struct World {
  explicit World(bool turned = false) {
    f.doc.InitNewDocument();
    Unit("mm");
    CTransform placed = tool_test_world::At({turned ? 0.5 : 0.3, turned ? 0.1 : 0.0, 0});
    // Turned half about z, its own x runs along -x: the origin sits at the upper x face.
    if (turned) EXPECT_TRUE(placed.SetAxes(-1, -2, 3));
    block = tool_test_world::AddBox(f.doc, "B", {0.2, 0.1, 0.05}, placed);
    EXPECT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
    f.doc.GetRefPoints()->stored = {0.1, 0, 0};
    form = std::make_unique<CObjPlacementDlgForm>(&f.doc, FormHost{.units = &f.app.Units()});
    form->onPageShown = [this](bool shown) { pages.push_back(shown); };
    form->Open();
  }
  void Unit(const char* name) { tool_test_world::ShowLengthsIn(f.app.Units(), name); }
  std::vector<std::string> Row(int axis) {
    std::vector<std::string> row;
    for (int id : p::kCell[axis]) row.push_back(form->Control(id)->text);
    return row;
  }
  TBox3D Box() { return f.doc.BoxInActiveContainer(block); }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
  std::unique_ptr<CObjPlacementDlgForm> form;
  std::vector<bool> pages;
};

using Row = std::vector<std::string>;

TEST(ObjPlacementDlgFormTest, TheRowsShowTheDistancesFromTheReferencePointAndACentreTypedMovesTheBoxThere) {
  World w;
  EXPECT_TRUE(w.form->PageShown());
  EXPECT_EQ(w.form->Header(), "Distance to Object \"B\"");
  EXPECT_EQ(w.form->Control(p::kPoint[0])->text, "100");
  EXPECT_EQ(w.Row(0), (Row{"200", "300", "400", "200"}));
  ASSERT_TRUE(w.form->SetText(p::kCell[0][1], "0"));
  // The typed cell stays as typed; the others follow.
  EXPECT_EQ(w.Row(0), (Row{"-100", "0", "100", "-100"}));
  EXPECT_EQ(w.Box().xmin, 0.3);  // nothing moves before Apply
  const std::int32_t steps = w.f.doc.UndoPosition();
  EXPECT_FALSE(w.form->Press(p::kApply).closed);
  EXPECT_NEAR(w.Box().xmin, 0.0, 1e-12);
  EXPECT_NEAR(w.Box().xmax, 0.2, 1e-12);
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  EXPECT_EQ(w.Row(0), (Row{"-100", "0", "100", "-100"}));
  // Close applies what is typed, then closes.
  ASSERT_TRUE(w.form->SetText(p::kCell[1][0], "10"));
  EXPECT_TRUE(w.form->Press(p::kClose).closed);
  EXPECT_NEAR(w.Box().ymin, 0.01, 1e-12);
}

TEST(ObjPlacementDlgFormTest, ResizeMovesOneFaceAndTheOriginStaysOnTheFaceItLiesOn) {
  const struct {
    bool turned;
    int column;
    const char* typed;
    double xmin, xmax, origin;
  } cases[] = {
      {false, 2, "500", 0.3, 0.6, 0.3},
      {false, 0, "100", 0.2, 0.5, 0.2},
      {true, 2, "500", 0.3, 0.6, 0.6},
      {true, 0, "100", 0.2, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.turned ? "turned, " : "") + "column " + std::to_string(c.column));
    World w(c.turned);
    w.form->SetCheck(p::kResize, true);
    EXPECT_EQ(w.form->Control(p::kMove)->value, 0);
    EXPECT_FALSE(w.form->Control(p::kCell[0][1])->enabled);
    EXPECT_FALSE(w.form->Control(p::kCell[0][3])->enabled);
    ASSERT_TRUE(w.form->SetText(p::kCell[0][c.column], c.typed));
    w.form->Press(p::kApply);
    EXPECT_NEAR(w.Box().xmin, c.xmin, 1e-12);
    EXPECT_NEAR(w.Box().xmax, c.xmax, 1e-12);
    EXPECT_NEAR(w.block->GetTransform().Trans[0], c.origin, 1e-12);
  }
}

TEST(ObjPlacementDlgFormTest, WithoutACurrentObjectThePageGoesAndComesBackRefreshed) {
  World w;
  EXPECT_EQ(w.pages, (std::vector<bool>{true}));
  ASSERT_TRUE(w.form->SetText(p::kCell[0][0], "5"));
  ASSERT_TRUE(w.f.doc.SetCurrentObject(nullptr, true, true, true));
  EXPECT_FALSE(w.form->PageShown());
  EXPECT_EQ(w.pages, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w.form->Control(p::kCell[2][3])->shown);
  EXPECT_FALSE(w.form->Control(p::kApply)->shown);
  EXPECT_TRUE(w.form->Control(p::kPoint[0])->shown);
  ASSERT_TRUE(w.f.doc.SetCurrentObject(w.block, true, true, true));
  EXPECT_TRUE(w.form->PageShown());
  EXPECT_TRUE(w.form->Control(p::kCell[2][3])->shown);
  EXPECT_EQ(w.Row(0), (Row{"200", "300", "400", "200"}));
  // A cell that does not read changes nothing.
  ASSERT_TRUE(w.form->SetText(p::kCell[0][2], "4*"));
  EXPECT_EQ(w.Row(0), (Row{"200", "300", "4*", "200"}));
  w.Unit("m");
  w.form->OnUpdate(nullptr, doc_hints::kUnits, nullptr);
  EXPECT_EQ(w.form->Control(p::kPoint[0])->text, "0.1");
  EXPECT_EQ(w.Row(0), (Row{"0.2", "0.3", "0.4", "0.2"}));
}

}  // namespace obj_placement_dlg_form_test
}  // namespace modeller
