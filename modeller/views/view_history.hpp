// The history of one view (Previous View / Next View): saved views (`CViewUndoState`, the 3D
// camera's and the 2D mapping's fields) in a bounded list with a current position. The view
// captures and applies states through `IViewStateHolder`; a state of another view kind is the
// view's to ignore.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/views/view_matrix.hpp"

namespace modeller {

class C2DDrawContext;
class C3DCamera;

struct CViewUndoState {
  std::int32_t view_kind = -1;
  Matrix4 zoom_matrix = MatrixIdentity();
  double zoom_factor = 1.0;
  common::TRect2D full_window{-1, -1, 1, 1};
  common::TRect2D current_window{-1, -1, 1, 1};
  std::int32_t zoom_window = 0;
  Matrix4 orientation = MatrixIdentity();
  double scroll_3d[2] = {0, 0};
  common::TPoint3D look_at{0, 0, 0};
  double model_size = 2.0;
  double scroll_2d[2] = {0, 0};
  double zoom_2d = 1.0;
  double centre_2d[2] = {0, 0};
};

class IViewStateHolder {
 public:
  virtual void CaptureViewState(CViewUndoState& state) = 0;
  virtual void ApplyViewState(const CViewUndoState& state) = 0;

 protected:
  ~IViewStateHolder() = default;
};

class CViewUndoQueue {
 public:
  static constexpr int kViewCapacity = 100;
  CViewUndoQueue(IViewStateHolder& view, int capacity = kViewCapacity);

  // Saves the view's state; a full history drops its oldest, a save after Previous drops what
  // Next could have reached. No comparison with the last entry.
  void Push();
  void StepBack();
  void StepForward();
  bool CanStepBack() const { return current_ > 0; }
  bool CanStepForward() const { return current_ > -1 && current_ < Last(); }
  void Clear();

  int Current() const { return current_; }
  int Size() const { return static_cast<int>(states_.size()); }
  const CViewUndoState& At(int index) const { return states_[static_cast<std::size_t>(index)]; }

 private:
  int Last() const { return static_cast<int>(states_.size()) - 1; }

  IViewStateHolder& view_;
  int capacity_;
  std::vector<CViewUndoState> states_;  // entries 0 .. last
  int current_ = -1;
};

// The 3D fields of a state from a camera and back; applying also sets the bars' page to the
// zoom factor, as the 3D view does.
void CaptureCameraState(const C3DCamera& camera, CViewUndoState& state);
void ApplyCameraState(const CViewUndoState& state, C3DCamera& camera);
// The 2D fields: the view's kind and scroll position with its context's zoom and centre. Applying
// a state of another kind changes nothing (false); otherwise the page follows the zoom ratio.
void CaptureContextState(int view_kind, const C2DDrawContext& context, const double scroll[2], CViewUndoState& state);
bool ApplyContextState(const CViewUndoState& state, int view_kind, C2DDrawContext& context, double scroll[2],
                       double page[2]);

}  // namespace modeller
