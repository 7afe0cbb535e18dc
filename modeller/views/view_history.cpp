#include "modeller/views/view_history.hpp"

#include <algorithm>

#include "modeller/views/camera_3d.hpp"
#include "modeller/views/draw_context_2d.hpp"

namespace modeller {

CViewUndoQueue::CViewUndoQueue(IViewStateHolder& view, int capacity) : view_(view), capacity_(std::max(1, capacity)) {
  states_.reserve(static_cast<std::size_t>(capacity_));
}

void CViewUndoQueue::Push() {
  CViewUndoState state;
  view_.CaptureViewState(state);
  if (current_ == capacity_ - 1) {
    states_.erase(states_.begin());
    states_.push_back(state);
    return;
  }
  states_.resize(static_cast<std::size_t>(current_ + 1));
  states_.push_back(state);
  ++current_;
}

void CViewUndoQueue::StepBack() {
  if (current_ < 1) return;
  view_.ApplyViewState(states_[static_cast<std::size_t>(current_ - 1)]);
  --current_;
}

void CViewUndoQueue::StepForward() {
  if (current_ < 0 || current_ >= Last()) return;
  view_.ApplyViewState(states_[static_cast<std::size_t>(current_ + 1)]);
  ++current_;
}

void CViewUndoQueue::Clear() {
  states_.clear();
  current_ = -1;
}

void CaptureCameraState(const C3DCamera& camera, CViewUndoState& state) {
  state.view_kind = 6;
  state.zoom_matrix = camera.zoom_matrix;
  state.zoom_factor = camera.zoom_factor;
  state.full_window = camera.full_window;
  state.current_window = camera.current_window;
  state.zoom_window = camera.zoom_window;
  state.orientation = camera.orientation;
  state.scroll_3d[0] = camera.scroll[0];
  state.scroll_3d[1] = camera.scroll[1];
  state.look_at = camera.look_at;
  state.model_size = camera.model_size;
}

void ApplyCameraState(const CViewUndoState& state, C3DCamera& camera) {
  if (state.view_kind != 6) return;
  camera.zoom_matrix = state.zoom_matrix;
  camera.zoom_factor = state.zoom_factor;
  camera.full_window = state.full_window;
  camera.current_window = state.current_window;
  camera.zoom_window = state.zoom_window;
  camera.orientation = state.orientation;
  camera.page[0] = camera.page[1] = std::clamp(state.zoom_factor, 0.0, 1.0);
  camera.scroll[0] = std::clamp(state.scroll_3d[0], -1.0, 1.0);
  camera.scroll[1] = std::clamp(state.scroll_3d[1], -1.0, 1.0);
  camera.look_at = state.look_at;
  camera.model_size = state.model_size;
}

void CaptureContextState(int view_kind, const C2DDrawContext& context, const double scroll[2], CViewUndoState& state) {
  state.view_kind = view_kind;
  state.scroll_2d[0] = scroll[0];
  state.scroll_2d[1] = scroll[1];
  state.zoom_2d = context.Zoom();
  state.centre_2d[0] = context.Centre().x;
  state.centre_2d[1] = context.Centre().y;
}

bool ApplyContextState(const CViewUndoState& state, int view_kind, C2DDrawContext& context, double scroll[2],
                       double page[2]) {
  if (state.view_kind != view_kind) return false;
  context.SetCentre(state.centre_2d[0], state.centre_2d[1]);
  context.SetZoom(state.zoom_2d);
  const common::TPoint2D ratio = context.GetZoomRatio();
  page[0] = std::clamp(ratio.x, 0.0, 1.0);
  page[1] = std::clamp(ratio.y, 0.0, 1.0);
  scroll[0] = std::clamp(state.scroll_2d[0], -1.0, 1.0);
  scroll[1] = std::clamp(state.scroll_2d[1], -1.0, 1.0);
  return true;
}

}  // namespace modeller
