// The measure window and the extremum box: made when first asked for, and what they would do
// on a hint or a change of units before that; the 3D views' picks joined to them.
#include "shell/main_frame.hpp"

#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"
#include "views/measure/extremum_box.hpp"
#include "views/measure/measure_window.hpp"
#include "views/measure/measure_windows.hpp"

namespace viewer::shell {

bool CMainFrame::IsMeasureWindowVisible() const { return measure_ != nullptr && measure_->IsShown(); }

CDistanceMeasureDlg* CMainFrame::MeasureWindow() {
  if (measure_ != nullptr) return measure_;
  // It stands between the section bar and the transient bar.
  measure_ = new CDistanceMeasureDlg(this, app_.Units(), app_.Prompter());
  RestoreWindowPlace(*measure_, app_.FrameLayout().GetMeasurePlacement());
  KeepOnScreen(*measure_, !app_.FrameLayout().GetMeasurePlacement()->HasRect());
  // Esc keeps where the window stood for the next show and the next session.
  measure_->on_closing = [this] { KeepWindowPlace(app_.FrameLayout().GetMeasurePlacement(), measure_->GetRect()); };
  measure_->on_measure_changed = [this] { app_.Doc().UpdateViews(hints::kMeasure); };
  if (measure_attached_)
    measure_->SetMeasure(&measure_data_, measure_domain_min_, measure_domain_max_);
  else
    measure_->SetMeasure(nullptr, {}, {});
  // The 3D views made before it pick vertices while it shows.
  for (CFloatingFrame* frame : frames_.ByCreation())
    if (CPlot3DViewScene* scene = frame->Scene()) FollowMeasureWindow(*scene, *measure_);
  return measure_;
}

CExtremumInfoDlg* CMainFrame::ExtremumBox() {
  if (extremum_ == nullptr) {
    extremum_ = new CExtremumInfoDlg(this, app_.Units());
    extremum_->on_units_changed = [this] { app_.Doc().UpdateViews(hints::kUnits); };
  }
  return extremum_;
}

CMainFrame::UnmadeToolWindowsUnits::UnmadeToolWindowsUnits(CMainFrame& frame) : frame_(frame) {
  common::RegisterUnitListener(this);
}

CMainFrame::UnmadeToolWindowsUnits::~UnmadeToolWindowsUnits() { common::UnregisterUnitListener(this); }

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanging() {
  // The window's fields would show the base point in the old unit, read back before the change
  // (and clamped into the domain): it is made now to do just that. A window made here hears of
  // the change itself.
  if (frame_.measure_ == nullptr && frame_.measure_attached_) frame_.MeasureWindow()->OnUnitsChanging();
}

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanged() {
  // The extremum box and the bars each tell the views of new units; for those not made one hint
  // does, as the views show the same after it as after several.
  const bool unmade = frame_.extremum_ == nullptr || frame_.section_bar_ == nullptr || frame_.info_bar_ == nullptr ||
                      frame_.transient_bar_ == nullptr;
  if (frame_.measure_ == nullptr) frame_.app_.Doc().UpdateViews(hints::kMeasure);
  if (unmade) frame_.app_.Doc().UpdateViews(hints::kUnits);
}

void CMainFrame::ToggleMeasureWindow() {
  CDistanceMeasureDlg* window = MeasureWindow();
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

void CMainFrame::MeasureHints(std::uint64_t h) {
  if ((h & hints::kDocument) != 0) {
    // A new (or emptied) document starts with an empty measure inside its domain.
    if (measure_ != nullptr) {
      measure_->HideTip();
      measure_->Hide();
    }
    measure_data_ = CDistanceMeasure();
    const CPlot3DDoc& doc = app_.Doc();
    measure_attached_ = doc.main_grid != nullptr;
    measure_domain_min_ = measure_attached_ ? doc.extent_min : Point3{};
    measure_domain_max_ = measure_attached_ ? doc.extent_max : Point3{};
    if (measure_ == nullptr) return;
    if (measure_attached_)
      measure_->SetMeasure(&measure_data_, measure_domain_min_, measure_domain_max_);
    else
      measure_->SetMeasure(nullptr, {}, {});
  } else if ((h & (hints::kUnits | hints::kMeasure)) != 0 && measure_ != nullptr) {
    measure_->ShowMeasure();
  }
}

void CMainFrame::ConnectSceneMeasure(CFloatingFrame& frame) {
  CPlot3DViewScene* scene = frame.Scene();
  if (scene == nullptr) return;
  ConnectMeasure(
      *scene, [this] { return measure_; }, measure_data_, [this](int item) { return PathOfSceneItem(item); },
      [this] { return ExtremumBox(); },
      [this]() -> const CSVarDescriptor* {
        const CFloatingFrame* model = FindFrame(FrameKind::model);
        return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
      });
  // A picked vertex is a change of the measure: every view and the window show it.
  auto shown = scene->on_vertex_picked;
  scene->on_vertex_picked = [this, shown](const Point3& at) {
    if (shown) shown(at);
    app_.Doc().UpdateViews(hints::kMeasure);
  };
}

std::string CMainFrame::PathOfSceneItem(int item) const {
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
