// The 3D view while the distance measurement is open: the snap point under the cursor, found by
// GL selection as the objects are (one behind an object is not under it), is the hovered one
// and shows as a blue sphere; a click hands it (or, off the points, the object and the face
// under the cursor) to the measurement.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/views/snap_points_3d.hpp"

namespace modeller::ui {

namespace {

// A sphere of 8 slices and 8 stacks about the origin, as GLU's quadric draws it.
void DrawSphere(double radius) {
  constexpr int kSlices = 8, kStacks = 8;
  const double pi = std::acos(-1.0);
  for (int i = 0; i < kStacks; ++i) {
    const double a0 = pi * i / kStacks, a1 = pi * (i + 1) / kStacks;
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= kSlices; ++j) {
      const double b = 2 * pi * j / kSlices;
      for (double a : {a0, a1}) {
        const double x = std::sin(a) * std::cos(b), y = std::sin(a) * std::sin(b), z = std::cos(a);
        glNormal3d(x, y, z);
        glVertex3d(radius * x, radius * y, radius * z);
      }
    }
    glEnd();
  }
}
}  // namespace

bool C3DView::Measuring() const {
  const CKelviaDoc* doc = Document();
  const std::int32_t tool = app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0;
  return doc != nullptr && doc->IsMeasuring() && tool == 0;
}

const std::vector<SnapPoint>& C3DView::SnapPoints(CKelviaDoc& doc, const CPreprocModelData& data) {
  // The model data built anew, or rebuilt in place (its serial number); the view lets it go
  // after every notification, a change of marks among them.
  const std::uint64_t build = ModelDataBuild(data);
  if (snap_points_build_ != build) {
    snap_points_ = CollectSnapPoints(doc, data);
    snap_points_build_ = build;
  }
  return snap_points_;
}

const std::vector<PictureBounds>& C3DView::SnapPictures(CKelviaDoc& doc, const CPreprocModelData& data, double half) {
  const std::vector<SnapPoint>& points = SnapPoints(doc, data);
  const Matrix4 mvp = MatrixMultiply(camera_.ProjectionMatrix(), camera_.ModelViewMatrix());
  const GLViewRect vp = camera_.Viewport();
  const bool same_viewport = vp.x == snap_pictures_viewport_.x && vp.y == snap_pictures_viewport_.y &&
                             vp.width == snap_pictures_viewport_.width && vp.height == snap_pictures_viewport_.height;
  if (snap_pictures_build_ == snap_points_build_ && snap_pictures_.size() == points.size() &&
      mvp == snap_pictures_camera_ && same_viewport && half == snap_pictures_half_)
    return snap_pictures_;
  snap_pictures_.clear();
  for (const SnapPoint& p : points) snap_pictures_.push_back(CubePictureBounds(mvp, vp, p.point, half));
  snap_pictures_build_ = snap_points_build_, snap_pictures_camera_ = mvp, snap_pictures_viewport_ = vp;
  snap_pictures_half_ = half;
  return snap_pictures_;
}

void C3DView::HoverSnapPoint(const wxPoint& at) {
  std::pair<const CNodeObj*, std::int32_t> hover{nullptr, -1};
  const wxSize size = GetClientSize();
  if (Measuring() && at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y) {
    std::optional<SnapPoint> snap;
    PickPoint(at.x, at.y, nullptr, nullptr, &snap);
    if (snap) hover = {snap->node, snap->index};
  }
  if (hover == measure_hover_) return;
  measure_hover_ = hover;
  Refresh(false);
}

bool C3DView::MeasureClick(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  if (!Measuring()) return false;
  std::optional<SnapPoint> snap;
  int face = -1;
  CNodeObj* node = PickPoint(at.x, at.y, &face, nullptr, &snap);
  if (snap) {
    doc->PickMeasurePoint(snap->node, snap->index, snap->point);
  } else if (node != nullptr && face >= 0) {
    doc->PickMeasureObject(node, face);
  }
  return true;
}

void C3DView::DrawChosenSnapPoint(const CPreprocModelData& data) {
  CKelviaDoc* doc = Document();
  if (!Measuring() || measure_hover_.first == nullptr) return;
  for (const SnapPoint& p : SnapPoints(*doc, data)) {
    if (p.node != measure_hover_.first || p.index != measure_hover_.second) continue;
    // About twice the box picking finds the point by.
    const double d = SnapMarkHalfSize(*doc, camera_.zoom_factor);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glColor3ub(0, 0, 255);
    glPushMatrix();
    glTranslated(p.point.x, p.point.y, p.point.z);
    DrawSphere(2.02 * d);
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    return;
  }
}

}  // namespace modeller::ui
