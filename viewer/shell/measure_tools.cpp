// The measure window and the extremum box (MeasureTools).
#include "shell/measure_tools.hpp"

#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"
#include "views/measure/extremum_box.hpp"
#include "views/measure/measure_window.hpp"
#include "views/measure/measure_windows.hpp"

namespace viewer::shell {

MeasureTools::MeasureTools(CAppObj& app, wxWindow& owner, std::function<void(wxTopLevelWindow&, bool)> keep_on_screen,
                           const gui::FrameList<CFloatingFrame>& frames)
    : app_(app), owner_(owner), keep_on_screen_(std::move(keep_on_screen)), frames_(frames) {}

void MeasureTools::OnUnitsChanging() {
  // The window's fields would show the base point in the old unit, read back before the change
  // (and clamped into the domain): it is made now to do just that. A window made here hears of
  // the change itself.
  if (window_ == nullptr && attached_) Window()->OnUnitsChanging();
}

bool MeasureTools::IsWindowVisible() const { return window_ != nullptr && window_->IsShown(); }

CDistanceMeasureDlg* MeasureTools::Window() {
  if (window_ != nullptr) return window_;
  // It stands between the section bar and the transient bar.
  window_ = new CDistanceMeasureDlg(&owner_, app_.Units(), app_.Prompter());
  RestoreWindowPlace(*window_, app_.FrameLayout().GetMeasurePlacement());
  keep_on_screen_(*window_, !app_.FrameLayout().GetMeasurePlacement()->HasRect());
  // Esc keeps where the window stood for the next show and the next session.
  window_->on_closing = [this] { KeepWindowPlace(app_.FrameLayout().GetMeasurePlacement(), window_->GetRect()); };
  window_->on_measure_changed = [this] { app_.Doc().UpdateViews(hints::kMeasure); };
  if (attached_)
    window_->SetMeasure(&measure_, domain_min_, domain_max_);
  else
    window_->SetMeasure(nullptr, {}, {});
  // The 3D views made before it pick vertices while it shows.
  for (CFloatingFrame* frame : frames_.ByCreation())
    if (CPlot3DViewScene* scene = frame->Scene()) FollowMeasureWindow(*scene, *window_);
  return window_;
}

CExtremumInfoDlg* MeasureTools::ExtremumBox() {
  if (extremum_ == nullptr) {
    extremum_ = new CExtremumInfoDlg(&owner_, app_.Units());
    extremum_->on_units_changed = [this] { app_.Doc().UpdateViews(hints::kUnits); };
  }
  return extremum_;
}

void MeasureTools::ToggleWindow() {
  CDistanceMeasureDlg* window = Window();
  if (window->IsShown()) {
    window->HideTip();
    window->Hide();
  } else {
    window->Show();
    window->Raise();
  }
  // The views redraw their measure marks.
  app_.Doc().UpdateViews(hints::kMeasure);
}

void MeasureTools::OnHints(std::uint64_t h) {
  if ((h & hints::kDocument) != 0) {
    // A new (or emptied) document starts with an empty measure inside its domain.
    if (window_ != nullptr) {
      window_->HideTip();
      window_->Hide();
    }
    measure_ = CDistanceMeasure();
    const CPlot3DDoc& doc = app_.Doc();
    attached_ = doc.main_grid != nullptr;
    domain_min_ = attached_ ? doc.extent_min : Point3{};
    domain_max_ = attached_ ? doc.extent_max : Point3{};
    if (window_ == nullptr) return;
    if (attached_)
      window_->SetMeasure(&measure_, domain_min_, domain_max_);
    else
      window_->SetMeasure(nullptr, {}, {});
  } else if ((h & (hints::kUnits | hints::kMeasure)) != 0 && window_ != nullptr) {
    window_->ShowMeasure();
  }
}

void MeasureTools::ConnectScene(CFloatingFrame& frame, std::function<const CSVarDescriptor*()> surface_of_model) {
  CPlot3DViewScene* scene = frame.Scene();
  if (scene == nullptr) return;
  ConnectMeasure(
      *scene, [this] { return window_; }, measure_, [this](int item) { return PathOfSceneItem(item); },
      [this] { return ExtremumBox(); },
      std::move(surface_of_model));
  // A picked vertex is a change of the measure: every view and the window show it.
  auto shown = scene->on_vertex_picked;
  scene->on_vertex_picked = [this, shown](const Point3& at) {
    if (shown) shown(at);
    app_.Doc().UpdateViews(hints::kMeasure);
  };
}

std::string MeasureTools::PathOfSceneItem(int item) const {
  // The scene's items run over the components tree in the order SceneItemsOf walks it.
  const CPlot3DDoc& doc = app_.Doc();
  if (item < 0 || !doc.component_root) return {};
  int index = 0;
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it) {
    const auto* node = dynamic_cast<const CObjManComp*>(*it);
    if (node == nullptr) continue;
    const int count = static_cast<int>(node->components.size());
    if (item < index + count) return GetPathName(*node);
    index += count;
  }
  return {};
}

}  // namespace viewer::shell
