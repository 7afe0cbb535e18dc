// The floating frames of a result: made and joined to the document's history, found, activated,
// cycled, shown, minimised, restored, reset and closed together, and where each one stands.
#include "shell/main_frame.hpp"

#include <wx/display.h>

#include "objects-manager/objects_manager_frame.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/work_area.hpp"
#include "shell/app_obj.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"
#include "shell/view_history.hpp"
#include "shell/visual_bar.hpp"
#include "shell/xy_plot_frame.hpp"
#include "views/measure/measure_window.hpp"

namespace viewer::shell {

bool CMainFrame::CreateResultFrames() {
  const std::string title = app_.File().Title();
  for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette}) {
    // The 3D frame comes with the visual bar.
    if (kind == FrameKind::model) visual_bar_->Show();
    if (FindFrame(kind) != nullptr) continue;
    auto* frame = new CFloatingFrame(this, this, kind, title);
    registry_.Register(frame->ViewActions());
    frame->on_document_changed = [this] { ShowDocument(); };
    // Files dropped on any frame open as if dropped on the main frame.
    gui::AcceptFileDrops(frame->View(), [this](const std::vector<std::string>& paths) { OpenDropped(paths); });
    JoinViewToHistory(*frame, app_, [this] { UpdateBars(); });
    if (CPlot3DViewScene* scene = frame->Scene()) scene->on_document_changed = [this] { ShowDocument(); };
    measure_.ConnectScene(*frame, [this]() -> const CSVarDescriptor* {
      const CFloatingFrame* model = FindFrame(FrameKind::model);
      return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
    });
    section_tools_.ConnectSectionView(*frame);
    if (!AddFloatingFrame(frame)) return false;
  }
  // After an open the 3D view is the active one.
  if (CFloatingFrame* model = FindFrame(FrameKind::model)) ActivateWindow(model);
  return true;
}

CFloatingFrame* CMainFrame::FindFrame(FrameKind kind) const {
  for (CFloatingFrame* f : frames_.ByCreation())
    if (f->Kind() == kind) return f;
  return nullptr;
}

CWndPlacement* CMainFrame::PlacementFor(FrameKind kind) {
  CFrameLayout& layout = app_.FrameLayout();
  switch (kind) {
    case FrameKind::model:
      return layout.GetScenePlacement();
    case FrameKind::section:
      return layout.NextSectionPlacement();
    case FrameKind::palette:
      return layout.GetPalettePlacement();
  }
  return nullptr;
}

bool CMainFrame::AddFloatingFrame(CFloatingFrame* frame) {
  frames_.Add(frame);
  CWndPlacement* record = PlacementFor(frame->Kind());
  const gui::Placement stored = record->ToPlacement();
  if (gui::ApplyPlacement(*frame, stored))
    KeepOnScreen(*frame, false);  // stored on a larger screen, perhaps
  else
    PlaceByDefault(*frame, static_cast<int>(frames_.ByCreation().size()));
  frame->ShowPlaced();
  // Only now the frame records its moves: the placing above is not the user's.
  placements_[frame] = {record, std::make_unique<gui::Placement>(stored)};
  frame->Track(placements_[frame].second.get());
  return true;
}

void CMainFrame::StorePlacements() {
  for (auto& [frame, p] : placements_) p.first->FromPlacement(*p.second);
  objects_manager_.StorePlacement();
  CWndPlacement* main = app_.FrameLayout().GetMainFramePlacement();
  main->state = 0;
  const wxRect r = GetRect();
  main->normal = {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
  // A tool window shown at the end keeps where it stands (a hidden one stored it as it hid).
  for (auto [window, record] : {std::pair<wxWindow*, CWndPlacement*>{section_tools_.MadeTransientBar(), app_.FrameLayout().GetTransientBarPlacement()},
                                std::pair<wxWindow*, CWndPlacement*>{section_tools_.MadeSectionBar(), app_.FrameLayout().GetSectionBarPlacement()},
                                std::pair<wxWindow*, CWndPlacement*>{visual_bar_, app_.FrameLayout().GetVisualBarPlacement()}})
    if (window != nullptr && window->IsShown()) KeepWindowPlace(record, window->GetRect());
  xy_plot_.KeepPlacement();
}

void CMainFrame::PlaceByDefault(CFloatingFrame& frame, int n) {
  // The first frame opens under the main frame, each further one at the top-right corner of
  // the frame made before it.
  wxPoint corner;
  if (n <= 1) {
    corner = wxPoint(GetRect().GetLeft(), GetRect().GetBottom() + 1);
  } else {
    const wxRect before = frames_.ByCreation()[static_cast<std::size_t>(n - 2)]->GetRect();
    corner = wxPoint(before.GetRight() + 1, before.GetTop());
  }
  frame.Move(corner);
  KeepOnScreen(frame, true);
  if (frame.Kind() == FrameKind::palette) ArrangeToolWindows(frame.GetRect());
}

void CMainFrame::KeepOnScreen(wxTopLevelWindow& window, bool default_place) {
  gui::KeepInsideWorkArea(window, default_place && &window != this ? GetRect() : wxRect());
}

void CMainFrame::KeepToolWindowsOnScreen() {
  for (wxTopLevelWindow* w : std::initializer_list<wxTopLevelWindow*>{section_tools_.MadeSectionBar(), visual_bar_, section_tools_.MadeTransientBar(), section_tools_.MadeProbeWindow()})
    if (w != nullptr) KeepOnScreen(*w, true);
}

void CMainFrame::ArrangeToolWindows(const wxRect& palette) {
  // The probe window under the palette frame, the other tool windows in a column beside it.
  section_tools_.PlaceProbeWindow(wxPoint(palette.GetLeft() + 3, palette.GetBottom() + 1 + 6));
  const int x = palette.GetLeft() + palette.GetWidth() + 12;
  if (x > gui::WorkArea().GetRight()) return;
  // The section bar, the visual bar, then the transient bar, each 10 pixels under the one before.
  int y = palette.GetTop() + 6;
  const wxPoint section_at(x, y);
  y += section_tools_.SectionBarHeight() + 10;
  section_tools_.PlaceSectionBar(section_at);
  visual_bar_->Move(x, y);
  y += visual_bar_->GetSize().y + 10;
  section_tools_.PlaceTransientBar(wxPoint(x, y));
  // A column wider or longer than the room left beside the palette is moved back in.
  KeepToolWindowsOnScreen();
}

void CMainFrame::ActivateWindow(wxTopLevelWindow* window) {
  if (window->IsIconized()) window->Iconize(false);
  window->Show();
  window->Raise();
  window->SetFocus();
  // The window manager tells activations late or, on a bare display, never: the lists follow
  // the request at once.
  if (window == this) {
    frames_.MainActivated();
  } else {
    OnFrameActivated(*static_cast<CFloatingFrame*>(window));
  }
}

void CMainFrame::CycleFrames(bool backward) {
  CFloatingFrame* next = frames_.Cycle(backward);
  ActivateWindow(next != nullptr ? static_cast<wxTopLevelWindow*>(next) : this);
}

void CMainFrame::ShowAllFrames(bool show, bool restore) {
  if (!show) {
    for (CFloatingFrame* f : frames_.ByCreation()) f->Hide();
    return;
  }
  const std::vector<CFloatingFrame*> order = frames_.ByActivation();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    CFloatingFrame* f = *it;
    if (f->IsIconized()) {
      if (restore) f->Iconize(false);
    } else {
      f->Show();
      f->Raise();
    }
  }
  if (restore) {
    // Restoring activates frames; the list keeps the order it had.
    for (auto it = order.rbegin(); it != order.rend(); ++it) frames_.Activated(*it);
    ActivateWindow(this);
  }
}

void CMainFrame::MinimizeAll() {
  const std::vector<CFloatingFrame*> order = frames_.ByActivation();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (!(*it)->IsIconized()) (*it)->Iconize(true);
  Raise();
}

void CMainFrame::CloseFloatingFrames() {
  if (ObjectsManager() != nullptr) {
    ObjectsManager()->Hide();
    ObjectsManager()->Close();
  }
  // Copied: each destruction takes the frame off the lists.
  const std::vector<CFloatingFrame*> frames = frames_.ByCreation();
  for (CFloatingFrame* f : frames) {
    // Off the lists at once (the toolkit destroys the window later, when idle): a frame made
    // meanwhile is never mistaken for it.
    f->Hide();
    OnFrameDestroyed(*f);
    f->Destroy();
  }
}

void CMainFrame::OnFrameActivated(gui::FloatingFrame& frame) {
  auto* f = static_cast<CFloatingFrame*>(&frame);
  if (frames_.IndexOf(f) < 0) return;
  if (f->HasSceneView()) active_scene_ = f;
  frames_.Activated(static_cast<CFloatingFrame*>(&frame));
  // The lists show what the now active view shows.
  variables_->SyncSelection();
}

void CMainFrame::OnFrameDestroyed(gui::FloatingFrame& frame) {
  // Told once: closing every frame takes them off the lists before their windows go.
  if (frames_.IndexOf(static_cast<CFloatingFrame*>(&frame)) < 0) return;
  registry_.Unregister(static_cast<CFloatingFrame*>(&frame)->ViewActions());
  if (auto it = placements_.find(static_cast<CFloatingFrame*>(&frame)); it != placements_.end()) {
    it->second.first->FromPlacement(*it->second.second);
    // A section frame's place goes to the next section frame.
    if (it->first->Kind() == FrameKind::section) app_.FrameLayout().ReleaseSectionPlacement(it->second.first);
    placements_.erase(it);
  }
  if (active_scene_ == &frame) active_scene_ = nullptr;
  // Its steps stay in the history and are passed over while no such view is open.
  if (auto* f = static_cast<CFloatingFrame*>(&frame); f->UndoView() != nullptr)
    app_.Doc().SetUndoableView(f->UndoStepKind(), nullptr);
  frames_.Destroyed(static_cast<CFloatingFrame*>(&frame));
}

void CMainFrame::ResetAll() {
  // Without a palette frame one is made first (a result's frames are made with it).
  if (FindFrame(FrameKind::palette) == nullptr && app_.HasResult()) CreateResultFrames();
  Move(1, 1);
  int n = 0;
  for (CFloatingFrame* f : frames_.ByCreation()) {
    if (f->IsIconized()) f->Iconize(false);
    // Each frame its own default size (the palette frame's is narrow), then the places.
    f->SetSize(f->OwnDefaultSize());
    PlaceByDefault(*f, ++n);
    f->Show();
  }
  // Every other window laid out afresh too, inside the screen and off the main frame.
  KeepToolWindowsOnScreen();
  for (wxTopLevelWindow* w : std::initializer_list<wxTopLevelWindow*>{section_tools_.MadeInfoBar(), measure_.MadeWindow(), ObjectsManager(), xy_plot_.Frame()})
    if (w != nullptr) KeepOnScreen(*w, true);
}

}  // namespace viewer::shell
