// Assembling siblings into one group: places kept in the model, the group at their box's
// corner, a free name, and the refusals with their messages.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

CCompObj* Block(CGroupObj* parent, const char* name, std::array<double, 3> at, std::int32_t kind = kPropsSBL) {
  Ref<CCompObj> c(CreateCompObj(kind, kind == kPropsSBL ? kGeomBox : kGeomRect));
  c->Release();
  c->SetName(name);
  const double size[3] = {0.01, 0.02, kind == kPropsSBL ? 0.003 : 0.0};
  c->SetSize(size);
  CTransform t;
  t.Trans = at;
  c->SetTransform(t);
  parent->AddChild(c.get());
  return c.get();
}

TBox3D World(CNodeObj* n) {
  CTransform frame;
  GetRelativeTransform(frame, n->GetParent(), n->GetRoot());
  TBox3D b;
  n->GetBounds(b, frame);
  return b;
}

struct AssembleFixture : ::testing::Test {
  AssembleFixture() {
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }
  common::ScriptedPrompt prompt;
  doc_testing::DocFixture f;
};

TEST_F(AssembleFixture, SiblingsBecomeOneGroupAndKeepTheirPlaces) {
  CCompObj* a = Block(Interior(), "A", {0.02, 0.03, 0.01});
  CCompObj* b = Block(Interior(), "B", {0.05, 0.01, 0.04});
  const TBox3D was_a = World(a), was_b = World(b);
  const std::int32_t before = Interior()->GetChildCount();
  std::vector<CNodeObj*> list{a, b};
  CGroupObj* g = f.doc.AssembleObjects(list, true, nullptr, true);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetName(), "Obj-1");
  EXPECT_EQ(g->GetParent(), Interior());
  EXPECT_EQ(Interior()->GetChildCount(), before - 1);
  EXPECT_EQ(g->GetChildCount(), 2);
  EXPECT_EQ(g->GetTransform().Trans, (std::array<double, 3>{0.02, 0.01, 0.01}));
  for (auto [node, was] : {std::pair{a, was_a}, {b, was_b}}) {
    const TBox3D now = World(node);
    EXPECT_NEAR(now.xmin, was.xmin, 1e-15);
    EXPECT_NEAR(now.ymin, was.ymin, 1e-15);
    EXPECT_NEAR(now.zmax, was.zmax, 1e-15);
  }
  EXPECT_FALSE(g->HasFlags(node_flags::kCollapsed));
  EXPECT_EQ(f.doc.GetCurrentObject(), g);
  EXPECT_TRUE(f.doc.IsModified());
  // A second group takes the next free name.
  std::vector<CNodeObj*> again{Block(Interior(), "C", {0.0, 0.0, 0.0})};
  EXPECT_EQ(f.doc.AssembleObjects(again, false, nullptr, false)->GetName(), "Obj-2");
}

TEST_F(AssembleFixture, DifferentLevelsOrInteriorWithEnclosurePartsAreRefused) {
  CCompObj* a = Block(Interior(), "A", {0.02, 0.03, 0.01});
  std::vector<CNodeObj*> empty;
  EXPECT_EQ(f.doc.AssembleObjects(empty, true, nullptr, false), nullptr);
  Ref<CGroupObj> inner(new CGroupObj);
  Interior()->AddChild(inner.get());
  std::vector<CNodeObj*> levels{a, Block(inner.get(), "Deeper", {0.0, 0.0, 0.0})};
  EXPECT_EQ(f.doc.AssembleObjects(levels, true, nullptr, false), nullptr);
  EXPECT_EQ(prompt.last(), "Unable to assemble selected objects.\nAll selected objects should be at the same level of the model tree");
  std::vector<CNodeObj*> sides{a, Block(Interior(), "Vent", {0.0, 0.0, 0.05}, kPropsEVT)};
  EXPECT_EQ(f.doc.AssembleObjects(sides, true, nullptr, false), nullptr);
  EXPECT_EQ(prompt.last(),
            "Unable to assemble selected objects.\nInterior and Enclosure components cannot be assembled in the same complex object");
  EXPECT_EQ(a->GetParent(), Interior());
}

}  // namespace
}  // namespace modeller
