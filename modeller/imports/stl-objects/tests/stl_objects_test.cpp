#include <gtest/gtest.h>

#include <cmath>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/imports/stl-objects/stl_objects.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"

namespace modeller::stl_objects_tests {

using namespace stl_testing;

// A body of the given box in millimetres (length unit 0).
struct Body {
  explicit Body(StlPoint lo, StlPoint hi, std::int32_t kind) {
    object.facets = Box(lo, hi);
    object.bounds.Extend(lo);
    object.bounds.Extend(hi);
    object.name = "body";
    object.importKind = kind;
    for (double& s : object.step) s = 1.0;
    for (std::int32_t& m : object.stepMode) m = 0;
    data.CopyFromObject(object, 0);
  }
  CStlObject object;
  CStlImportData data;
};

void ExpectNear3(const double got[3], std::array<double, 3> want, const char* what) {
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], want[static_cast<std::size_t>(a)], 1e-12) << what << " axis " << a;
}

TEST(StlObjects, EveryKindMakesItsObjectAtTheBodysOrigin) {
  // A body of 10 x 20 x 4 mm at (5, 6, 7) mm; a plate stands in its thinnest direction.
  const struct {
    std::int32_t kind;
    std::array<double, 3> size;
    int turns[3];  // quarter turns about x, y, z of the placement
    bool customLook;
  } cases[] = {
      {3, {0.01, 0.02, 0.004}, {0, 0, 0}, true},   {5, {0.01, 0.02, 0.004}, {0, 0, 0}, true},
      {6, {0.01, 0.02, 0.004}, {0, 0, 0}, true},   {7, {0.01, 0.02, 0.004}, {0, 0, 0}, true},
      {8, {0.01, 0.02, 0.0}, {0, 0, 0}, true},     {9, {0.01, 0.02, 0.0}, {0, 0, 0}, true},
      {10, {0.01, 0.02, 0.0}, {0, 0, 0}, true},    {11, {0.01, 0.02, 0.004}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    CGroupObj& parent = *f.doc.GetRoot()->GetInterior();
    Body b({5, 6, 7}, {15, 26, 11}, c.kind);
    CreateImportedObject(b.data, parent, b.object, &f.doc);
    ASSERT_EQ(parent.GetChildCount(), 1) << c.kind;
    CCompObj* comp = parent.GetChildAt(0)->AsCompObj();
    ASSERT_NE(comp, nullptr) << c.kind;
    EXPECT_EQ(b.object.created.get(), comp);
    EXPECT_EQ(comp->GetName(), "body");
    double size[3];
    comp->GetSize(size);
    ExpectNear3(size, c.size, GetImportKindName(c.kind).c_str());
    const auto& t = comp->GetTransform().Trans;
    EXPECT_NEAR(t[0], 0.005, 1e-12);
    EXPECT_NEAR(t[2], 0.007, 1e-12);
    EXPECT_EQ(comp->HasFlags(0x40000), c.customLook) << c.kind;
    EXPECT_EQ(comp->GetProps()->GetKind(), kStlImportKinds[static_cast<std::size_t>(c.kind)].propsKind) << c.kind;
  }
}

TEST(StlObjects, PlanarKindsTurnTheirThinDirectionAndTakeItsThickness) {
  // Standing in x = const: three quarter turns about y, size (z extent, y extent, 0).
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj& parent = *f.doc.GetRoot()->GetInterior();
  Body standing({0, 0, 0}, {2, 20, 30}, 9);  // a planar porous resistance has a thickness
  CreateImportedObject(standing.data, parent, standing.object, &f.doc);
  CCompObj* plate = parent.GetChildAt(0)->AsCompObj();
  double size[3];
  plate->GetSize(size);
  ExpectNear3(size, {0.03, 0.02, 0.0}, "standing plate");
  CTransform expected;
  expected.RotateQuarterTurns(1, 3);
  double m[9], e[9];
  plate->GetTransform().GetMatrix3(m);
  expected.GetMatrix3(e);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], e[i], 1e-12);
  ScalarView thickness;
  ASSERT_TRUE(plate->GetProps()->GetThickness(thickness) && thickness);
  EXPECT_NEAR(thickness->Get(), 0.002, 1e-12);
}

TEST(StlObjects, ACylinderAlongXLiesAlongTheComponentsZ) {
  // A 32-sided cylinder of radius 5 mm and length 40 mm along x: the component's z is its length.
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj& parent = *f.doc.GetRoot()->GetInterior();
  Body b({0, 0, 0}, {1, 1, 1}, 4);
  b.object.facets = Cylinder(32, 5, 40, false);
  b.object.bounds = BoundingBox{};
  for (StlFacet& facet : b.object.facets)
    for (StlPoint* p : {&facet.a, &facet.b, &facet.c}) {
      *p = {p->z, p->x, p->y};
      b.object.bounds.Extend(*p);
    }
  b.data.CopyFromObject(b.object, 0);
  CreateImportedObject(b.data, parent, b.object, &f.doc);
  CCompObj* cylinder = parent.GetChildAt(0)->AsCompObj();
  ASSERT_NE(cylinder, nullptr);
  double size[3];
  cylinder->GetSize(size);
  ExpectNear3(size, {0.01, 0.01, 0.04}, "cylinder");
  CTransform expected;
  expected.CycleAxesYZX();
  double m[9], e[9];
  cylinder->GetTransform().GetMatrix3(m);
  expected.GetMatrix3(e);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], e[i], 1e-12);
}

TEST(StlObjects, TheMillimetreCubeIsACentimetreBlockAndASecondImportReplacesTheFirst) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj& parent = *f.doc.GetRoot()->GetInterior();
  Body cube({0, 0, 0}, {10, 10, 10}, 0);
  cube.object.DetectCylinder();
  cube.object.DetectBlock();
  ASSERT_EQ(cube.object.importKind, 3);
  Body at({5, 5, 5}, {15, 15, 15}, 3);
  CreateImportedObject(at.data, parent, at.object, &f.doc);
  CreateImportedObject(at.data, parent, at.object, &f.doc);
  ASSERT_EQ(parent.GetChildCount(), 1);  // the first one left the model
  CCompObj* block = parent.GetChildAt(0)->AsCompObj();
  double size[3];
  block->GetSize(size);
  ExpectNear3(size, {0.01, 0.01, 0.01}, "cube");
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(block->GetTransform().Trans[static_cast<std::size_t>(a)], 0.005, 1e-12);
}

TEST(StlObjects, DetailedBoardAndLedKinds) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj& parent = *f.doc.GetRoot()->GetInterior();
  Body detailed({0, 0, 0}, {10, 10, 10}, 0);
  CreateImportedObject(detailed.data, parent, detailed.object, &f.doc);
  auto* imported = dynamic_cast<CImportObj*>(parent.GetChildAt(0));
  ASSERT_NE(imported, nullptr);
  EXPECT_TRUE(imported->HasFlags(0x40000));
  EXPECT_EQ(imported->Layout()->GetBoxCount(), 1);  // a box body is one block

  Body board({0, 0, 0}, {1.6, 50, 80}, 2);  // thinnest along x
  CreateImportedObject(board.data, parent, board.object, &f.doc);
  auto* pcb = dynamic_cast<CNewPcbObj*>(parent.GetChildAt(1));
  ASSERT_NE(pcb, nullptr);
  EXPECT_EQ(pcb->GetName(), "body");
  ASSERT_EQ(pcb->GetBoardGroup()->GetChildCount(), 1);
  EXPECT_EQ(pcb->GetBoardGroup()->GetChildAt(0)->GetFlags() & 0x41D80u, 0x41D80u);
  // The board is held by the group and the body: freeing both frees it (no leaked reference).
  EXPECT_EQ(pcb->refCount(), 2);

  Body led({0, 0, 0}, {3, 3, 2}, 12);
  CreateImportedObject(led.data, parent, led.object, &f.doc);
  auto* ledObj = dynamic_cast<CLedObj*>(parent.GetChildAt(2));
  ASSERT_NE(ledObj, nullptr);
  double size[3];
  ledObj->GetSize(size);
  ExpectNear3(size, {0.003, 0.003, 0.002}, "led");
}

// The group goes to the model's top container, where the solver sees its bodies, as one undo
// step that tells the tree and marks the project; a second import fills the same group.
TEST(StlObjects, ImportStlPartsPutsOneGroupIntoTheModel) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  CStlObject assembly;
  assembly.name = "Assembly Object";
  Body a({0, 0, 0}, {10, 10, 10}, 3), b({20, 0, 0}, {30, 10, 10}, 7);
  Ref<CGroupObj> group;
  f.doc.SetModifiedFlag(false);
  const std::int32_t undoBefore = f.doc.UndoPosition();
  auto* model = f.doc.GetRoot()->GetInterior();
  const std::int32_t modelBefore = model->GetChildCount();
  EXPECT_EQ(ImportStlParts(f.doc, assembly, {&a.object, &b.object}, 0, group), 2u);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetName(), "Assembly Object");
  EXPECT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(group->GetParent(), model);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
  EXPECT_EQ(f.doc.GetCurrentObject(), group.get());
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), undoBefore + 1);
  EXPECT_NE(listener.Combined() & doc_hints::kTree, 0u);
  // Again with the same group: its objects are replaced, no second group, one more step.
  EXPECT_EQ(ImportStlParts(f.doc, assembly, {&a.object}, 0, group), 1u);
  EXPECT_EQ(model->GetChildCount(), modelBefore + 1);
  EXPECT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(f.doc.UndoPosition(), undoBefore + 2);
  // Undoing both steps leaves the model as it was.
  ASSERT_TRUE(f.doc.Undo(false));
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildCount(), modelBefore);
  f.doc.DocListeners().Remove(&listener);
}

// A body the saved project could not hold makes the whole import make nothing, told with its
// file, where and the value: a corner beyond the largest model (its file's line), or a size
// the project's reader refuses (a block 18 km long whose corners each lie within reach).
TEST(StlObjects, ImportStlPartsRefusesABodyTheProjectCouldNotHold) {
  const struct {
    StlPoint lo, hi;
    double farthest;  // mm
    const char* told;
  } cases[] = {
      {{0, 0, 0},
       {10, 10, 2e7},
       2e7,
       "The body cannot be imported: far.stl, line 13: Coordinate 20000 is outside -10000 .. 10000 m (2e+07 in the "
       "file's unit)."},
      {{-9e6, 0, 0},
       {9e6, 10, 10},
       -9e6,
       "The body cannot be imported: far.stl: Object \"body\": Size X 18000 is outside 0 .. 10000."},
  };
  for (const auto& c : cases) {
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    CStlObject assembly;
    assembly.name = "Assembly Object";
    Body good({0, 0, 0}, {10, 10, 10}, 3), bad(c.lo, c.hi, 3);
    bad.object.farthest = {"far.stl", c.farthest, 13, false};
    Ref<CGroupObj> group;
    ASSERT_EQ(ImportStlParts(f.doc, assembly, {&good.object}, 0, group), 1u);
    const std::int32_t undoBefore = f.doc.UndoPosition();
    std::string refused;
    EXPECT_EQ(ImportStlParts(f.doc, assembly, {&good.object, &bad.object}, 0, group, &refused), 0u);
    EXPECT_EQ(refused, c.told);
    EXPECT_EQ(f.doc.UndoPosition(), undoBefore);
    EXPECT_EQ(group->GetChildCount(), 1);  // the earlier import's body stays
    EXPECT_FALSE(bad.object.created);
  }
}

}  // namespace modeller::stl_objects_tests
