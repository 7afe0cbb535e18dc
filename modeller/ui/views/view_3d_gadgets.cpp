// The 3D view's gadgets: the triad that shows the model's axes as the view turns them, and the
// gravity arrow of the global settings, each in its corner panel over the model; a double
// click on the arrow opens the Global Conditions on their first page.
#include <GL/glew.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/ui/look/app_fonts.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

namespace {

constexpr int kTriadPanel = 1, kGravityPanel = 2;
using cmd::kGlobalConditions;
using cmd::kObjectProperties;
constexpr int kLabelFont = 4;

// The panel's pixels, with a depth of their own: a gadget is never hidden by the model.
void EnterPanel(const GLViewRect& r, const Matrix4& projection, const Matrix4& orientation) {
  const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  const auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glClear(GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(orientation.data());
}

}  // namespace

void C3DView::DrawGadgets() {
  glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT | GL_CURRENT_BIT);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // Light 0 from the viewer (eye space).
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat from_viewer[4] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, from_viewer);
  EnterPanel(camera_.Panel(kTriadPanel).Rect(), camera_.GadgetProjection(kTriadPanel), camera_.orientation);
  triad_.label_font = gravity_arrow_.label_font = AppFont(kLabelFont);
  triad_.Draw();
  const CKelviaDoc* doc = Document();
  const CGlobalSettings* settings = doc != nullptr ? doc->GetGlobalSettings() : nullptr;
  if (settings != nullptr) {
    const double* g = settings->fGVector;
    if (g[0] != 0 || g[1] != 0 || g[2] != 0) {
      EnterPanel(camera_.Panel(kGravityPanel).Rect(), camera_.GadgetProjection(kGravityPanel), camera_.orientation);
      gravity_arrow_.SetDirection(g[0], g[1], g[2]);
      gravity_arrow_.arrow_colour = ViewColour(1);
      gravity_arrow_.cube_colour = ViewColour(11);
      gravity_arrow_.letter_colour = ViewColour(2);
      gravity_arrow_.Draw();
    }
  }
  glPopAttrib();
}

bool C3DView::OnGravityArrow(const wxPoint& at) const {
  const GLViewRect r = camera_.Panel(kGravityPanel).Rect();
  const double y = GetClientSize().y - 1 - at.y;  // GL's rows run upwards
  return at.x >= r.x && at.x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

void C3DView::OnDoubleClick(const wxMouseEvent& e) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || MouseTool() != 0) return;
  const wxPoint at = e.GetPosition();
  LayOutCamera(ModelData());
  // The arrow wins over an object behind it.
  if (OnGravityArrow(at)) {
    app_.Context().globalConditionsPage = 0;
    if (post_command_) post_command_(kGlobalConditions);
    return;
  }
  // The sun marker opens them on the heat page.
  if (OnSunMarker(at)) {
    app_.Context().globalConditionsPage = 3;
    if (post_command_) post_command_(kGlobalConditions);
    return;
  }
  CNodeObj* node = PickAt(at.x, at.y);
  if (node == nullptr) return;
  if (e.ControlDown()) {
    CNodeObj* whole = doc->GetSelectableObject(node);
    doc->SetObjectHidden(whole != nullptr ? whole : node, !node->HasFlags(node_flags::kHidden));
  } else {
    doc->SetCurrentNode(node, true, true);
    if (post_command_) post_command_(kObjectProperties);
  }
  Refresh(false);
}

}  // namespace modeller::ui
