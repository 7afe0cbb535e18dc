// The convergence monitor window: fed by a real solver run's monitor file, and by hand-made
// histories whose pixels and copied text are known.
#include "modeller/ui/monitor/monitor_wnd.hpp"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "common/ui/clipboard.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/control/run_end.hpp"
#include "modeller/solver-run/control/solver_run.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"
#include "modeller/ui/monitor/steady_view.hpp"
#include "platform/gui/testing/wx_session.hpp"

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
  fs::path path;
  TempDir() {
    char pattern[] = "/tmp/monitor-wnd-test-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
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
  // The temperature curve is drawn last: its colour at each of its points inside the plot and
  // clear of the legend (top right).
  const wxImage picture = w->View()->Picture().ConvertToImage();
  const ChartNavigation& nav = SteadyViewOf(*w).Navigation();
  if (getenv("MONITOR_PNG")) wxInitAllImageHandlers(), picture.SaveFile(getenv("MONITOR_PNG"), wxBITMAP_TYPE_PNG);
  const int legend_left = picture.GetWidth() - 5 - 200;
  int checked = 0;
  for (const SteadyIterationRecord& r : log.records) {
    if (!(r.residuals[0] > 0)) continue;
    const int x = nav.XPixel(r.iteration), y = nav.YPixel(std::log10(r.residuals[0]));
    if (!nav.Plot().Contains(x, y) || (x >= legend_left && y < 140)) continue;
    EXPECT_EQ(PixelOf(picture, x, y), look.curves[kTemperatureCurve]) << r.iteration << ": " << x << "," << y;
    ++checked;
  }
  EXPECT_GT(checked, 0) << log.records.size() << " records, the last at " << log.records.back().iteration;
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
  wxCommandEvent copy(wxEVT_TOOL, monitor_ids::kCopy);
  w->ProcessWindowEvent(copy);
  EXPECT_EQ(w->LastCopy(), expected.str());
  EXPECT_EQ(prompt.last(), kMonitorCopiedMessage);
  EXPECT_EQ(common::PasteTextFromClipboard().value_or(""), expected.str());
  w->Destroy();
  WxSession::Pump();
}

}  // namespace
