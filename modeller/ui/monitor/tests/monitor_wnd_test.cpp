// The convergence monitor window: fed by a real solver run's monitor file, and by hand-made
// histories whose pixels and copied text are known.
#include "modeller/ui/monitor/monitor_wnd.hpp"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "common/ui/clipboard.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/control/run_end.hpp"
#include "modeller/solver-run/control/solver_run.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/ui/look/app_fonts.hpp"
#include "modeller/ui/monitor/probe_view.hpp"
#include "modeller/ui/monitor/steady_view.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "modeller/ui/monitor/tests/test_paths.hpp"

namespace fs = std::filesystem;
using namespace modeller;
using gui::testing::WxSession;

namespace {

// The minimal example's input set, as the document would write it.
class ExampleInput : public ISolverInputWriter {
 public:
  bool WriteSolverInput(const SolverInputPaths& p) override {
    const fs::path example(SUITE_EXAMPLES_MINIMAL);
    std::error_code ec;
    for (const auto& [from, to] : {std::pair{"grid.dat", p.grid}, {"elements.dat", p.elements}, {"task.dat", p.task}})
      if (fs::copy_file(example / from, to, fs::copy_options::overwrite_existing, ec); ec) return false;
    return true;
  }
};

struct TempDir {
  common::testing::TempFolder folder{"monitor-wnd-test-"};
  fs::path path{folder.path()};
};

wxColour PixelOf(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

CMonitorSteadyView& SteadyViewOf(CMonitorWnd& w) {
  auto* view = dynamic_cast<CMonitorSteadyView*>(w.View());
  if (view == nullptr) throw std::runtime_error("not the steady chart");
  return *view;
}

struct MonitorFixture : ::testing::Test {
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  MonitorEvents events;
  MonitorLook look;
  CMonitorData& Data() { return *f.doc.GetMonitorData(); }
  void SetUp() override {
    f.doc.App().SetPrompt(&prompt);
    f.doc.InitNewDocument();
    f.doc.SetPathName("/tmp/box.hcb");
  }
};

TEST_F(MonitorFixture, FollowsARealSolverRunAndCopiesItsHistory) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  CMonitorWnd* w = ShowConvergenceMonitor(nullptr, f.doc, events, look);
  EXPECT_EQ(w->GetTitle(), "Convergence Monitor - box");
  EXPECT_EQ(w->View()->Kind(), MonitorViewKind::kEmpty);  // until its first refresh
  EXPECT_FALSE(w->Tools()->IsShown());
  EXPECT_GE(w->GetSize().x, 400);

  // The run as the document opens it: its log, then the solver, its records fed as read.
  RunLogSetup setup;
  setup.maxIterations = 20;
  StartMonitorRun(Data(), setup);
  events.Redraw();
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kInitialising; });
  EXPECT_EQ(w->View()->Kind(), MonitorViewKind::kInitialising);

  TempDir dir;
  std::atomic<bool> ended{false};
  MonitorFeed feed(Data(), [&] { events.Redraw(); }, [&] { ended = true; });
  SolverRun run(dir.path.string() + "/", feed);
  SolverRunRequest request;
  request.program = SUITE_SOLVER_PROGRAM;
  const std::string folder = dir.path.string() + "/";
  request.inputFields = request.outputFields = folder + "task.fld";
  request.listing = folder + "task.lst";
  request.plot = folder + "task.plt";
  ExampleInput input;
  std::string message;
  ASSERT_TRUE(run.Start(request, input, message)) << message;
  ASSERT_TRUE(WxSession::PumpUntil([&] { return ended.load(); }, 60000));
  run.Join();
  EndMonitorRun(Data());
  events.Redraw();
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kSteady; });
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  EXPECT_TRUE(w->Tools()->IsShown());

  const auto& log = dynamic_cast<const CIterationLogSteady&>(*Data().logs.back());
  ASSERT_FALSE(log.records.empty());
  // The temperature curve is drawn last: its colour at each of its points inside the plot. On a
  // loaded machine the watcher may catch only the last passes, whose points stand at the plot's
  // right end under the legend: the legend is folded first, as the user folds it, by a click on
  // its band, leaving only the band (top right).
  CMonitorSteadyView& view = SteadyViewOf(*w);
  const int legend_left = view.Picture().GetWidth() - 5 - 200;
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(&view);
  press.m_x = legend_left + 20, press.m_y = 5 + 6;
  press.m_leftDown = true;
  view.ProcessWindowEvent(press);
  ASSERT_TRUE(view.LegendFolded());
  const wxImage picture = view.Picture().ConvertToImage();
  const ChartNavigation& nav = view.Navigation();
  int checked = 0;
  for (const SteadyIterationRecord& r : log.records) {
    // A first record after iteration 1 (the watcher may miss the first pass) stands under the
    // marker of a continued run.
    if (!(r.residuals[0] > 0) || (&r == &log.records.front() && r.iteration > 1)) continue;
    const int x = nav.XPixel(r.iteration), y = nav.YPixel(std::log10(r.residuals[0]));
    if (!nav.Plot().Contains(x, y) || (x >= legend_left && y < 5 + 14)) continue;
    EXPECT_EQ(PixelOf(picture, x, y), look.curves[kTemperatureCurve]) << r.iteration << ": " << x << "," << y;
    ++checked;
  }
  // The solver rewrites its monitor record every pass: on a loaded machine the watcher may catch
  // only the last one or two, a first under the continued-run marker and the last at the plot's
  // right end, and leaves no point to look at.
  if (log.records.size() >= 3 || log.records.front().iteration == 1) {
    EXPECT_GT(checked, 0) << log.records.size() << " records, the last at " << log.records.back().iteration;
  }
  EXPECT_EQ(PixelOf(picture, nav.Plot().left, nav.Plot().top + 1), look.rulers);  // the value axis
  EXPECT_EQ(PixelOf(picture, nav.Plot().left + 3, nav.Plot().bottom - 3), look.background);

  // Copy: the history as the user pastes it.
  std::ostringstream expected;
  expected << "Restart number 1\r\n";
  if (log.records.size() > 1) {
    expected << "iteration\tResiduals\t\r\n\tpressure\tX velocity\tY velocity\tZ velocity\ttemperature\t\r\n";
    for (const SteadyIterationRecord& r : log.records)
      expected << r.iteration << '\t' << r.residuals[1] << '\t' << r.residuals[2] << '\t' << r.residuals[3] << '\t'
               << r.residuals[4] << '\t' << r.residuals[0] << "\t\r\n";
    expected << "\r\n";
  }
  expected << "\r\n";
  prompt.Then(common::PromptAnswer::Ok);
  wxCommandEvent copy(wxEVT_TOOL, cmd::kMonitorCopy);
  w->ProcessWindowEvent(copy);
  EXPECT_EQ(w->LastCopy(), expected.str());
  EXPECT_EQ(prompt.last(), kMonitorCopiedMessage);
  EXPECT_EQ(common::PasteTextFromClipboard().value_or(""), expected.str());
  w->Destroy();
  WxSession::Pump();
}


// Three runs, the second and third restarts, a zero X velocity residual at iteration 2.
void ThreeRuns(CMonitorData& data) {
  struct Row {
    std::int32_t iteration;
    double t, p, x, y, z;
  };
  auto add = [&](double precision, std::initializer_list<Row> rows) {
    auto log = std::make_unique<CIterationLogSteady>();
    log->precision = precision;
    log->maxIterations = 10;
    for (const Row& r : rows) {
      SteadyIterationRecord rec;
      rec.iteration = r.iteration;
      rec.residuals[0] = r.t, rec.residuals[1] = r.p, rec.residuals[2] = r.x, rec.residuals[3] = r.y;
      rec.residuals[4] = r.z;
      log->records.push_back(rec);
    }
    data.logs.push_back(std::move(log));
  };
  std::lock_guard hold(data.Lock());
  data.initialising = false;
  add(1e-3, {{1, 0.01, 1, 0.1, 0.1, 0.1}, {2, 0.001, 0.1, 0, 0.01, 0.01}, {3, 0.0001, 0.01, 0.01, 0.01, 0.01}});
  add(1e-4, {{4, 0.001, 0.1, 0.1, 0.1, 0.1}, {5, 0.0001, 0.01, 0.01, 0.01, 0.01}});
  add(1e-4, {{6, 0.0001, 0.001, 0.001, 0.001, 0.001}, {7, 0.00001, 0.001, 0.001, 0.001, 0.001}});
}

CMonitorWnd* OpenOnSteadyChart(MonitorFixture& t) {
  CMonitorWnd* w = ShowConvergenceMonitor(nullptr, t.f.doc, t.events, t.look);
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kSteady; });
  return w;
}

TEST_F(MonitorFixture, HandMadeHistoryAtKnownPixels) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  const wxImage picture = w->View()->Picture().ConvertToImage();
  const ChartNavigation& nav = SteadyViewOf(*w).Navigation();
  auto at = [&](int iteration, double residual) {
    return std::pair{nav.XPixel(iteration), nav.YPixel(std::log10(residual))};
  };
  // The pressure curve's first point, at the top of the opening range.
  const auto [x1, top] = at(1, 1);
  EXPECT_EQ(top, nav.Plot().top);
  EXPECT_EQ(PixelOf(picture, x1 - 3, top + 3), look.background);
  EXPECT_EQ(PixelOf(picture, x1, top), look.curves[kPressureCurve]);
  // X velocity's zero at iteration 2: nothing joins its points of iterations 1 and 3.
  const auto [xa, ya] = at(1, 0.1);
  const auto [xb, yb] = at(3, 0.01);
  EXPECT_EQ(PixelOf(picture, (xa + xb) / 2, (ya + yb) / 2), look.background);
  // The second run's restart marker across the plot, clear of every curve at 1e-2.
  const auto [x4, y_mid] = at(4, 0.01);
  EXPECT_EQ(PixelOf(picture, x4, y_mid), look.rulers);
  EXPECT_EQ(PixelOf(picture, x4 + 1, y_mid), look.background);
  // The first run's precision 1e-3 dotted from iteration 1 to 4: some pixels on, some off.
  const auto [x2, level] = at(2, 1e-3);
  int on = 0, off = 0;
  for (int x = x1 + 2; x < x2 - 3; ++x) (PixelOf(picture, x, level) == look.rulers ? on : off)++;
  EXPECT_GT(on, 2);
  EXPECT_GT(off, 2);

  // The legend folds to its header band on a click there, its band's bottom line included.
  CMonitorSteadyView& view = SteadyViewOf(*w);
  const int legend_left = picture.GetWidth() - 5 - 200;
  EXPECT_EQ(PixelOf(picture, legend_left, 60), *wxBLACK);  // the unfolded legend's edge
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(&view);
  press.m_x = legend_left + 20, press.m_y = 5 + 13;  // just below the band: nothing
  press.m_leftDown = true;
  view.ProcessWindowEvent(press);
  EXPECT_FALSE(view.LegendFolded());
  EXPECT_FALSE(view.Navigation().Dragging());
  press.m_y = 5 + 12;
  view.ProcessWindowEvent(press);
  EXPECT_TRUE(view.LegendFolded());
  const wxImage folded = view.Picture().ConvertToImage();
  EXPECT_EQ(PixelOf(folded, legend_left, 60), look.background);
  EXPECT_EQ(PixelOf(folded, legend_left + 3, 5 + 6), look.legendHeader);
  w->Destroy();
  WxSession::Pump();
}

TEST_F(MonitorFixture, WheelZoomsTheBarsFollowAndResetShowsTheWholeRun) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  CMonitorSteadyView& view = SteadyViewOf(*w);
  view.Picture();  // as a paint: the ranges taken
  EXPECT_FALSE(view.HorizontalBar()->IsEnabled());
  const PlotRect plot = view.Navigation().Plot();
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(&view);
  wheel.m_x = plot.left + plot.Width() / 4;
  wheel.m_y = plot.top + plot.Height() / 2;
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  view.ProcessWindowEvent(wheel);
  EXPECT_LT(view.Navigation().VisibleX().Span(), 16);
  EXPECT_TRUE(view.HorizontalBar()->IsEnabled());
  EXPECT_EQ(view.HorizontalBar()->GetThumbSize(), view.Navigation().Thumb().Width());
  EXPECT_EQ(view.HorizontalBar()->GetRange(), plot.Width());

  wxCommandEvent pan(wxEVT_TOOL, cmd::kMonitorPan);
  w->ProcessWindowEvent(pan);
  EXPECT_TRUE(view.PanMode());
  EXPECT_TRUE(w->Tools()->GetToolState(cmd::kMonitorPan));
  wxCommandEvent zoom(wxEVT_TOOL, cmd::kMonitorZoom);
  w->ProcessWindowEvent(zoom);
  EXPECT_FALSE(view.PanMode());
  EXPECT_TRUE(w->Tools()->GetToolState(cmd::kMonitorZoom));
  w->ProcessWindowEvent(pan);
  wxCommandEvent reset(wxEVT_TOOL, cmd::kMonitorReset);
  w->ProcessWindowEvent(reset);
  EXPECT_FALSE(view.PanMode());
  EXPECT_TRUE(w->Tools()->GetToolState(cmd::kMonitorZoom));
  view.Picture();
  EXPECT_EQ(view.Navigation().VisibleX(), view.Navigation().FullX());
  EXPECT_FALSE(view.HorizontalBar()->IsEnabled());
  w->Destroy();
  WxSession::Pump();
}

// Events from the watcher's thread, however many, make one refresh in the next idle pass.
TEST_F(MonitorFixture, EventsOfOneIdlePassMakeOneRefresh) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  bool closed = false;
  w->closed = [&] { closed = true; };
  const int before = w->RefreshCount();
  std::thread watcher([&] {
    for (int k = 0; k < 100; ++k) events.Redraw();
  });
  watcher.join();
  EXPECT_TRUE(WxSession::PumpUntil([&] { return w->RefreshCount() > before; }));
  EXPECT_EQ(w->RefreshCount(), before + 1);
  WxSession::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(w->RefreshCount(), before + 1);
  ASSERT_TRUE(WxSession::CloseAsItsUserDoes(w));
  WxSession::PumpUntil([&] { return closed; });
  EXPECT_TRUE(closed);
  events.Redraw();  // no window listens any more
}

// The owner destroys the monitor before its project goes, but a frame is deleted only at the
// next idle time: until then neither its timer nor a redraw may read the project (a batch's next
// item opened in between crashed it). It is hidden at once and the owner told.
TEST_F(MonitorFixture, AMonitorBeingDestroyedNoLongerReadsItsProject) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  bool closed = false;
  w->closed = [&] { closed = true; };
  const int before = w->RefreshCount();
  ASSERT_TRUE(w->Destroy());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(w->IsShown());
  events.Redraw();
  w->RefreshView();
  EXPECT_EQ(w->RefreshCount(), before);
  WxSession::Pump();  // deleted now
}

TEST_F(MonitorFixture, TransientSummaryWithoutAnEndTimeDrawsAnEmptyBar) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  {
    std::lock_guard hold(Data().Lock());
    Data().initialising = false;
    auto log = std::make_unique<CIterationLogTransient>();
    log->records.push_back({0.5, 3, {}, 2.0});
    Data().logs.push_back(std::move(log));
  }
  CMonitorWnd* w = ShowConvergenceMonitor(nullptr, f.doc, events, look);
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kTransient; });
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kTransient);
  EXPECT_TRUE(w->Tools()->IsShown());
  // The project is steady: no end time, the bar one pixel wide inside its box.
  const wxImage picture = w->View()->Picture().ConvertToImage();
  const int cx = picture.GetWidth() / 2, cy = picture.GetHeight() / 2;
  const int left = cx - 158, y = cy + 50;
  EXPECT_EQ(PixelOf(picture, left, y), *wxBLACK);
  EXPECT_EQ(PixelOf(picture, left + 1, y), look.bar);
  EXPECT_EQ(PixelOf(picture, left + 3, y), look.background);
  w->Destroy();
  WxSession::Pump();
}


// A steady run with a red temperature probe "A" from 300 K to 320 K over iterations 1 to 3.
TEST_F(MonitorFixture, TemperatureChartFromTheChoiceAndItsEye) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
  probe->Release();
  auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
  props->watchedValues = 1;
  props->lineColor = 0x0000FF;
  props->lineStyle = 0;
  probe->SetName("A");
  {
    CMonitorData& data = Data();
    std::lock_guard hold(data.Lock());
    data.initialising = false;
    data.probes = {probe.get()};
    data.probeCounts = {1};
    data.probeShown = {1};
    data.probeNames = {"A"};
    auto log = std::make_unique<CIterationLogSteady>();
    log->maxIterations = 10;
    for (int r = 0; r < 3; ++r) {
      SteadyIterationRecord rec;
      rec.iteration = r + 1;
      rec.residuals[1] = 0.1;
      rec.probeValues = {300.0f + 10 * r, 0, 0};
      log->records.push_back(rec);
    }
    data.logs.push_back(std::move(log));
  }
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  w->ViewChoice()->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, w->ViewChoice()->GetId());
  chosen.SetEventObject(w->ViewChoice());
  w->ViewChoice()->ProcessWindowEvent(chosen);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kProbes);
  auto& view = dynamic_cast<CMonitorProbeView&>(*w->View());
  EXPECT_EQ(view.Probes(), (std::vector<CNodeObj*>{probe.get()}));
  wxImage picture = view.Picture().ConvertToImage();
  const ChartNavigation& nav = view.Navigation();
  // The display unit is the current one of temperature (kelvin by default).
  const int x = nav.XPixel(2), y = nav.YPixel(310);
  EXPECT_EQ(PixelOf(picture, x, y), wxColour(255, 0, 0)) << x << "," << y;

  // The eye hides the curve; the copy leaves the probe out then.
  CMonitorProbeLegend& legend = view.Legend();
  EXPECT_EQ(legend.GetPosition().x + legend.GetSize().x, picture.GetWidth() - 5);  // the top right
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(&legend);
  press.m_x = 14, press.m_y = 62 + 8;  // the first row's eye
  press.m_leftDown = true;
  legend.ProcessWindowEvent(press);
  {
    std::lock_guard hold(Data().Lock());
    EXPECT_FALSE(IsProbeShown(Data(), probe.get()));
  }
  picture = view.Picture().ConvertToImage();
  EXPECT_EQ(PixelOf(picture, x, y), look.background);
  EXPECT_EQ(view.CopyText(),
            "Restart number 1\tTemperature (K)\r\niteration\t\r\n1\t\r\n2\t\r\n3\t\r\n\r\n\r\n");

  // Back to the residuals.
  w->ViewChoice()->SetSelection(0);
  w->ViewChoice()->ProcessWindowEvent(chosen);
  EXPECT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  w->Destroy();
  WxSession::Pump();
}


// Seven temperature probes in the group "Rack" of the model: the legend shows five at a time and
// scrolls to the rest, a name click makes its probe the current object, a double click asks the
// main window for its properties, resting on a name shows its full path, and the band folds it.
TEST_F(MonitorFixture, ProbeLegendScrollsSelectsAndTipsThePath) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* root = dynamic_cast<CGroupObj*>(f.doc.GetModelRoot());
  ASSERT_NE(root, nullptr);
  Ref<CGroupObj> rack(new CGroupObj);
  rack->SetName("Rack");
  root->AddChild(rack.get());
  std::vector<Ref<CCompObj>> probes;
  for (int n = 0; n < 7; ++n) {
    Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
    probe->Release();
    auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
    props->watchedValues = 1;
    props->lineColor = 0x0000FF;
    props->lineStyle = 0;
    probe->SetName("P" + std::to_string(n) + (n == 6 ? "-with-a-rather-long-name" : ""));
    rack->AddChild(probe.get());
    probes.push_back(probe);
  }
  {
    CMonitorData& data = Data();
    std::lock_guard hold(data.Lock());
    data.initialising = false;
    for (const auto& p : probes) {
      data.probes.push_back(p.get());
      data.probeShown.push_back(1);
      data.probeNames.push_back(p->GetName());
    }
    data.probeCounts = {7};
    auto log = std::make_unique<CIterationLogSteady>();
    log->maxIterations = 10;
    SteadyIterationRecord rec;
    rec.iteration = 1;
    rec.residuals[1] = 0.1;
    for (int n = 0; n < 7; ++n) rec.probeValues.insert(rec.probeValues.end(), {300.0f + 10 * n, 0, 0});
    log->records.push_back(rec);
    data.logs.push_back(std::move(log));
  }
  // A main window that records the commands the monitor sends it.
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  std::vector<int> commands;
  main->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { commands.push_back(e.GetId()); });
  CMonitorWnd* w = ShowConvergenceMonitor(main, f.doc, events, look);
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kSteady; });
  w->ViewChoice()->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, w->ViewChoice()->GetId());
  chosen.SetEventObject(w->ViewChoice());
  w->ViewChoice()->ProcessWindowEvent(chosen);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kProbes);
  auto& view = dynamic_cast<CMonitorProbeView&>(*w->View());
  CMonitorProbeLegend& legend = view.Legend();
  ASSERT_EQ(view.Probes().size(), 7u);
  EXPECT_TRUE(legend.ScrollBar()->IsEnabled());
  EXPECT_EQ(legend.ScrollBar()->GetRange(), 7);

  // The first row shows P0; after a line down it shows P1, and the last row P5.
  auto row_has_name = [&](int row) {
    const wxImage picture = legend.Picture().ConvertToImage();
    for (int x = 28; x < 116; ++x)
      for (int y = 62 + 19 * row; y < 62 + 19 * row + 14; ++y)
        if (PixelOf(picture, x, y) == look.labels) return true;
    return false;
  };
  EXPECT_TRUE(row_has_name(4));
  wxScrollEvent down(wxEVT_SCROLL_LINEDOWN, legend.ScrollBar()->GetId(), 0, wxVERTICAL);
  down.SetEventObject(legend.ScrollBar());
  legend.ScrollBar()->ProcessWindowEvent(down);
  EXPECT_EQ(legend.Rows().First(), 1);
  EXPECT_EQ(legend.ScrollBar()->GetThumbPosition(), 1);
  legend.ScrollBar()->ProcessWindowEvent(down);
  EXPECT_EQ(legend.Rows().First(), 2);  // P2..P6: the last page
  legend.ScrollBar()->ProcessWindowEvent(down);
  EXPECT_EQ(legend.Rows().First(), 2);

  // The fifth visible row is P6: its eye hides it, its name selects it.
  auto mouse = [&](wxEventType type, int x, int y) {
    wxMouseEvent e(type);
    e.SetEventObject(&legend);
    e.m_x = x, e.m_y = y;
    e.m_leftDown = type != wxEVT_MOTION;
    legend.ProcessWindowEvent(e);
  };
  const int p6_y = 57 + 19 * 4 + 5;
  mouse(wxEVT_LEFT_DOWN, 14, p6_y);
  {
    std::lock_guard hold(Data().Lock());
    EXPECT_FALSE(IsProbeShown(Data(), probes[6].get()));
    EXPECT_TRUE(IsProbeShown(Data(), probes[2].get()));
  }
  mouse(wxEVT_LEFT_DOWN, 60, p6_y);
  EXPECT_EQ(f.doc.GetCurrentObject(), probes[6].get());
  EXPECT_TRUE(commands.empty());
  mouse(wxEVT_LEFT_DCLICK, 60, 57 + 5);  // P2
  WxSession::Pump();
  EXPECT_EQ(f.doc.GetCurrentObject(), probes[2].get());
  EXPECT_EQ(commands, (std::vector<int>{32798}));

  // Resting on P6's name: its path below the model root, beside the row.
  mouse(wxEVT_MOTION, 60, p6_y);
  EXPECT_TRUE(legend.Tip().IsShown());
  EXPECT_EQ(legend.Tip().text(), "/Rack/P6-with-a-rather-long-name");
  EXPECT_EQ(legend.Tip().TopLeft(), legend.ClientToScreen(wxPoint(27, 19 * 4 + 76)));
  mouse(wxEVT_MOTION, 200, p6_y);  // the values' column
  EXPECT_FALSE(legend.Tip().IsShown());

  // The band folds it to 12 pixels, its top-right corner kept; a click unfolds it again.
  const wxPoint corner = legend.GetPosition() + wxPoint(legend.GetSize().x, 0);
  mouse(wxEVT_LEFT_DOWN, 100, 6);
  EXPECT_TRUE(legend.Folded());
  EXPECT_EQ(legend.GetSize().y, 12);
  EXPECT_EQ(legend.GetPosition() + wxPoint(legend.GetSize().x, 0), corner);
  EXPECT_EQ(PixelOf(legend.Picture().ConvertToImage(), 120, 5), *wxBLACK);  // a triangle's middle
  mouse(wxEVT_LEFT_DOWN, 100, 6);
  EXPECT_FALSE(legend.Folded());
  EXPECT_EQ(legend.GetSize().y, 158);

  // A probe the data drops: one row less, back to the top, the tip reset.
  {
    std::lock_guard hold(Data().Lock());
    view.UpdateProbeList(false, probes[6].get(), false, true);
  }
  EXPECT_EQ(legend.Rows().Count(), 6);
  EXPECT_EQ(legend.Rows().First(), 0);
  EXPECT_EQ(legend.Tip().Row(), -1);
  w->Destroy();
  main->Destroy();
  WxSession::Pump();
}

// Nothing new, nothing painted: setting the scroll bars (or redrawing the legend) from a paint
// made the toolkit paint the chart again, without end, taking the window thread whole.
TEST_F(MonitorFixture, AChartAtRestPaintsNoMore) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
  probe->Release();
  dynamic_cast<CProps_MPO*>(probe->GetProps())->watchedValues = 1;
  {
    std::lock_guard hold(Data().Lock());
    Data().probes = {probe.get()};
    Data().probeCounts.assign(Data().logs.size(), 0);
    Data().probeCounts.back() = 1;
    Data().probeShown = {1};
    Data().probeNames = {"A"};
  }
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  for (const int choice : {0, 1}) {
    w->ViewChoice()->SetSelection(choice);
    wxCommandEvent chosen(wxEVT_CHOICE, w->ViewChoice()->GetId());
    chosen.SetEventObject(w->ViewChoice());
    w->ViewChoice()->ProcessWindowEvent(chosen);
    int paints = 0;
    w->View()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    // Once the new view has settled, a half second passes without a paint (a busy machine may
    // take a few of them to settle it).
    int quiet_windows = 0;
    for (int window = 0; window < 12 && quiet_windows == 0; ++window) {
      paints = 0;
      WxSession::PumpUntil([] { return false; }, 500);
      if (paints == 0) ++quiet_windows;
    }
    EXPECT_EQ(quiet_windows, 1) << "view choice " << choice << ": still " << paints << " paints in half a second";
  }
  w->Destroy();
  WxSession::Pump();
}

// A run adding 50 records a second for a second: refreshes at least 100 ms apart, and the
// last record shown in the end (a refresh is delayed, never dropped).
TEST_F(MonitorFixture, RefreshesOfAFastRunAreSpacedAndTheLastIsShown) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  WxSession::PumpUntil([] { return false; }, 150);
  const int before = w->RefreshCount();
  int painted = 0;  // the last iteration a paint on the screen saw
  w->View()->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    std::lock_guard hold(Data().Lock());
    painted = dynamic_cast<CIterationLogSteady&>(*Data().logs.back()).records.back().iteration;
    e.Skip();
  });
  const auto start = std::chrono::steady_clock::now();
  std::thread solver([&] {
    for (int k = 0; k < 50; ++k) {
      {
        std::lock_guard hold(Data().Lock());
        auto& log = dynamic_cast<CIterationLogSteady&>(*Data().logs.back());
        SteadyIterationRecord rec = log.records.back();
        ++rec.iteration;
        log.records.push_back(rec);
      }
      events.Redraw();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const int last = [&] {
    std::lock_guard hold(Data().Lock());
    return dynamic_cast<CIterationLogSteady&>(*Data().logs.back()).records.back().iteration + 50;
  }();
  WxSession::PumpUntil([] { return false; }, 1000);
  solver.join();
  // The refresh pending at the last record comes, however late a busy machine makes it.
  EXPECT_TRUE(WxSession::PumpUntil([&] { return painted == last; }, 10000)) << painted << " of " << last;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int refreshes = w->RefreshCount() - before;
  EXPECT_GE(refreshes, 1);
  EXPECT_LE(refreshes, static_cast<int>(seconds / 0.1) + 1);
  w->Destroy();
  WxSession::Pump();
}

// A feeder writing a thousand records as fast as it can while the window paints: every paint
// sees a whole history (the data's lock), and the window follows to the last record.
TEST_F(MonitorFixture, PaintsWhileAFastFeederAddsRecords) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  RunLogSetup setup;
  setup.maxIterations = 1000;
  StartMonitorRun(Data(), setup);
  CMonitorWnd* w = ShowConvergenceMonitor(nullptr, f.doc, events, look);
  std::atomic<bool> done{false};
  std::thread feeder([&] {
    for (int i = 1; i <= 1000; ++i) {
      MonitorRecord r;
      r.iteration = i;
      for (float& v : r.values) v = 1.0f / static_cast<float>(i);
      AddMonitorRecord(Data(), r, 0.001);
      events.Redraw();
    }
    done = true;
  });
  int paints = 0;
  WxSession::PumpUntil([&] {
    w->View()->Picture();
    ++paints;
    return done.load();
  }, 30000);
  feeder.join();
  WxSession::PumpUntil([&] { return w->View()->Kind() == MonitorViewKind::kSteady; });
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  w->View()->Picture();
  EXPECT_EQ(SteadyLegend(Data()).iteration, 1000);
  EXPECT_GT(paints, 0);
  w->Destroy();
  WxSession::Pump();
}


// The profile's colours (0x00BBGGRR) and its reversed wheel reach the charts.
TEST_F(MonitorFixture, TheProfileGivesColoursAndTheWheelsDirection) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  CAppProfile profile;
  profile.SetMiscInt(misc::kReverseWheel, 1);
  look = MonitorLookFromProfile(profile);
  EXPECT_EQ(look.background, wxColour(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(look.curves[kPressureCurve], wxColour(0, 0xFF, 0));
  EXPECT_EQ(look.curves[kXVelocityCurve], wxColour(0x80, 0x40, 0));
  EXPECT_EQ(look.curves[kTemperatureCurve], wxColour(0xFF, 0, 0));
  ThreeRuns(Data());
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kSteady);
  CMonitorSteadyView& view = SteadyViewOf(*w);
  view.Picture();
  const PlotRect plot = view.Navigation().Plot();
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_x = plot.left + plot.Width() / 4;
  wheel.m_y = plot.top + plot.Height() / 2;
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  view.ProcessWindowEvent(wheel);  // forward, reversed: out, and the whole run is shown already
  EXPECT_EQ(view.Navigation().VisibleX(), view.Navigation().FullX());
  wheel.m_wheelRotation = -120;
  view.ProcessWindowEvent(wheel);
  EXPECT_LT(view.Navigation().VisibleX().Span(), view.Navigation().FullX().Span());
  w->Destroy();
  WxSession::Pump();
}

}  // namespace

namespace {

double MillisecondsPer(int repeats, const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / repeats;
}

// The same number of polylines of as many points into a bitmap of the view's size: the floor a
// chart's paint cannot go under.
double PolylinesAlone(int lines, int points, const wxSize& size) {
  std::vector<wxPoint> line(static_cast<std::size_t>(points));
  wxBitmap b(size.x, size.y, 24);
  return MillisecondsPer(10, [&] {
    wxMemoryDC dc(b);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (int l = 0; l < lines; ++l) {
      dc.SetPen(wxPen(wxColour(static_cast<unsigned char>(40 * l), 0, 0)));
      for (int i = 0; i < points; ++i)
        line[static_cast<std::size_t>(i)] = wxPoint(
            60 + static_cast<int>(static_cast<long long>(i) * (size.x - 80) / points),
            40 + static_cast<int>((size.y - 80) * (0.5 + 0.4 * std::sin(0.001 * i + l))));
      dc.DrawLines(points, line.data());
    }
  });
}

}  // namespace

// By hand (a benchmark, not a check): full repaints of long histories at 1000 x 700, and the
// repaint after one new record, against the polylines alone.
TEST_F(MonitorFixture, DISABLED_PaintTimesOfLongHistories) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  constexpr int kPerLog = 20000, kProbes = 50;
  std::vector<Ref<CCompObj>> probes;
  {
    CMonitorData& data = Data();
    std::lock_guard hold(data.Lock());
    data.initialising = false;
    for (int p = 0; p < kProbes; ++p) {
      Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
      probe->Release();
      auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
      props->watchedValues = 1;
      props->lineColor = static_cast<std::uint32_t>(0x010203 * p);
      probe->SetName("P" + std::to_string(p));
      data.probes.push_back(probe.get());
      data.probeCounts.push_back(1);
      data.probeShown.push_back(1);
      data.probeNames.push_back(probe->GetName());
      probes.push_back(probe);
    }
    for (int l = 0; l < 3; ++l) {
      auto log = std::make_unique<CIterationLogSteady>();
      log->precision = 1e-4;
      log->maxIterations = 3 * kPerLog;
      for (int r = 0; r < kPerLog; ++r) {
        SteadyIterationRecord rec;
        rec.iteration = l * kPerLog + r + 1;
        for (int v = 0; v < 5; ++v) rec.residuals[v] = std::exp(-1e-4 * rec.iteration) * (1.0 + 0.3 * std::sin(0.01 * rec.iteration + v));
        rec.probeValues.resize(kProbes * 3);
        for (int p = 0; p < kProbes; ++p) rec.probeValues[static_cast<std::size_t>(3 * p)] = 300.0f + p + std::sin(0.001f * r);
        log->records.push_back(rec);
      }
      data.logs.push_back(std::move(log));
    }
  }
  CMonitorWnd* w = OpenOnSteadyChart(*this);
  // The frame's tool bar and the chart's scroll bars take their share: the chart gets 1000 x 700.
  for (int pass = 0; pass < 2; ++pass) {
    const wxSize frame = w->GetClientSize(), view = w->View()->GetClientSize();
    w->SetClientSize(frame.x + 1000 - view.x, frame.y + 700 - view.y);
    WxSession::Pump();
  }
  const wxSize size = w->View()->GetClientSize();
  const auto add_record = [&] {
    CMonitorData& data = Data();
    std::lock_guard hold(data.Lock());
    auto& log = dynamic_cast<CIterationLogSteady&>(*data.logs.back());
    SteadyIterationRecord rec = log.records.back();
    ++rec.iteration;
    log.records.push_back(rec);
  };
  const double steady_full = MillisecondsPer(10, [&] { w->View()->Picture(); });
  const double steady_one = MillisecondsPer(10, [&] {
    add_record();
    w->View()->Picture();
  });
  w->ViewChoice()->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, w->ViewChoice()->GetId());
  chosen.SetEventObject(w->ViewChoice());
  w->ViewChoice()->ProcessWindowEvent(chosen);
  ASSERT_EQ(w->View()->Kind(), MonitorViewKind::kProbes);
  const double probes_full = MillisecondsPer(5, [&] { w->View()->Picture(); });
  const double probes_one = MillisecondsPer(5, [&] {
    add_record();
    w->View()->Picture();
  });
  std::printf("| chart (view %d x %d) | full repaint ms | after one new record ms | polylines alone ms |\n", size.x, size.y);
  std::printf("|---|---|---|---|\n");
  std::printf("| steady, 3 logs x %d, 5 residuals | %.1f | %.1f | %.1f |\n", kPerLog, steady_full, steady_one,
              PolylinesAlone(5, 3 * kPerLog, size));
  std::printf("| probes, %d x %d records | %.1f | %.1f | %.1f |\n", kProbes, 3 * kPerLog, probes_full, probes_one,
              PolylinesAlone(kProbes, 3 * kPerLog, size));

  // A stand-in solver adding 50 records a second through the run's own events, for 5 seconds on
  // each chart: the paints that reach the screen and the window thread's idle share.
  const auto live = [&](const char* chart, bool feed) {
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    };
    w->View()->Bind(wxEVT_PAINT, count);
    std::atomic<bool> stop{false};
    std::thread solver([&] {
      while (!stop && feed) {
        add_record();
        events.Redraw();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    timespec cpu0{}, cpu1{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto t0 = std::chrono::steady_clock::now();
    WxSession::PumpUntil([] { return false; }, 5000);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    stop = true;
    solver.join();
    const double busy = (cpu1.tv_sec - cpu0.tv_sec) + 1e-9 * (cpu1.tv_nsec - cpu0.tv_nsec);
    w->View()->Unbind(wxEVT_PAINT, count);
    std::printf("| %s, %s | %.1f repaints/s | window thread idle %.0f %% |\n", chart, feed ? "50 records/s" : "no records", paints / wall,
                100.0 * (1.0 - busy / wall));
  };
  live("probes", false);
  live("probes", false);
  live("probes", true);
  w->ViewChoice()->SetSelection(0);
  w->ViewChoice()->ProcessWindowEvent(chosen);
  live("steady", false);
  live("steady", false);
  live("steady", true);
  w->Destroy();
  WxSession::Pump();
}

// The program's fonts by kind; the monitor's is kind 5 (15 pixels, bold).
TEST(AppFonts, TheProgramsKindsAndNoFontForOthers) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  for (const int kind : {1, 2, 3, 4, 5, 6}) EXPECT_TRUE(AppFont(kind).IsOk()) << kind;
  for (const int kind : {0, 7, -1}) EXPECT_FALSE(AppFont(kind).IsOk()) << kind;
  EXPECT_EQ(AppFont(5).GetPixelSize().y, 15);
  EXPECT_EQ(AppFont(5).GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_NEAR(AppFont(6).GetPixelSize().y, 8, 1);  // the toolkit keeps sizes in points
  EXPECT_EQ(AppFont(3), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}
