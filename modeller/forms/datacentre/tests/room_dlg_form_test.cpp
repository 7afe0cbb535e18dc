#include <gtest/gtest.h>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/forms/datacentre/room_dlg_form.hpp"
#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {
namespace room_dlg_form_test {

using dc_form_world::World;
namespace c = room_controls;

struct RoomWorld : World<CRack> {
  // The dialog as the room command runs it: one commit around it.
  PressOutcome Run(void (*lines)(CRoomDlgForm&), int button = form_buttons::kOk) {
    CModalEditCommit commit(&f.doc, nullptr);
    CRoomDlgForm form(FormHost{.doc = &f.doc, .units = &f.app.Units()});
    form.Open();
    lines(form);
    PressOutcome out = form.Press(button);
    if (!out.refusal) commit.End(form);
    else form.Press(form_buttons::kCancel), commit.End(form);
    return out;
  }
  CRoomSettings& Room() { return *f.doc.GetRoomSettings(); }
};

TEST(RoomDlgForm, ARaisedFloorAndACeilingAreBuiltInOneUndoStep) {
  RoomWorld w;
  const double rackY = w.unit->GetTransform().Trans[1];
  const std::int32_t before = w.f.doc.UndoPosition();
  const PressOutcome out = w.Run([](CRoomDlgForm& f) {
    f.SetCheck(c::kRaisedFloor, true);
    f.SetText(c::kFloorHeight, "0.6");
    f.SetText(c::kFloorLeakage, "0.2");
    f.SetCheck(c::kDropCeiling, true);
    f.SetText(c::kCeilingHeight, "2.7");
  });
  ASSERT_FALSE(out.refusal);
  EXPECT_EQ(w.Room().raisedFloor, 1);
  EXPECT_DOUBLE_EQ(w.Room().floorLeakage, 0.2);
  ASSERT_NE(w.f.doc.FindObjectById(kRoomFloorId), nullptr);
  ASSERT_NE(w.f.doc.FindObjectById(kRoomCeilingId), nullptr);
  EXPECT_NEAR(w.unit->GetTransform().Trans[1], rackY + 0.6, 1e-12);  // raised onto the floor
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  EXPECT_TRUE(w.f.doc.IsModified());
  // OK again: still one floor and one ceiling, the rack where it stood.
  ASSERT_FALSE(w.Run([](CRoomDlgForm&) {}).refusal);
  int floors = 0;
  CGroupObj* interior = w.f.doc.GetRoot()->GetInterior();
  for (std::int32_t i = 0; i < interior->GetChildCount(); ++i)
    floors += interior->GetChildAt(i)->GetName() == "Floor" ? 1 : 0;
  EXPECT_EQ(floors, 1);
  EXPECT_NEAR(w.unit->GetTransform().Trans[1], rackY + 0.6, 1e-12);
  ASSERT_TRUE(w.f.doc.Undo(false));
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.f.doc.GetRoomSettings()->raisedFloor, 0);
  EXPECT_EQ(w.f.doc.FindObjectById(kRoomFloorId), nullptr);
}

TEST(RoomDlgForm, StoresWhatAnEngineerExpects) {
  struct Row {
    const char* what;
    void (*lines)(CRoomDlgForm&);
    void (*check)(RoomWorld&);
  } rows[] = {
      {"a floor of height 0 is stored off",
       [](CRoomDlgForm& f) {
         f.SetCheck(c::kRaisedFloor, true);
         f.SetText(c::kFloorHeight, "0");
       },
       [](RoomWorld& w) {
         EXPECT_EQ(w.Room().raisedFloor, 0);
         EXPECT_EQ(w.f.doc.FindObjectById(kRoomFloorId), nullptr);
       }},
      {"snap steps follow the tiles and the floor",
       [](CRoomDlgForm& f) {
         f.SetCheck(c::kRaisedFloor, true);
         f.SetText(c::kTileSize, "0.6");
         f.SetText(c::kFloorHeight, "0.5");
       },
       [](RoomWorld& w) {
         const double* step = w.f.doc.GetProjectSettings()->snapStep;
         EXPECT_DOUBLE_EQ(step[0], 0.6);
         EXPECT_DOUBLE_EQ(step[1], 0.5);
         EXPECT_DOUBLE_EQ(step[2], 0.6);
       }},
      {"without a floor every step is the tile's",
       [](CRoomDlgForm& f) {
         f.SetCheck(c::kRaisedFloor, true);
         f.SetText(c::kTileSize, "0.6");
         f.SetCheck(c::kRaisedFloor, false);  // a disabled edit is still stored
       },
       [](RoomWorld& w) {
         EXPECT_DOUBLE_EQ(w.Room().tileSize, 0.6);
         EXPECT_DOUBLE_EQ(w.f.doc.GetProjectSettings()->snapStep[1], 0.6);
       }},
      {"eddy viscosity stores 3, transient the run",
       [](CRoomDlgForm& f) {
         f.SelectPage(CRoomDlgForm::kGlobal);
         f.Choose(c::kTurbulence, 1);
         f.Choose(c::kTemporal, 1);
         f.SetText(c::kAltitude, "1500");
       },
       [](RoomWorld& w) {
         const CGlobalSettings& g = *w.f.doc.GetGlobalSettings();
         EXPECT_EQ(g.nTurbModel, 3);
         EXPECT_EQ(g.bSpecifyAltitude, 1);
         EXPECT_LT(g.fPressure, 101325.0 * 0.9);  // thinner air up there
         EXPECT_TRUE(w.f.doc.GetSolverSettings()->IsTransient());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RoomWorld w;
    ASSERT_FALSE(w.Run(row.lines).refusal);
    row.check(w);
  }
}

TEST(RoomDlgForm, RefusalsAndCancelChangeNothing) {
  struct Row {
    const char* what;
    void (*lines)(CRoomDlgForm&);
    int message, control, page;
  } rows[] = {
      // Checked with the floor off too.
      {"tile size 0", [](CRoomDlgForm& f) { f.Controls().FindIn(c::kTileSize, 0)->text = "0"; },
       form_messages::kAbove, c::kTileSize, 0},
      {"ceiling leakage 100.5",
       [](CRoomDlgForm& f) {
         f.SetCheck(c::kDropCeiling, true);
         f.SetText(c::kCeilingLeakage, "100.5");
       },
       form_messages::kNotAbove, c::kCeilingLeakage, 0},
      {"humidity 101",
       [](CRoomDlgForm& f) {
         f.SelectPage(CRoomDlgForm::kGlobal);
         f.SetText(c::kHumidity, "101");
       },
       form_messages::kNotAbove, c::kHumidity, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RoomWorld w;
    const std::int32_t before = w.f.doc.UndoPosition();
    CRoomDlgForm form(FormHost{.doc = &w.f.doc, .units = &w.f.app.Units()});
    form.Open();
    row.lines(form);
    const PressOutcome out = form.Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
    EXPECT_EQ(form.Page(), row.page);
    EXPECT_EQ(w.f.doc.UndoPosition(), before);
  }
  RoomWorld w;
  const std::int32_t before = w.f.doc.UndoPosition();
  w.Run(
      [](CRoomDlgForm& f) {
        f.SetCheck(c::kRaisedFloor, true);
        f.SetText(c::kFloorHeight, "0.6");
        f.SelectPage(CRoomDlgForm::kGlobal);
        f.Choose(c::kTurbulence, 1);
      },
      form_buttons::kCancel);
  EXPECT_EQ(w.Room().raisedFloor, 0);
  EXPECT_NE(w.f.doc.GetGlobalSettings()->nTurbModel, 3);
  EXPECT_EQ(w.f.doc.UndoPosition(), before);
  EXPECT_EQ(w.f.doc.FindObjectById(kRoomFloorId), nullptr);
}

}  // namespace room_dlg_form_test
}  // namespace modeller
