// The window's road through a large board (run by hand on an optimised build under an X server
// with GL, not in CI): the project that big_model_bench saved opened in the main window to its
// first finished frame (every panel painted, the 3D view drawn through), a turn of the 3D view
// by one step of a middle-button drag, one object selected in the objects manager, the object
// moved by the package bar's position field (Enter applies it) and the move undone; each to
// the end of its frame, the best of several rounds.
//   big_model_bench 10000; scripts/xvfb-fixture own /tmp/bench.state
//     build/modeller/ui/shell/modeller_big_model_window_bench /tmp/big-model-bench-10000/model.hcb [rounds (3)]
//     [selections a round (1): a pair each, the first row's first block then the last row's last]
//     [moves a round (1): each undone before the next]
#include <GL/glew.h>
#include <sys/resource.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/profile/app_profile.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui::big_model_window_bench {
namespace {

using Clock = std::chrono::steady_clock;
using gui::testing::WxSession;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double PeakMb() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_maxrss) / 1024.0;
}

C3DView* View3D(CMainFrameWnd& frame) {
  for (int i = 0; i < 4; ++i)
    if (auto* view = dynamic_cast<C3DView*>(frame.Panels()->Panel(i))) return view;
  return nullptr;
}

// The 3D view's paints, counted beside its own handler.
struct PaintsOf3D {
  int count = 0;
  void Watch(CMainFrameWnd& frame) {
    if (C3DView* view = View3D(frame))
      view->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { ++count, e.Skip(); });
  }
};

// What is pending handled, every panel painted and the 3D view's picture finished: drawn once,
// by its own paint where one came, as the user waits for it.
void FinishFrame(CMainFrameWnd& frame, const PaintsOf3D& paints) {
  const int before = paints.count;
  WxSession::Pump();
  for (int i = 0; i < 4; ++i)
    if (wxWindow* panel = frame.Panels()->Panel(i)) panel->Update();
  if (C3DView* view = View3D(frame); view != nullptr && view->MakeCurrent()) {
    if (paints.count == before) view->Render();
    glFinish();
  }
}

wxTreeItemId ItemOf(CObjectsManagerFrame& manager, const wxTreeItemId& parent, const CNodeObj* node) {
  wxTreeCtrl& tree = *manager.Tree();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    const ObjectsTreeItem* entry = manager.EntryOf(item);
    if (entry != nullptr && entry->node == node) return item;
    if (wxTreeItemId below = ItemOf(manager, item, node); below.IsOk()) return below;
  }
  return {};
}

void MiddleButton(C3DView& view, wxEventType type, const wxPoint& at) {
  wxMouseEvent e(type);
  e.SetPosition(at);
  e.SetEventObject(&view);
  e.m_middleDown = type != wxEVT_MIDDLE_UP;
  view.GetEventHandler()->ProcessEvent(e);
}

struct Best {
  double open = 1e300, turn = 1e300, select = 1e300, move = 1e300, undo = 1e300;
  PaintTally2D select_drawn;  // the 2D views' last paints after the last selection
  PaintTally2D undo_drawn;    // and after the last undo
  bool undo_fields = false;   // the last undo took the step's fields in place
};

PaintTally2D Drawn2D(CMainFrameWnd& frame) {
  PaintTally2D all;
  for (int i = 0; i < 4; ++i)
    if (auto* view = dynamic_cast<C2DView*>(frame.Panels()->Panel(i))) {
      all.items += view->LastPaintTally().items;
      all.pieces += view->LastPaintTally().pieces;
    }
  return all;
}

bool Round(const std::string& project, int selections, int moves, Best& best, bool& counted) {
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  const auto start = Clock::now();
  auto* gui_app = new BoardwiseApp(app, profile, project);
  gui_app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
  WxSession session(gui_app);
  if (!session.Started()) return false;
  WxSession::PumpUntil([&] { return gui_app->MainFrame() != nullptr && gui_app->MainFrame()->IsShown(); }, 600000);
  CMainFrameWnd& frame = *gui_app->MainFrame();
  PaintsOf3D paints;
  paints.Watch(frame);
  FinishFrame(frame, paints);
  best.open = std::min(best.open, Seconds(start));

  CKelviaDoc& doc = app.Session().Document();
  if (!counted) {
    std::int32_t objects = 0;
    std::function<void(CNodeObj&)> count = [&](CNodeObj& n) {
      if (n.AsCompObj() != nullptr) ++objects;
      if (CGroupObj* g = n.AsGroupObj())
        for (std::int32_t i = 0; i < g->GetChildCount(); ++i) count(*g->GetChildAt(i));
    };
    count(*doc.GetRoot());
    std::printf("%d objects in the project, window %dx%d\n", objects, frame.GetSize().x, frame.GetSize().y);
    counted = true;
  }

  // A turn: one step of a middle-button drag across the view's middle.
  if (C3DView* view = View3D(frame); view != nullptr && view->IsShownOnScreen()) {
    const wxSize size = view->GetClientSize();
    const wxPoint middle(size.x / 2, size.y / 2);
    MiddleButton(*view, wxEVT_MIDDLE_DOWN, middle);
    for (int step = 1; step <= 4; ++step) {
      const auto t = Clock::now();
      MiddleButton(*view, wxEVT_MOTION, middle + wxPoint(8 * step, 3 * step));
      FinishFrame(frame, paints);
      best.turn = std::min(best.turn, Seconds(t));
    }
    MiddleButton(*view, wxEVT_MIDDLE_UP, middle + wxPoint(32, 12));
    FinishFrame(frame, paints);
  }

  // Two blocks of the array: the first row's first, then the last row's last.
  CGroupObj* array = doc.GetRoot()->GetInterior()->FindChildByName("Obj-1")->AsGroupObj();
  if (array == nullptr || array->GetChildCount() == 0) return false;
  CGroupObj* first_row = array->GetChildAt(0)->AsGroupObj();
  CGroupObj* last_row = array->GetChildAt(array->GetChildCount() - 1)->AsGroupObj();
  if (first_row == nullptr || last_row == nullptr) return false;
  CObjectsManagerFrame& manager = *frame.ObjectsManager();
  const wxTreeItemId items[] = {ItemOf(manager, manager.Tree()->GetRootItem(), first_row->GetChildAt(0)),
                                 ItemOf(manager, manager.Tree()->GetRootItem(),
                                        last_row->GetChildAt(last_row->GetChildCount() - 1))};
  if (!items[0].IsOk() || !items[1].IsOk()) return false;
  for (int i = 0; i < 2 * selections; ++i) {
    const auto t = Clock::now();
    manager.Tree()->SelectItem(items[i % 2]);
    FinishFrame(frame, paints);
    best.select = std::min(best.select, Seconds(t));
    best.select_drawn = Drawn2D(frame);
  }
  if (doc.GetCurrentObject() == nullptr) return false;

  // The current block 1 mm along x by the bar's field, then Undo.
  CPckgModeBar& bar = *frame.PackageModeBar();
  for (int m = 0; m < moves; ++m) {
    wxTextCtrl* x = bar.PositionField(0);
    x->ChangeValue(x->GetValue() + "+1");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, x->GetId());
    enter.SetEventObject(x);
    auto t = Clock::now();
    x->GetEventHandler()->ProcessEvent(enter);
    FinishFrame(frame, paints);
    best.move = std::min(best.move, Seconds(t));
    if (!doc.IsModified()) return false;
    t = Clock::now();
    frame.SendCommand(cmd::kUndo);
    FinishFrame(frame, paints);
    best.undo = std::min(best.undo, Seconds(t));
    best.undo_drawn = Drawn2D(frame);
    best.undo_fields = doc.LastRestoreCounts().fields;
  }
  doc.SetModifiedFlag(false);  // the window closes without its question
  return true;
}

}  // namespace
}  // namespace modeller::ui::big_model_window_bench

int main(int argc, char** argv) {
  using namespace modeller::ui::big_model_window_bench;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROJECT.hcb [rounds (3)] [selections a round (1)] [moves a round (1)]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  // More selections a round give a profiler more of that road to sample.
  const int selections = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const int moves = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
  Best best;
  bool counted = false;
  for (int r = 0; r < rounds; ++r)
    if (!Round(argv[1], selections, moves, best, counted)) {
      std::fprintf(stderr, "round %d failed\n", r + 1);
      return 1;
    }
  std::printf("%-34s %10s   (best of %d, peak %.0f MB)\n", "window", "seconds", rounds, PeakMb());
  std::printf("%-34s %10.3f\n", "open to the first finished frame", best.open);
  std::printf("%-34s %10.3f\n", "3D rotation step", best.turn);
  std::printf("%-34s %10.3f   (2D views: %lld items, %lld pieces drawn)\n", "select in the objects manager",
              best.select, static_cast<long long>(best.select_drawn.items),
              static_cast<long long>(best.select_drawn.pieces));
  std::printf("%-34s %10.3f\n", "move (Apply)", best.move);
  std::printf("%-34s %10.3f   (%s; 2D views: %lld items, %lld pieces drawn)\n", "undo", best.undo,
              best.undo_fields ? "the step's fields taken in place" : "the step read",
              static_cast<long long>(best.undo_drawn.items), static_cast<long long>(best.undo_drawn.pieces));
  return 0;
}
