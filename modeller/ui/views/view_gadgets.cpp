#include "modeller/ui/views/view_gadgets.hpp"

#include <cmath>
#include <numbers>

namespace modeller::ui {

namespace {

// The six faces of a box, counter-clockwise seen from outside.
void DrawSolidBox(double a, double b) {
  static constexpr int kCorners[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  glBegin(GL_QUADS);
  for (int face = 0; face < 6; ++face) {
    double n[3] = {0, 0, 0};
    n[face / 2] = face % 2 == 0 ? -1 : 1;
    glNormal3dv(n);
    for (int k : kCorners[face]) glVertex3d((k & 1) ? b : a, (k & 2) ? b : a, (k & 4) ? b : a);
  }
  glEnd();
}

// A point of the current model-view frame in eye space.
void ToEye(const double p[3], double eye[3]) {
  double m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 3; ++i) eye[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
}

}  // namespace

void GadgetLetter::Draw(const wxFont& font, std::uint32_t colour, const double eye[3]) {
  if (!font.IsOk()) return;
  if (picture_.rgba.empty() || font != font_ || colour != colour_) {
    const wxSize extent = gui::TextExtent(text_, font);
    const unsigned char rgb[3] = {static_cast<unsigned char>(colour & 0xFF),
                                  static_cast<unsigned char>((colour >> 8) & 0xFF),
                                  static_cast<unsigned char>((colour >> 16) & 0xFF)};
    picture_ = gui::RenderTextPicture(text_, font, extent.x, extent.y, rgb);
    font_ = font;
    colour_ = colour;
  }
  if (picture_.rgba.empty()) return;
  const double h = 0.25, w = h * picture_.width / picture_.height;
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gui::DrawTextPicture(picture_, eye[0] - w, eye[1] - h, eye[0] + w, eye[1] + h, eye[2]);
  glPopMatrix();
  glPopAttrib();
}

bool GlListBlock::Allocate(GLsizei n) {
  Release();
  first = glGenLists(n);
  count = first != 0 ? n : 0;
  return first != 0;
}

void GlListBlock::Release() {
  if (first != 0) glDeleteLists(first, count);
  first = 0;
  count = 0;
}

void GLDrawAxisCylinder(const double lo[3], const double hi[3], int axis, int kind) {
  const int j = (axis + 1) % 3, k = (axis + 2) % 3;
  double a[3], b[3];
  for (int i = 0; i < 3; ++i) a[i] = b[i] = (lo[i] + hi[i]) / 2;
  a[axis] = lo[axis];
  b[axis] = hi[axis];
  const double rj = (hi[j] - lo[j]) / 2, rk = (hi[k] - lo[k]) / 2;
  double base[20][3], far_ring[20][3], normal[20][3];
  for (int i = 0; i < 20; ++i) {
    const double angle = i * 18 * std::numbers::pi / 180, c = std::cos(angle), s = std::sin(angle);
    for (int d = 0; d < 3; ++d) base[i][d] = a[d], far_ring[i][d] = b[d], normal[i][d] = 0;
    base[i][j] += c * rj, base[i][k] += s * rk;
    if (kind == 0) far_ring[i][j] += c * rj, far_ring[i][k] += s * rk;
    normal[i][j] = c, normal[i][k] = s;
  }
  double up[3] = {0, 0, 0};
  if (kind == 0) {
    up[axis] = 1;
    glBegin(GL_TRIANGLE_FAN);
    glNormal3dv(up);
    glVertex3dv(b);
    for (int i = 0; i <= 20; ++i) glVertex3dv(far_ring[i % 20]);
    glEnd();
  }
  up[axis] = -1;
  glBegin(GL_TRIANGLE_FAN);
  glNormal3dv(up);
  glVertex3dv(a);
  glVertex3dv(base[0]);
  for (int i = 19; i >= 0; --i) glVertex3dv(base[i]);
  glEnd();
  glBegin(GL_TRIANGLE_STRIP);
  for (int i = 0; i <= 20; ++i) {
    glNormal3dv(normal[i % 20]);
    glVertex3dv(far_ring[i % 20]);
    glVertex3dv(base[i % 20]);
  }
  glEnd();
}

void TGLAxesTriadSW::CreateResources() {
  if (lists_.first == 0 && !lists_.Allocate(1)) return;
  glNewList(lists_.first, GL_COMPILE);
  for (int axis = 0; axis < 3; ++axis) {
    GlColour(colours[axis]);
    double lo[3] = {-0.099, -0.099, -0.099}, hi[3] = {0.099, 0.099, 0.099};
    lo[axis] = 0, hi[axis] = 0.7425;
    GLDrawAxisCylinder(lo, hi, axis, 0);
    for (int d = 0; d < 3; ++d)
      if (d != axis) lo[d] = -0.198, hi[d] = 0.198;
    lo[axis] = 0.7425, hi[axis] = 0.99;
    GLDrawAxisCylinder(lo, hi, axis, 1);
  }
  glEndList();
}

void TGLAxesTriadSW::Draw() {
  if (lists_.first == 0) CreateResources();
  if (lists_.first == 0) return;
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
  const GLfloat diffuse[4] = {0.3f, 0.3f, 0.3f, 1}, specular[4] = {0.6f, 0.6f, 0.6f, 0};
  const GLfloat position[4] = {0.495f, 0.495f, 0.495f, 0}, material[4] = {0.25f, 0.25f, 0.25f, 0};
  glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT4, GL_SPECULAR, specular);
  glLightfv(GL_LIGHT4, GL_POSITION, position);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT4);
  glCallList(lists_.first);
  glPopAttrib();
  // Past the arrows' tips, facing the viewer.
  static constexpr double kAt[3][3] = {{1.188, 0, 0}, {0, 1.188, 0}, {-0.2, -0.2, 1.188}};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    double eye[3];
    ToEye(kAt[axis], eye);
    letters_[axis].Draw(label_font, colours[axis], eye);
  }
}

void TGLDirVector::CreateResources() {
  if (lists_.first == 0 && !lists_.Allocate(2)) return;
  glNewList(lists_.first, GL_COMPILE);
  DrawSolidBox(-0.1, 0.1);
  glEndList();
  glNewList(lists_.first + 1, GL_COMPILE);
  glPushAttrib(GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glBegin(GL_LINES);  // the cross at the foot
  glVertex3d(-0.25, -0.25, 0), glVertex3d(0.25, 0.25, 0);
  glVertex3d(-0.25, 0.25, 0), glVertex3d(0.25, -0.25, 0);
  glEnd();
  glLineWidth(1.5f);
  glBegin(GL_LINES);
  glVertex3d(0, 0, 0), glVertex3d(0, 0, 1);
  glEnd();
  // Two crossed fins, each with both windings.
  glBegin(GL_TRIANGLES);
  glVertex3d(0, 0, 1), glVertex3d(0.1, 0, 0.8), glVertex3d(-0.1, 0, 0.8);
  glVertex3d(0, 0, 1), glVertex3d(-0.1, 0, 0.8), glVertex3d(0.1, 0, 0.8);
  glVertex3d(0, 0, 1), glVertex3d(0, -0.1, 0.8), glVertex3d(0, 0.1, 0.8);
  glVertex3d(0, 0, 1), glVertex3d(0, 0.1, 0.8), glVertex3d(0, -0.1, 0.8);
  glEnd();
  glPopAttrib();
  glEndList();
}

void TGLDirVector::Draw() {
  if (lists_.first == 0) CreateResources();
  if (lists_.first == 0) return;
  glPushMatrix();
  glRotated(turn_.angle, turn_.axis.x, turn_.axis.y, turn_.axis.z);
  GlColour(cube_colour);
  glCallList(lists_.first);
  GlColour(arrow_colour);
  glCallList(lists_.first + 1);
  glPopMatrix();
  // Beside the arrow's tip.
  const double tip[3] = {turn_.direction.x, turn_.direction.y, turn_.direction.z};
  double eye[3];
  ToEye(tip, eye);
  eye[0] += 0.25, eye[1] += 0.25;
  letter_.Draw(label_font, letter_colour, eye);
}

}  // namespace modeller::ui
