// The imported object: a mesh brought in from millimetres with an offset, its display edges and
// exact volume, a sphere's volume approaching the ball's, the automatic steps, the bounds-only
// approximation and its one component, stored boxes kept, a copied set, and the older archives.
#include <gtest/gtest.h>

#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

namespace modeller {
namespace {

using parametric_testing::BoxMesh;
using parametric_testing::SphereMesh;

constexpr std::int32_t kMillimetres = 0;  // the first length unit

Ref<CImportObj> Imported(const ImportedMesh& mesh, std::int32_t mode = CImportObjLayout::kBoundsOnlyMode,
                         const double offset[3] = nullptr, std::int32_t unit = 2 /* m */) {
  Ref<CImportObj> object(new CImportObj);
  object->SetName("Body");
  ImportedMesh source = mesh;
  source.importMode = mode;
  const double none[3] = {0, 0, 0};
  object->SetImportedGeometry(source, offset != nullptr ? offset : none, unit, false);
  return object;
}

TEST(ImportedObj, AMeshInMillimetresIsStoredInMetresLessTheOffset) {
  const double offset[3] = {0.01, 0, 0};
  Ref<CImportObj> cube = Imported(BoxMesh(10, 20, 30), CImportObjLayout::kBoundsOnlyMode, offset, kMillimetres);
  const CImportObjLayout& l = *cube->Layout();
  EXPECT_NEAR(l.bounds.xmin, -0.01, 1e-15);
  EXPECT_NEAR(l.bounds.xmax, 0.0, 1e-15);
  EXPECT_NEAR(l.bounds.zmax, 0.03, 1e-15);
  EXPECT_NEAR(l.bodyVolume, 0.01 * 0.02 * 0.03, 1e-18);
  // Twelve box edges; the faces' diagonals lie between coplanar triangles and are not drawn.
  EXPECT_EQ(l.edges.size(), 12u);
  ASSERT_EQ(cube->GetTriangleCount(), 12);
  RenderTriangle t;
  cube->GetTriangle(0, t);
  EXPECT_EQ(t.last, 2);
  // Automatic steps are a hundredth of the body.
  EXPECT_NEAR(l.resolution[1], 0.0002, 1e-15);
}

TEST(ImportedObj, ASphereMeshsVolumeApproachesTheBallsAsItsFacetsRefine) {
  const double ball = 4.0 / 3.0 * std::numbers::pi * 0.05 * 0.05 * 0.05;
  double last_error = 1.0;
  for (int rings : {8, 32, 128}) {
    const double error = std::fabs(Imported(SphereMesh(0.05, rings))->Layout()->bodyVolume - ball) / ball;
    EXPECT_LT(error, last_error / 10) << rings << " rings";  // second order: 16 times smaller each step
    last_error = error;
  }
  EXPECT_LT(last_error, 5e-4);
}

TEST(ImportedObj, AutomaticStepsFollowTheBodyAndTheModel) {
  Ref<CImportObj> rod = Imported(BoxMesh(0.1, 0.02, 0.02));
  CImportObjLayout& l = *rod->Layout();
  struct Case {
    double model;
    bool porous;
    double step;
  };
  const Case cases[] = {{1.0, false, 0.001}, {1.0, true, 0.005}, {10.0, false, 0.01}, {0.0, false, 0.001}};
  for (const Case& c : cases) {
    l.props.reset(CreateModelProps(c.porous ? kPropsPVR : kPropsSBL));
    const double model[3] = {c.model, c.model, c.model};
    double step[3];
    l.GetResolution(model, step);
    EXPECT_NEAR(step[0], c.step, 1e-15) << c.model << (c.porous ? " porous" : "");
  }
  l.autoResolution[0] = 0;
  l.resolution[0] = 0.003;
  const double model[3] = {1, 1, 1};
  double step[3];
  l.GetResolution(model, step);
  EXPECT_EQ(step[0], 0.003);
}

TEST(ImportedObj, TheBoundsOnlyModeGivesOneBoxAndOneComponentThatSurvivesRebuilds) {
  Ref<CImportObj> cube = Imported(BoxMesh(0.02, 0.02, 0.01));
  CImportObjLayout& l = *cube->Layout();
  ASSERT_EQ(l.GetBoxCount(), 1);
  double lo[3], hi[3];
  std::int32_t flag = 0;
  l.GetBox(0, lo, hi, flag);
  EXPECT_DOUBLE_EQ(hi[2], 0.01);
  ASSERT_EQ(cube->GetChildCount(), 1);
  CCompObj* body = cube->GetChildAt(0)->AsCompObj();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetName(), "Body");
  EXPECT_EQ(body->GetProps(), l.props.get());
  EXPECT_NEAR(body->GetGeometry()->GetVolume(), 0.02 * 0.02 * 0.01, 1e-18);
  EXPECT_TRUE(cube->HasFlags(kNoDisassembleFlag));
  EXPECT_EQ(cube->GetKindStringId(), 1718);
  // Roles the grid reaches the body through.
  const ArbitraryBodyRoles roles = ImportedBodyRoles(cube.get());
  EXPECT_EQ(roles.render, cube.get());
  EXPECT_EQ(roles.layout, &l);

  // A power change builds the component anew over the same set and keeps the approximation;
  // a detailed mode's boxes are made anew by the block approximation when the step changed.
  l.importMode = 0;
  l.boxes.push_back(ApproxBox{{0, 0, 0}, {0.01, 0.01, 0.01}, 0});
  ASSERT_TRUE(cube->SetParam(7, 2.0));
  ASSERT_EQ(cube->GetChildCount(), 1);
  EXPECT_EQ(cube->GetChildAt(0)->AsCompObj()->GetProps(), l.props.get());
  double power = 0;
  ASSERT_TRUE(cube->GetParam(7, power));
  EXPECT_EQ(power, 2.0);
  EXPECT_EQ(l.GetBoxCount(), 2);
  EXPECT_FALSE(cube->IsParamSupported(0));  // no position parameter
  l.builtResolution[0] = 1;  // as after a change of step
  cube->Rebuild();
  ASSERT_EQ(l.GetBoxCount(), 1);
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(l.boxes[0].lo[a], l.bounds.min(a), 1e-12);
    EXPECT_NEAR(l.boxes[0].hi[a], l.bounds.max(a), 1e-12);
    EXPECT_EQ(l.gridLines[a].size(), 2u);  // pruned to the box's faces
  }
}

TEST(ImportedObj, ACopyOfTheSettingsTakesItsOwnSet) {
  Ref<CImportObj> a = Imported(BoxMesh(0.01, 0.01, 0.01)), b = Imported(BoxMesh(0.02, 0.01, 0.01));
  a->Layout()->color = 0x0000ff;
  ASSERT_TRUE(b->CopySelectedPropertiesFrom(a.get()));
  EXPECT_EQ(b->Layout()->color, 0x0000ff);
  EXPECT_NE(b->Layout()->props.get(), a->Layout()->props.get());
  EXPECT_EQ(b->GetChildAt(0)->AsCompObj()->GetProps(), b->Layout()->props.get());
}

// A layout as an older version wrote it, field by field.
std::vector<std::uint8_t> OldLayout(std::uint32_t schema, double nan_normal) {
  const ClassInfo old{"CImportObjLayout", &CObjLayout::kClass, schema, true, nullptr};
  common::MemorySink sink;
  common::Archive ar(sink, "old.hcb");
  common::WriteClassTag(ar, old);
  common::WriteClassTag(ar, CObjLayout::kClass);
  for (double v : {0.04, 0.02, 0.01}) ar.writeF64(v);  // the maximum corner only
  ar.writeI32(0x808080);
  ar.writeObject(nullptr);
  ar.writeI32(0);  // mode
  ar.writeI32(2);  // unit
  ar.writeI32(0);  // dropped
  ar.writeF64(0.0);
  const ImportedMesh mesh = BoxMesh(0.04, 0.02, 0.01);
  ar.writeI32(2);
  for (int i = 0; i < 2; ++i) {
    ar.writeI32(2);
    for (int a = 0; a < 3; ++a) {
      // writeF64 stores the bits as they are; the reader decides what a NaN means.
      ar.writeF64(i == 1 && a == 0 ? nan_normal : mesh.facets[static_cast<std::size_t>(i)].normal[a]);
      for (int k = 0; k < 4; ++k) ar.writeF64(mesh.facets[static_cast<std::size_t>(i)].v[std::min(k, 2)][a]);
    }
  }
  ar.writeI32(0);  // edges
  ar.writeF64(0.02);  // d
  ar.writeI32(0);     // a: fixed steps
  if (schema <= 2) ar.writeI32(0);
  ar.writeF64(1.5e-5);  // volume, made anew
  if (schema >= 2) ar.writeU8(0);
  if (schema >= 3) ar.writeF64(0.0);
  if (schema >= 4) {
    for (int a = 0; a < 3; ++a) ar.writeI32(0);
    ar.writeI32(0);
    ar.writeI32(7);  // schema 5's last
  }
  return sink.take();
}

TEST(ImportedObj, OlderArchivesLoadAsTheyWereMeantAndEveryFormRoundTrips) {
  for (std::uint32_t schema : {1u, 2u, 5u}) {
    Ref<CImportObjLayout> l = modeller::testing::Load<CImportObjLayout>(OldLayout(schema, std::nan("")));
    ASSERT_NE(l.get(), nullptr) << schema;
    EXPECT_EQ(l->faces.size(), 1u) << "the face with a NaN normal is dropped, schema " << schema;
    // Fixed steps of 2 % of the extents.
    EXPECT_NEAR(l->resolution[0], 0.0008, 1e-15) << schema;
    EXPECT_NEAR(l->resolution[2], 0.0002, 1e-15) << schema;
    EXPECT_EQ(l->autoResolution[1], 0);
    EXPECT_EQ(l->bounds.xmin, 0.0);
    EXPECT_NE(l->bodyVolume, 1.5e-5) << "made anew from the faces";
    ASSERT_NE(l->props.get(), nullptr) << "a file without a set gets a solid block's";
  }
  Ref<CImportObj> cube = Imported(BoxMesh(0.02, 0.02, 0.01));
  const auto bytes = modeller::testing::Store(cube.get());
  Ref<CImportObj> loaded = modeller::testing::Load<CImportObj>(bytes);
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_TRUE(loaded->IsEqual(*cube));
  EXPECT_EQ(modeller::testing::Store(loaded.get()), bytes);
  // A face count beyond the bytes left fails before anything is allocated.
  auto cut = bytes;
  cut.resize(cut.size() / 2);
  EXPECT_THROW(modeller::testing::Load<CImportObj>(cut), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
