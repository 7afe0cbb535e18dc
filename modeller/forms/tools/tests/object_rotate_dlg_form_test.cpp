// Turning objects through the rotate dialog: a quarter turn of a box gives a box of swapped sizes
// in its place, another angle an imported body of its twelve triangles, an angle under 0.1 degree
// nothing; one undo step each. The corners' turn itself against the rotation's formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/object_rotate_dlg_form.hpp"
#include "modeller/forms/tools/object_rotation.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace object_rotate_dlg_form_test {

namespace r = rotate_controls;
using Bytes = std::vector<std::uint8_t>;
constexpr double kPi = 3.14159265358979323846;

struct World {
  World() {
    f.doc.InitNewDocument();
    Ref<CCompObj> box(CreateCompObj(kPropsPVR, kGeomBox));
    box->Release();
    box->SetName("Box");
    const double size[3] = {0.01, 0.02, 0.03};
    box->SetSize(size);
    CTransform at;
    at.Trans = {0.1, 0.2, 0.3};
    box->SetTransform(at);
    box->GetVisualProps()->SetColor(0x123456);
    Interior().AddChild(box.get());
    block = box.get();
    EXPECT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
    f.doc.SetModifiedFlag(false);
  }
  CGroupObj& Interior() { return *f.doc.GetRoot()->GetInterior(); }
  // OK with the angle typed about the axis chosen; the result.
  CNodeObj* Turn(int axis, const char* degrees) {
    FormHost host;
    host.units = &f.app.Units();
    CObjectRotateDlgForm form(&f.doc, host);
    form.Open();
    const int boxes[3] = {r::kAxisX, r::kAxisY, r::kAxisZ}, angles[3] = {r::kAngleX, r::kAngleY, r::kAngleZ};
    EXPECT_FALSE(form.SetCheck(boxes[axis], true));
    for (int a = 0; a < 3; ++a) EXPECT_EQ(form.Control(angles[a])->enabled, a == axis) << a;
    EXPECT_TRUE(form.SetText(angles[axis], degrees));
    EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
    return form.Result();
  }
  Bytes Model() {
    common::MemorySink sink;
    common::Archive ar(sink, "model");
    ar.setContext<common::IDocumentPath>(&f.doc);
    ar.writeObject(f.doc.GetRoot());
    return sink.take();
  }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
};

TEST(ObjectRotateDlgFormTest, AQuarterTurnAboutZGivesABoxOfSwappedSizesAtTheSameOriginUndoneInOneStep) {
  World w;
  ASSERT_NEAR(w.f.app.Units().ToSICurrent(unit_categories::kAngle, 90, false), kPi / 2, 1e-12);  // degrees shown
  const Bytes before = w.Model();
  const std::int32_t steps = w.f.doc.UndoPosition();
  CNodeObj* turned = w.Turn(2, "90");
  ASSERT_NE(turned, nullptr);
  CCompObj* box = turned->AsCompObj();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetGeometry()->GetGeomKind(), kGeomBox);
  double size[3];
  box->GetSize(size);
  EXPECT_NEAR(size[0], 0.02, 1e-12);
  EXPECT_NEAR(size[1], 0.01, 1e-12);
  EXPECT_NEAR(size[2], 0.03, 1e-12);
  EXPECT_EQ(box->GetTransform().Trans, (std::array<double, 3>{0.1, 0.2, 0.3}));
  EXPECT_EQ(box->GetName(), "Box");
  EXPECT_EQ(box->GetProps()->GetKind(), kPropsPVR);
  EXPECT_EQ(box->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_EQ(w.Interior().FindChildByName("Box"), box);
  EXPECT_EQ(w.Interior().IndexOfChild(box), w.Interior().GetChildCount() - 1);
  EXPECT_EQ(w.f.doc.GetCurrentObject(), box);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.Model(), before);
}

TEST(ObjectRotateDlgFormTest, ThirtyDegreesGiveAnImportedBodyOfTwelveTrianglesThatATurnBackMakesABoxAgain) {
  World w;
  const std::int32_t count = w.Interior().GetChildCount();
  CNodeObj* turned = w.Turn(2, "30");
  auto* body = dynamic_cast<CImportObj*>(turned);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(w.Interior().GetChildCount(), count);
  EXPECT_EQ(w.Interior().GetChildAt(count - 1), body);
  EXPECT_EQ(body->GetName(), "Box");
  EXPECT_EQ(body->GetTransform().Trans, (std::array<double, 3>{0.1, 0.2, 0.3}));
  const CImportObjLayout& layout = *body->Layout();
  EXPECT_EQ(layout.faces.size(), 12u);
  EXPECT_EQ(layout.color, 0x123456);
  EXPECT_EQ(layout.props->GetKind(), kPropsPVR);
  // The turned corners as they are: (dx, 0, 0) went to (c dx, s dx, 0).
  EXPECT_NEAR(layout.bounds.xmin, -std::sin(kPi / 6) * 0.02, 1e-12);
  EXPECT_NEAR(layout.bounds.ymax, std::sin(kPi / 6) * 0.01 + std::cos(kPi / 6) * 0.02, 1e-12);
  CNodeObj* back = w.Turn(2, "-30");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->AsCompObj(), nullptr);
  double size[3];
  back->GetSize(size);
  EXPECT_NEAR(size[0], 0.01, 1e-9);
  EXPECT_NEAR(size[1], 0.02, 1e-9);
  EXPECT_EQ(back->AsCompObj()->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_EQ(w.Interior().GetChildCount(), count);
}

TEST(ObjectRotateDlgFormTest, AnAngleBelowATenthOfADegreeChangesNothingAndMakesNoStep) {
  World w;
  const Bytes before = w.Model();
  const std::int32_t steps = w.f.doc.UndoPosition();
  EXPECT_EQ(w.Turn(0, "0.05"), nullptr);
  EXPECT_EQ(w.Model(), before);
  EXPECT_EQ(w.f.doc.UndoPosition(), steps);
  EXPECT_FALSE(w.f.doc.IsModified());
  EXPECT_NE(dynamic_cast<CImportObj*>(w.Turn(0, "0.1")), nullptr);
}

TEST(ObjectRotateDlgFormTest, OnlySolidAndPorousBoxesAndImportedBodiesAreOffered) {
  World w;
  EXPECT_TRUE(CanRotateObject(w.block));
  const struct {
    std::int32_t props, geom;
    bool offered;
  } cases[] = {{kPropsSBL, kGeomBox, true}, {kPropsHS3, kGeomBox, false}, {kPropsSBL, kGeomCylinder, false}};
  for (const auto& k : cases) {
    Ref<CCompObj> comp(CreateCompObj(k.props, k.geom));
    comp->Release();
    w.Interior().AddChild(comp.get());
    EXPECT_EQ(CanRotateObject(comp.get()), k.offered) << k.props << " " << k.geom;
  }
  EXPECT_FALSE(CanRotateObject(&w.Interior()));
}

TEST(ObjectRotateDlgFormTest, CornersTurnAboutEachAxisAndANegativeAngleTheOtherWay) {
  const struct {
    int axis;
    double angle;
    double expected[3];  // where (1, 2, 3) goes
  } cases[] = {
      {0, kPi / 2, {1, -3, 2}}, {1, kPi / 2, {3, 2, -1}}, {2, kPi / 2, {-2, 1, 3}}, {2, -kPi / 2, {2, -1, 3}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.axis) + " " + std::to_string(k.angle));
    std::vector<ImportedMesh::Facet> facets(1);
    for (auto& p : facets[0].v) p[0] = 1, p[1] = 2, p[2] = 3;
    const common::TBox3D box = TurnFacets(facets, k.axis, k.angle);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(facets[0].v[1][a], k.expected[a], 1e-12) << a;
      EXPECT_NEAR(box.min(a), k.expected[a], 1e-12) << a;
    }
  }
  // A box's twelve triangles lie in its faces; turned by 30 degrees they do not.
  const double size[3] = {1, 2, 3};
  std::vector<ImportedMesh::Facet> facets = BoxFacets(size);
  EXPECT_TRUE(FacetsFormBox(facets, TurnFacets(facets, 1, kPi)));
  EXPECT_FALSE(FacetsFormBox(facets, TurnFacets(facets, 1, kPi / 6)));
}

}  // namespace object_rotate_dlg_form_test
}  // namespace modeller
