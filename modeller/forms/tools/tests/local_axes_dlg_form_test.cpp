// The local triad dialog on a box of size (1, 2, 3) away from the origin: every choice keeps the
// space the box occupies, the cycles permute its size, a preview applied twice equals once,
// Cancel puts it back, and what has no box triad is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/notice_reach.hpp"
#include "modeller/forms/tools/local_axes_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace local_axes_dlg_form_test {

namespace l = local_axes_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    box = Add(kGeomBox);
    EXPECT_TRUE(f.doc.SetCurrentObject(box, true, true, true));
    f.doc.SetModifiedFlag(false);
  }
  CNodeObj* Add(std::int32_t geom) {
    Ref<CCompObj> comp(CreateCompObj(kPropsSBL, geom));
    comp->Release();
    const double size[3] = {1, 2, 3};
    comp->SetSize(size);
    CTransform at;
    at.Trans = {0.5, 0.25, 0.125};
    comp->SetTransform(at);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    return comp.get();
  }
  std::unique_ptr<CLocalAxesDlgForm> Open(std::vector<CNodeObj*> list = {}) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CLocalAxesDlgForm>(&f.doc, host, std::move(list));
    form->Open();
    return form;
  }
  static TBox3D Space(const CNodeObj* node) {
    TBox3D b;
    node->GetBounds(b, CTransform{});
    return b;
  }
  static std::array<double, 3> Size(const CNodeObj* node) {
    std::array<double, 3> s{};
    node->GetSize(s.data());
    return s;
  }
  doc_testing::DocFixture f;
  CNodeObj* box = nullptr;
};

void ExpectSameSpace(const TBox3D& a, const TBox3D& b) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a.min(k), b.min(k), 1e-12) << k;
    EXPECT_NEAR(a.max(k), b.max(k), 1e-12) << k;
  }
}

TEST(LocalAxesDlgFormTest, EveryChoiceKeepsTheSpaceTheBoxOccupiesAndTheCyclesPermuteItsSize) {
  const struct {
    int choice;
    std::array<double, 3> size;
  } cases[] = {{l::kCycleZxy, {3, 1, 2}}, {l::kCycleYzx, {2, 3, 1}}, {l::kReverseX, {1, 2, 3}},
               {l::kReverseY, {1, 2, 3}}, {l::kReverseZ, {1, 2, 3}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.choice);
    World w;
    const TBox3D before = World::Space(w.box);
    const CTransform placed = w.box->GetTransform();
    const std::int32_t steps = w.f.doc.UndoPosition();
    auto form = w.Open();
    ASSERT_FALSE(form->SetCheck(k.choice, true));
    EXPECT_EQ(w.box->GetTransform(), placed);  // no preview: nothing yet
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    EXPECT_EQ(World::Size(w.box), k.size);
    EXPECT_FALSE(w.box->GetTransform() == placed);
    ExpectSameSpace(World::Space(w.box), before);
    EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
    ASSERT_TRUE(w.f.doc.Undo(false));
  }
}

TEST(LocalAxesDlgFormTest, APreviewAppliedTwiceEqualsOnceAndCancelPutsTheBoxBack) {
  World w;
  const CTransform placed = w.box->GetTransform();
  const std::int32_t steps = w.f.doc.UndoPosition();
  auto form = w.Open();
  ASSERT_FALSE(form->SetCheck(l::kPreview, true));
  ASSERT_FALSE(form->SetCheck(l::kReverseX, true));
  const CTransform once = w.box->GetTransform();
  EXPECT_FALSE(once == placed);
  ASSERT_FALSE(form->SetCheck(l::kReverseX, true));
  EXPECT_EQ(w.box->GetTransform(), once);
  EXPECT_EQ(form->Control(l::kNone)->value, 0);
  ASSERT_FALSE(form->SetCheck(l::kCycleZxy, true));
  EXPECT_EQ(form->Control(l::kReverseX)->value, 0);
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(w.box->GetTransform(), placed);
  EXPECT_EQ(World::Size(w.box), (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(w.f.doc.UndoPosition(), steps);
  EXPECT_FALSE(w.f.doc.IsModified());
}

// A preview turns the box as the choice changes: the views draw it again from the model and the
// check runs again; the OK's commit tells the move.
TEST(LocalAxesDlgFormTest, APreviewAndItsOkTellTheViewsTheBoxMoved) {
  using doc_testing::Reach;
  World w;
  auto form = w.Open();
  doc_testing::RecordingListener listener;
  w.f.doc.DocListeners().Add(&listener);
  ASSERT_FALSE(form->SetCheck(l::kPreview, true));
  ASSERT_FALSE(form->SetCheck(l::kCycleZxy, true));
  const std::vector<Reach> preview = doc_testing::ReachedBy(listener);
  listener.calls.clear();
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  w.f.doc.DocListeners().Remove(&listener);
  for (const std::vector<Reach>& told : {preview, doc_testing::ReachedBy(listener)}) {
    EXPECT_NE(std::find(told.begin(), told.end(), Reach::kViewsReread), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), Reach::kModelCheck), told.end());
    EXPECT_EQ(std::find(told.begin(), told.end(), Reach::kViewsFit), told.end());
  }
  EXPECT_TRUE(w.f.doc.IsModified());
}

TEST(LocalAxesDlgFormTest, ObjectsWithoutABoxTriadAreLeftAsTheyAre) {
  World w;
  CNodeObj* cylinder = w.Add(kGeomCylinder);
  const CTransform placed = cylinder->GetTransform();
  auto form = w.Open({cylinder, w.box});
  ASSERT_FALSE(form->SetCheck(l::kCycleYzx, true));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(cylinder->GetTransform(), placed);
  EXPECT_EQ(World::Size(w.box), (std::array<double, 3>{2, 3, 1}));
  EXPECT_FALSE(HasTurnableTriad(w.f.doc.GetRoot()->GetInterior()));
}

}  // namespace local_axes_dlg_form_test
}  // namespace modeller
