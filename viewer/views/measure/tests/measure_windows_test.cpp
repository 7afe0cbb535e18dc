#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "views/measure/measure_windows.hpp"
#include "views/scene/scene_view.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

// Another current unit for a scope.
struct CurrentUnit {
  common::CUnitsTable& units;
  int category, before;
  CurrentUnit(common::CUnitsTable& table, int c, int unit)
      : units(table), category(c), before(table.Category(c).current) {
    units.Category(category).current = unit;
  }
  ~CurrentUnit() { units.Category(category).current = before; }
};

struct MeasureWindows {
  WxSession session;
  common::CUnitsTable units;
  gui::testing::ScriptedPrompt prompt;
  wxFrame* frame = nullptr;
  CDistanceMeasureDlg* dialog = nullptr;
  CDistanceMeasure measure;
  int told = 0;
  MeasureWindows() {
    units.SetDefaults();
    units.Category(kLengthCategory).current = 2;  // m
    frame = new wxFrame(nullptr, wxID_ANY, "measure host", wxDefaultPosition, wxSize(300, 300));
    dialog = new CDistanceMeasureDlg(frame, units, prompt);
    dialog->on_measure_changed = [this] { ++told; };
    frame->Show();
  }
  ~MeasureWindows() {
    dialog->Destroy();
    frame->Destroy();
    WxSession::Pump();
  }
  std::string Text(int i) { return dialog->field(i)->GetValue().utf8_string(); }
  void Type(const char* x, const char* y, const char* z) {
    dialog->field(0)->ChangeValue(x), dialog->field(1)->ChangeValue(y), dialog->field(2)->ChangeValue(z);
  }
};

TEST(MeasureWindow, ShowsTheDistanceTheObjectAndNothingSelectedWithoutAMeasure) {
  MeasureWindows w;
  ASSERT_TRUE(w.session.Started());
  EXPECT_FALSE(w.dialog->object_field()->IsEnabled());
  EXPECT_EQ(w.dialog->object_field()->GetValue(), "Object: Not Selected");

  w.measure.base = {1, 2, 3};
  w.measure.vertex = {4, 6, 3 + 5e-8};  // a difference of 5e-8 m shows as 0
  w.measure.path = "Root/Board/Chip";
  w.dialog->SetMeasure(&w.measure, {0, 0, 0}, {10, 10, 10});
  EXPECT_TRUE(w.dialog->object_field()->IsEnabled());
  EXPECT_EQ(w.dialog->object_field()->GetValue(), "Object: Chip");
  EXPECT_EQ(w.dialog->tip()->text(), "Root/Board/Chip");
  const char* want[7] = {"1", "2", "3", "5", "3", "4", "0"};  // X Y Z L dX dY dZ
  for (int i = 0; i < 7; ++i) {
    double v = 0;
    ASSERT_TRUE(w.dialog->field(i)->GetValue().ToCDouble(&v)) << i;
    EXPECT_NEAR(v, std::atof(want[i]), 1e-12) << i;
  }
  // A path without "/" names no object in the field; the tip shows the path.
  w.measure.path = "Chip";
  w.dialog->ShowMeasure();
  EXPECT_EQ(w.dialog->object_field()->GetValue(), "Object: Not Selected");
  EXPECT_EQ(w.dialog->tip()->text(), "Chip");
}

TEST(MeasureWindow, TypedBasePointIsAnExpressionInTheCurrentUnitClampedIntoTheDomain) {
  MeasureWindows w;
  ASSERT_TRUE(w.session.Started());
  w.dialog->SetMeasure(&w.measure, {-1, -1, -1}, {1, 1, 1});
  {
    CurrentUnit mm(w.units, kLengthCategory, 0);
    w.Type("2*pi", "sqrt(16)", "-1");
    w.dialog->ApplyBasePoint();
    EXPECT_NEAR(w.measure.base.x, 0.0062831853, 1e-10);
    EXPECT_DOUBLE_EQ(w.measure.base.y, 0.004);
    EXPECT_DOUBLE_EQ(w.measure.base.z, -0.001);
    EXPECT_EQ(w.told, 1);
  }
  // Outside the domain: stored on its boundary; the same again tells nothing.
  w.Type("5", "-7", "0.5");
  w.dialog->ApplyBasePoint();
  EXPECT_EQ(w.measure.base, (Point3{1, -1, 0.5}));
  EXPECT_EQ(w.told, 2);
  w.Type("5", "-7", "0.5");
  w.dialog->ApplyBasePoint();
  EXPECT_EQ(w.told, 2);

  // Two bad fields: one message, for X; all three show the base point again.
  w.Type("abc", "xyz", "0");
  w.dialog->ApplyBasePoint();
  ASSERT_EQ(w.prompt.messages.size(), 1u);
  EXPECT_EQ(w.prompt.messages[0].text, "Please enter a valid expression.");
  EXPECT_EQ(w.measure.base, (Point3{1, -1, 0.5}));
  EXPECT_EQ(w.Text(0), "1");
  EXPECT_EQ(w.Text(1), "-1");
  EXPECT_EQ(w.Text(2), "0.5");
  EXPECT_EQ(w.told, 2);

  // A unit change reads the typed point in the old unit first, then shows it in the new one.
  {
    CurrentUnit mm(w.units, kLengthCategory, 0);
    w.Type("500", "-200", "0");
    common::NotifyUnitsChanging();
    w.units.Category(kLengthCategory).current = 1;  // cm
    common::NotifyUnitsChanged();
    EXPECT_EQ(w.measure.base, (Point3{0.5, -0.2, 0}));
    EXPECT_EQ(w.Text(0), "50");
  }

  // No domain yet (an empty box): the point is stored as typed.
  w.dialog->SetMeasure(&w.measure, {1, 1, 1}, {-1, -1, -1});
  w.Type("7", "8", "9");
  w.dialog->ApplyBasePoint();
  EXPECT_EQ(w.measure.base, (Point3{7, 8, 9}));
}

TEST(MeasureWindow, LockKeepsTheBaseAndTheTipIsPaintedOnceAtAPoint) {
  MeasureWindows w;
  ASSERT_TRUE(w.session.Started());
  w.dialog->SetMeasure(&w.measure, {0, 0, 0}, {10, 10, 10});
  w.measure.PickVertex({1, 1, 1}, "A/B");
  w.measure.PickVertex({2, 2, 2}, "A/C");
  EXPECT_EQ(w.measure.base, (Point3{1, 1, 1}));
  w.dialog->lock_box()->SetValue(true);
  w.dialog->OnLock(true);
  w.measure.PickVertex({3, 3, 3}, "A/D");
  EXPECT_EQ(w.measure.base, (Point3{1, 1, 1}));

  w.dialog->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return w.dialog->object_field()->IsShownOnScreen(); }));
  w.dialog->ShowMeasure();
  const wxPoint at = w.dialog->object_field()->GetScreenPosition() + wxPoint(5, 5);
  w.dialog->HoverAt(at);
  EXPECT_TRUE(w.dialog->tip()->IsShown());
  EXPECT_TRUE(w.dialog->tip_timer_running());
  // The tip's pixels: pale yellow with black text of the path.
  wxBitmap bitmap(200, 40);
  {
    wxMemoryDC dc(bitmap);
    w.dialog->tip()->Draw(dc);
  }
  EXPECT_EQ(w.dialog->ClientToScreen(w.dialog->tip()->GetPosition()), wxPoint(at.x - 15, at.y + 15));
  const wxImage image = bitmap.ConvertToImage();
  const wxSize size = w.dialog->tip()->GetSize();
  EXPECT_EQ(wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1)), wxColour(255, 255, 225));
  int dark = 0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) dark += image.GetRed(x, y) < 100 && image.GetBlue(x, y) < 100;
  EXPECT_GT(dark, 5);
  // The same point after the tip vanished shows none; another point does.
  w.dialog->HideTip();
  w.dialog->HoverAt(at);
  EXPECT_FALSE(w.dialog->tip()->IsShown());
  w.dialog->HoverAt(at + wxPoint(3, 0));
  EXPECT_TRUE(w.dialog->tip()->IsShown());
  // Esc hides the window and tells the document.
  const int told = w.told;
  w.dialog->Close();
  EXPECT_FALSE(w.dialog->IsShown());
  EXPECT_EQ(w.told, told + 1);
}

TEST(ExtremumBox, ShowsTheValueAndItsPointInCurrentUnitsAndNothingForAMissingVariable) {
  MeasureWindows w;
  ASSERT_TRUE(w.session.Started());
  auto* box = new CExtremumInfoDlg(w.frame, w.units);
  EXPECT_EQ(box->ShowFor(nullptr, 1), 3);
  EXPECT_FALSE(box->IsShown());
  CSVarDescriptor t;
  t.SetName("T", 0);
  const int kelvin = t.unit_category();
  ASSERT_GE(kelvin, 0);
  t.SetFrameRange(250, {0.5, 0, 0}, 300, {1, 2, 0.25});
  CurrentUnit celsius(w.units, kelvin, 1);
  box->Fill(&t, 1);
  EXPECT_EQ(box->GetTitle(), wxString::FromUTF8(t.caption().c_str()));
  EXPECT_EQ(box->value_label()->Prefix(), "Maximum Value (");
  EXPECT_EQ(box->value_label()->UnitName(), "C");
  EXPECT_EQ(box->value()->GetValue(), "26.85");
  EXPECT_EQ(box->coordinate(1)->GetValue(), "2");
  {
    CurrentUnit mm(w.units, kLengthCategory, 0);
    box->Fill(&t, 0);
    EXPECT_EQ(box->value_label()->Prefix(), "Minimum Value (");
    EXPECT_EQ(box->value()->GetValue(), "-23.15");
    EXPECT_EQ(box->coordinate(0)->GetValue(), "500");
  }
  box->Destroy();
}

TEST(MeasureWindow, SceneVertexPicksAndMarkerDoubleClicksReachTheWindows) {
  MeasureWindows w;
  ASSERT_TRUE(w.session.Started());
  auto* scene = new CPlot3DViewScene(w.frame, wxID_ANY, wxSize(200, 200));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return scene->IsShownOnScreen() && scene->MakeCurrent(); }));
  testing::SceneWorld world;
  SceneOverlays o;
  o.extremes = true;
  o.min_at = {0.5, 0.5, 0.5}, o.max_at = {3.5, 0.5, 3.5};
  scene->SetScene(*world.main, world.items, world.Settings(), o);
  world.t.SetName("T", 0);
  world.t.SetFrameRange(280, o.min_at, 310, o.max_at);
  auto* box = new CExtremumInfoDlg(w.frame, w.units);
  std::string shown;
  ConnectMeasure(
      *scene, [&] { return w.dialog; }, w.measure,
      [](int item) { return item == 1 ? std::string("Model/B") : std::string("Model/A"); }, [&] { return box; },
      [&] { return &world.t; });
  w.dialog->SetMeasure(&w.measure, {0, 0, 0}, {4, 4, 4});

  // Clicks are placed by the size the scene has when they arrive.
  const auto click = [&](const Point3& at, wxEventType last) {
    const wxSize client = scene->GetClientSize();
    const Point3 px = scene->camera().ToPixel(at, client.x, client.y);
    for (wxEventType type : {wxEventType(wxEVT_LEFT_DOWN), last}) {
      wxMouseEvent e(type);
      e.SetPosition({static_cast<int>(px.x), static_cast<int>(px.y)});
      e.SetEventObject(scene);
      scene->GetEventHandler()->ProcessEvent(e);
    }
  };
  click({3, 3, 3}, wxEVT_LEFT_UP);  // hidden measure window: no vertex
  EXPECT_EQ(w.measure.path, "");
  w.dialog->Show();
  WxSession::Pump();
  EXPECT_TRUE(scene->measure_picking);
  click({3, 3, 3}, wxEVT_LEFT_UP);  // B's front corner
  EXPECT_EQ(w.measure.vertex, (Point3{3, 3, 3}));
  EXPECT_EQ(w.dialog->object_field()->GetValue(), "Object: B");
  double l = 0;
  ASSERT_TRUE(w.dialog->field(3)->GetValue().ToCDouble(&l));
  EXPECT_NEAR(l, std::sqrt(27.0), 1e-5);  // six digits shown

  // The double click on the maximum opens the box modally; read it, then close it.
  wxString value;
  w.frame->CallAfter([&] {
    value = box->value()->GetValue();
    // A box that did not open fails the test below rather than stopping the program here.
    if (box->IsModal()) box->EndModal(wxID_CLOSE);
  });
  click({3.5, 0.5, 3.5}, wxEVT_LEFT_DCLICK);
  EXPECT_EQ(value, "310");
  w.dialog->Hide();
  WxSession::Pump();
  EXPECT_FALSE(scene->measure_picking);
  box->Destroy();
}

}  // namespace
}  // namespace viewer
