#include <gtest/gtest.h>

#include "modeller/views/camera_3d.hpp"
#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/view_history.hpp"

namespace modeller {
namespace {

// A view whose whole state is one number, saved in the 2D zoom field.
struct CountingView : IViewStateHolder {
  void CaptureViewState(CViewUndoState& s) override {
    s.view_kind = 0;
    s.zoom_2d = value;
  }
  void ApplyViewState(const CViewUndoState& s) override { value = s.zoom_2d; }
  double value = 0;
};

TEST(ViewHistory, KeepsTheNewestHundredAndWalksBackNinetyNine) {
  CountingView view;
  CViewUndoQueue queue(view);
  for (int i = 1; i <= 101; ++i) {
    view.value = i;
    queue.Push();
  }
  EXPECT_EQ(queue.Size(), 100);
  EXPECT_EQ(queue.At(0).zoom_2d, 2.0);
  int steps = 0;
  while (queue.CanStepBack()) {
    queue.StepBack();
    ++steps;
  }
  EXPECT_EQ(steps, 99);
  EXPECT_EQ(view.value, 2.0);
  queue.StepBack();  // at the start: nothing
  EXPECT_EQ(view.value, 2.0);
  EXPECT_TRUE(queue.CanStepForward());
  queue.StepForward();
  EXPECT_EQ(view.value, 3.0);
}

TEST(ViewHistory, ANewSaveAfterPreviousDropsWhatNextCouldReach) {
  CountingView view;
  CViewUndoQueue queue(view);
  EXPECT_FALSE(queue.CanStepBack());
  EXPECT_FALSE(queue.CanStepForward());
  view.value = 1;
  queue.Push();
  EXPECT_FALSE(queue.CanStepBack());  // one entry: the view as it is
  EXPECT_FALSE(queue.CanStepForward());
  for (double v : {2.0, 3.0}) {
    view.value = v;
    queue.Push();
  }
  queue.StepBack();
  queue.StepBack();
  EXPECT_EQ(view.value, 1.0);
  view.value = 4;
  queue.Push();
  EXPECT_EQ(queue.Size(), 2);
  EXPECT_FALSE(queue.CanStepForward());
  queue.StepBack();
  EXPECT_EQ(view.value, 1.0);
  queue.StepForward();
  EXPECT_EQ(view.value, 4.0);
  // Saving twice gives two equal entries.
  queue.Push();
  EXPECT_EQ(queue.Size(), 3);
  queue.Clear();
  EXPECT_EQ(queue.Current(), -1);
  EXPECT_FALSE(queue.CanStepBack());
}

TEST(ViewHistory, CameraStatesReturnTheSameView) {
  C3DCamera camera;
  GLViewport vp;
  vp.width = 300;
  vp.height = 200;
  camera.LayoutPanels(vp);
  camera.ResetView();
  const PixelRect client{0, 0, 300, 200};
  camera.ZoomToRect(client, client);
  camera.look_at = {0.1, 0.2, 0.3};
  camera.model_size = 0.7;
  camera.RotateByKey(CameraKey::kLeft, true, false);
  camera.ZoomByWheel(240, false, 50, 60, client);
  camera.scroll[0] = 0.25;
  CViewUndoState state;
  CaptureCameraState(camera, state);
  EXPECT_EQ(state.view_kind, 6);
  const Matrix4 projection = camera.ProjectionMatrix(), model_view = camera.ModelViewMatrix();

  camera.ResetView();
  camera.look_at = {};
  camera.model_size = 2;
  ApplyCameraState(state, camera);
  EXPECT_EQ(camera.ProjectionMatrix(), projection);
  EXPECT_EQ(camera.ModelViewMatrix(), model_view);
  EXPECT_DOUBLE_EQ(camera.page[0], camera.zoom_factor);

  // A 2D state leaves the camera as it is.
  CViewUndoState flat;
  flat.view_kind = 2;
  ApplyCameraState(flat, camera);
  EXPECT_EQ(camera.ModelViewMatrix(), model_view);
}

TEST(ViewHistory, DefaultViewIsTheSameWhateverCameBefore) {
  // The solver run's picture: the same projection after any turns and zooms.
  C3DCamera fresh, used;
  GLViewport vp;
  vp.width = 250;
  vp.height = 250;
  fresh.LayoutPanels(vp);
  used.LayoutPanels(vp);
  const PixelRect client{0, 0, 250, 250};
  used.ZoomByWheel(360, false, 10, 20, client);
  used.RotateByKey(CameraKey::kUp, true, false);
  for (C3DCamera* c : {&fresh, &used}) {
    c->ResetView();
    c->SetDefaultView();
  }
  EXPECT_EQ(fresh.ProjectionMatrix(), used.ProjectionMatrix());
  EXPECT_EQ(fresh.ModelViewMatrix(), used.ModelViewMatrix());
  EXPECT_EQ(fresh.zoom_window, 1);
}

TEST(ViewHistory, TwoDStatesReturnTheSameMapping) {
  C2DDrawContext context;
  context.SetClientRect(0, 0, 301, 201);
  context.SetModelRect({0, 0, 1, 0.5});
  context.SetZoom(0.4);
  context.SetCentre(0.3, -0.6);
  context.UpdateMapping(false, false);
  const double scroll[2] = {0.3, -0.6};
  CViewUndoState state;
  CaptureContextState(3, context, scroll, state);
  const double wx = context.ToWorldX(100), wy = context.ToWorldY(50);

  context.SetZoom(1.7);
  context.SetCentre(0, 0);
  double back[2] = {0, 0}, page[2] = {1, 1};
  EXPECT_FALSE(ApplyContextState(state, 2, context, back, page));  // another projection's state
  EXPECT_DOUBLE_EQ(context.Zoom(), 1.7);
  ASSERT_TRUE(ApplyContextState(state, 3, context, back, page));
  EXPECT_NEAR(context.ToWorldX(100), wx, 1e-12);
  EXPECT_NEAR(context.ToWorldY(50), wy, 1e-12);
  EXPECT_DOUBLE_EQ(back[0], 0.3);
  EXPECT_DOUBLE_EQ(page[0], 0.4);
}

}  // namespace
}  // namespace modeller
