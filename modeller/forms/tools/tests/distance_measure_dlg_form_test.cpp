// The measure dialog on a box B (0.2 x 0.1 x 0.05 m at (0.3, 0.1, 0)), lengths in mm: typing the
// vector or its length, a picked vertex measured and the box moved by Apply, chained measuring
// with the lock off, a base outside the model, a face pick, and grid mode closing it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modeller/forms/tools/tests/tool_test_world.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/tools/distance_measure_dlg_form.hpp"
#include "modeller/forms/tools/tool_lengths.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace distance_measure_dlg_form_test {

namespace m = measure_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    tool_test_world::ShowLengthsIn(f.app.Units(), "mm");
    block = tool_test_world::AddBox(f.doc, "B", {0.2, 0.1, 0.05}, tool_test_world::At({0.3, 0.1, 0}));
    f.doc.SetModifiedFlag(false);
    form = std::make_unique<CDistanceMeasureDlgForm>(&f.doc, FormHost{.units = &f.app.Units()});
    form->Open();
  }
  // Vertex `index` of B where the views show it.
  common::TPoint3D Vertex(std::int32_t index) {
    Point3 local, placed;
    EXPECT_TRUE(f.doc.GetLocalVertex(block, index, local));
    f.doc.GetObjectTransform(block).Apply(local.data(), placed.data());
    return {placed[0], placed[1], placed[2]};
  }
  std::string Text(int id) { return form->Control(id)->text; }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
  std::unique_ptr<CDistanceMeasureDlgForm> form;
};

TEST(DistanceMeasureDlgFormTest, TypingTheVectorShowsItsLengthAndTypingTheLengthScalesTheVector) {
  const struct {
    const char* what;
    std::vector<std::pair<int, const char*>> typed;
    const char* dx;
    const char* dy;
    const char* dz;
    const char* l;
  } cases[] = {
      {"a length without a direction", {{m::kLength, "3"}}, "1.73205", "1.73205", "1.73205", "3"},
      {"a vector", {{m::kVector[0], "3"}, {m::kVector[1], "4"}, {m::kVector[2], "0"}}, "3", "4", "0", "5"},
      {"a vector, then its length", {{m::kVector[0], "3"}, {m::kVector[1], "4"}, {m::kLength, "10"}}, "6", "8", "0", "10"},
      {"a length of zero", {{m::kVector[0], "3"}, {m::kLength, "0"}}, "0", "0", "0", "0"},
      {"a negative length is ignored", {{m::kVector[0], "3"}, {m::kLength, "-2"}}, "3", "0", "0", "-2"},
      {"a formula, left as typed", {{m::kVector[2], "2*6"}}, "0", "0", "2*6", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    for (const auto& [id, text] : c.typed) ASSERT_TRUE(w.form->SetText(id, text));
    EXPECT_EQ(w.Text(m::kVector[0]), c.dx);
    EXPECT_EQ(w.Text(m::kVector[1]), c.dy);
    EXPECT_EQ(w.Text(m::kVector[2]), c.dz);
    EXPECT_EQ(w.Text(m::kLength), c.l);
  }
}

TEST(DistanceMeasureDlgFormTest, APickedVertexIsMeasuredAndApplyMovesTheBoxSoThatItLandsAtTheTypedEnd) {
  World w;
  EXPECT_TRUE(w.f.doc.IsMeasuring());
  w.f.doc.PickMeasurePoint(w.block, 5, w.Vertex(5));
  EXPECT_EQ(w.form->ObjectText(), "Object: B");
  const Point3 corner = w.f.doc.GetRefPoints()->second;
  const double l = std::sqrt(corner[0] * corner[0] + corner[1] * corner[1] + corner[2] * corner[2]);
  EXPECT_EQ(w.Text(m::kLength), ShowToolLength(w.f.app.Units(), l));
  EXPECT_TRUE(w.form->Control(m::kVector[0])->enabled);
  const double before = w.block->GetTransform().Trans[0];
  ASSERT_TRUE(w.form->SetText(m::kVector[0], std::to_string(corner[0] * 1000 + 40)));
  const std::int32_t steps = w.f.doc.UndoPosition();
  const PressOutcome out = w.form->Press(m::kApply);
  EXPECT_FALSE(out.closed);
  EXPECT_NEAR(w.block->GetTransform().Trans[0], before + 0.04, 1e-12);
  EXPECT_NEAR(w.f.doc.GetRefPoints()->second[0], corner[0] + 0.04, 1e-12);
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  // Closing lets the views' picks go and detaches the point.
  EXPECT_TRUE(w.form->Press(m::kClose).closed);
  EXPECT_FALSE(w.f.doc.IsMeasuring());
  EXPECT_EQ(w.f.doc.GetRefPoints()->attached, nullptr);
}

TEST(DistanceMeasureDlgFormTest, WithTheLockOffTheFirstPickedVertexBecomesTheNextBase) {
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "not locked");
    World w;
    w.form->SetCheck(m::kLock, locked);
    const common::TPoint3D first = w.Vertex(0), second = w.Vertex(6);
    w.f.doc.PickMeasurePoint(w.block, 0, first);
    w.f.doc.PickMeasurePoint(w.block, 6, second);
    const Point3 base = w.f.doc.GetRefPoints()->base;
    EXPECT_EQ(base, locked ? (Point3{0, 0, 0}) : (Point3{first.x, first.y, first.z}));
    EXPECT_EQ(w.Text(m::kBase[0]), ShowToolLength(w.f.app.Units(), base[0]));
  }
}

TEST(DistanceMeasureDlgFormTest, ABaseOutsideTheModelIsNotAppliedAndAFacePickMovesNothing) {
  World w;
  double size[3];
  ASSERT_TRUE(w.f.doc.GetRootPackageSize(size));
  w.form->SetText(m::kBase[1], std::to_string(size[1] * 1000 + 1));
  w.form->SetText(m::kVector[0], "5");
  w.form->Press(m::kApply);
  EXPECT_EQ(w.f.doc.GetRefPoints()->base, (Point3{0, 0, 0}));
  EXPECT_EQ(w.f.doc.GetRefPoints()->second, (Point3{0, 0, 0}));
  // The top face's centre: measured to, but no vertex of B to move by.
  w.f.doc.PickMeasureObject(w.block, 5);
  const Point3 centre{0.4, 0.15, 0.05};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.f.doc.GetRefPoints()->second[i], centre[i], 1e-12);
  EXPECT_FALSE(w.form->Control(m::kVector[0])->enabled);
  EXPECT_FALSE(w.form->Control(m::kLength)->enabled);
}

TEST(DistanceMeasureDlgFormTest, AUnitChangeShowsWhatWasTypedInTheNewUnit) {
  World w;
  ASSERT_TRUE(w.form->SetText(m::kVector[0], "30"));
  ASSERT_TRUE(w.form->SetText(m::kBase[2], "5"));
  w.form->OnUnitsChanging();
  common::CUnitsCategory& length = w.f.app.Units().Category(unit_categories::kLength);
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == "m") length.current = static_cast<std::int32_t>(i);
  w.form->OnUnitsChanged();
  EXPECT_EQ(w.Text(m::kVector[0]), "0.03");
  EXPECT_EQ(w.Text(m::kLength), "0.03");
  EXPECT_EQ(w.Text(m::kBase[2]), "0.005");
}

TEST(DistanceMeasureDlgFormTest, GridModeAsksTheWindowToCloseAndARemovedObjectIsLetGo) {
  World w;
  bool asked = false;
  w.form->onCloseRequest = [&] { asked = true; };
  w.f.doc.PickMeasurePoint(w.block, 5, w.Vertex(5));
  w.form->OnUpdate(nullptr, doc_hints::kNodeDestroyed, w.block);
  EXPECT_EQ(w.f.doc.GetRefPoints()->attached, nullptr);
  EXPECT_EQ(w.form->ObjectText(), "Object: Not Selected");
  ASSERT_TRUE(w.f.doc.SetEditMode(2));
  EXPECT_TRUE(asked);
}

}  // namespace distance_measure_dlg_form_test
}  // namespace modeller
