// The inclined block: its staircase for the defaults and the slab's other cases, the pieces that
// fill the slab's volume inside its outer box, slabs from files that build nothing, resizing and
// the archive form.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CInclinedObj> Slab(double W, double L, double H, double s) {
  Ref<CInclinedObj> block(new CInclinedObj);
  block->ResetLayout(nullptr);
  CInclinedObjLayout* layout = block->Layout();
  layout->width = W;
  layout->length = L;
  layout->height = H;
  layout->thickness = s;
  block->ReleaseChildren();
  block->Rebuild();
  return block;
}

TEST(InclinedBlock, TheStaircaseFillsTheSlabInsideItsOuterBox) {
  struct Case {
    const char* what;
    double W, L, H, s;
    int pieces;
    int boxes;  // the pieces that are boxes, not prisms
  };
  const Case cases[] = {
      {"defaults: eight whole steps, the ninth ends within the tolerance", 0.1, 0.1, 0.1, 0.01, 18, 0},
      {"a tenth step overshoots the end", 0.1, 0.1, 0.105, 0.01, 21, 1},
      {"H = s: one flat block", 0.08, 0.1, 0.01, 0.01, 1, 1},
      {"a narrow tall slab", 0.02, 0.05, 0.2, 0.004, -1, -1},
  };
  for (const Case& c : cases) {
    Ref<CInclinedObj> block = Slab(c.W, c.L, c.H, c.s);
    const std::int32_t n = block->GetGeneratedCount();
    if (c.pieces >= 0) {
      EXPECT_EQ(n, c.pieces) << c.what;
    }
    ASSERT_GT(n, 0) << c.what;
    double volume = 0;
    int boxes = 0;
    TBox3D all;
    for (std::int32_t i = 0; i < n; ++i) {
      CCompObj* piece = block->GetChildAt(i)->AsCompObj();
      ASSERT_NE(piece, nullptr);
      char name[32];
      std::snprintf(name, sizeof name, "Segment-%02d", i + 1);
      EXPECT_EQ(piece->GetName(), name) << c.what;
      volume += piece->GetGeometry()->GetVolume();
      boxes += piece->GetGeometry()->GetGeomKind() == kGeomBox;
      EXPECT_NE(piece->GetProps(), block->Layout()->props.get()) << "each piece owns a copy of the set";
      TBox3D bounds;
      piece->GetBounds(bounds, CTransform{});
      all.Include(bounds);
    }
    if (c.boxes >= 0) {
      EXPECT_EQ(boxes, c.boxes) << c.what;
    }
    // The slab's cross-section is its length times its vertical thickness.
    EXPECT_NEAR(volume, c.W * c.L * c.s, 1e-9 * c.W * c.L * c.s) << c.what;
    const double outer[3] = {c.W, c.L, c.H};
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(all.min(a), 0.0, 1e-12) << c.what << " axis " << a;
      EXPECT_NEAR(all.max(a), outer[a], 1e-12) << c.what << " axis " << a;
    }
  }
}

TEST(InclinedBlock, SlabsThatMakeNoStaircaseBuildNothing) {
  struct Case {
    const char* what;
    double L, H, s;
  };
  const Case cases[] = {
      {"a slope of more than 250 thicknesses", 0.5, 0.101, 0.001},
      {"no thickness (a file's)", 0.1, 0.1, 0.0},
      {"a negative thickness", 0.1, 0.1, -0.01},
      {"a height below the thickness", 0.1, 0.005, 0.01},
      {"no length", 0.0, 0.1, 0.01},
      {"a length that is not a number", std::nan(""), 0.1, 0.01},
  };
  for (const Case& c : cases) EXPECT_EQ(Slab(0.1, c.L, c.H, c.s)->GetChildCount(), 0) << c.what;
}

TEST(InclinedBlock, ThePiecesShareTheBlocksPowerByVolume) {
  Ref<CInclinedObj> block(new CInclinedObj);
  block->ResetLayout(nullptr);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(block->Layout()->props->GetPower(power));
  power->SetValue(2.0);
  block->ReleaseChildren();
  block->Rebuild();
  ASSERT_EQ(block->GetGeneratedCount(), 18);
  double sum = 0;
  for (std::int32_t i = 0; i < 18; ++i) {
    CCompObj* piece = block->GetChildAt(i)->AsCompObj();
    ASSERT_TRUE(piece->GetProps()->GetPower(power));
    // Every piece of the defaults is half a step: 1/18 of the slab.
    EXPECT_NEAR(power->GetIndependentValue(), 2.0 / 18, 1e-12) << piece->GetName();
    sum += power->GetIndependentValue();
  }
  EXPECT_NEAR(sum, 2.0, 1e-12);
  ASSERT_TRUE(block->Layout()->props->GetPower(power));
  EXPECT_EQ(power->GetIndependentValue(), 2.0);  // the block's own set keeps the whole
}

TEST(InclinedBlock, ResizingBelowTheThicknessKeepsTheHeight) {
  Ref<CInclinedObj> block = Slab(0.1, 0.1, 0.1, 0.01);
  const double size[3] = {0.05, 0.2, 0.005};
  block->SetSize(size);
  EXPECT_DOUBLE_EQ(block->Layout()->width, 0.05);
  EXPECT_DOUBLE_EQ(block->Layout()->length, 0.2);
  EXPECT_DOUBLE_EQ(block->Layout()->height, 0.1);
  double now[3];
  block->GetSize(now);
  EXPECT_NEAR(now[0], 0.05, 1e-12);
  EXPECT_NEAR(now[1], 0.2, 1e-12);
  EXPECT_NEAR(now[2], 0.1, 1e-12);
  EXPECT_EQ(block->GetChildAt(0)->GetFlags() & kGeneratedChildFlags, kGeneratedChildFlags);
}

TEST(InclinedBlock, TheArchiveKeepsTheSlab) {
  Ref<CInclinedObj> block = Slab(0.1, 0.1, 0.105, 0.01);
  Ref<CInclinedObj> loaded;
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*block, &loaded));
  loaded->Layout()->thickness = 0.02;
  EXPECT_FALSE(loaded->Layout()->IsEqual(*block->Layout()));
}

}  // namespace
}  // namespace modeller
