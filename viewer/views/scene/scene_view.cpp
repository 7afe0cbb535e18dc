#include "views/scene/scene_view.hpp"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <cmath>
#include <cstdio>

#include "common/units/units_table.hpp"
#include "document/command_ids.hpp"
#include "fields/shown_units.hpp"

#include "platform/gui/dib_image.hpp"
#include "platform/gui/gl_offscreen.hpp"
#include "platform/gui/gl_text.hpp"
#include "views/scene/label_dialogs.hpp"

namespace viewer {

CSceneRenderer::~CSceneRenderer() { Free(); }

void CSceneRenderer::Free() {
  if (buffers_[0] != 0 && glDeleteBuffers != nullptr) glDeleteBuffers(kBuffers, buffers_);
  for (unsigned& b : buffers_) b = 0;
  if (palette_texture_ != 0) glDeleteTextures(1, &palette_texture_);
  palette_texture_ = 0;
  palette_vertices_ = 0;
  for (Plane& p : planes_)
    if (p.texture != 0) glDeleteTextures(1, &p.texture);
  planes_.clear();
  triangle_vertices_ = line_vertices_ = block_line_vertices_ = translucent_vertices_ = 0;
}

void CSceneRenderer::Upload(const SceneMesh& mesh) {
  if (buffers_[0] == 0) glGenBuffers(kBuffers, buffers_);
  const auto fill = [](unsigned buffer, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? data : nullptr, GL_STATIC_DRAW);
  };
  fill(buffers_[0], mesh.triangles.data(), mesh.triangles.size() * sizeof(float));
  fill(buffers_[1], mesh.triangle_colours.data(), mesh.triangle_colours.size());
  fill(buffers_[2], mesh.lines.data(), mesh.lines.size() * sizeof(float));
  fill(buffers_[3], mesh.line_colours.data(), mesh.line_colours.size());
  fill(buffers_[4], mesh.translucent.data(), mesh.translucent.size() * sizeof(float));
  fill(buffers_[5], mesh.translucent_colours.data(), mesh.translucent_colours.size());
  fill(buffers_[6], mesh.palette_triangles.data(), mesh.palette_triangles.size() * sizeof(float));
  fill(buffers_[7], mesh.palette_coords.data(), mesh.palette_coords.size() * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  palette_vertices_ = static_cast<int>(std::min(mesh.palette_triangles.size() / 3, mesh.palette_coords.size()));
  if (palette_texture_ == 0) glGenTextures(1, &palette_texture_);
  glBindTexture(GL_TEXTURE_1D, palette_texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Nearest texels only: a blend of two entries would be a colour the legend does not have.
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB8, CPalette::kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, mesh.palette_colours.data());
  glBindTexture(GL_TEXTURE_1D, 0);
  triangle_vertices_ = static_cast<int>(mesh.triangles.size() / 3);
  line_vertices_ = static_cast<int>(mesh.lines.size() / 3);
  block_line_vertices_ = static_cast<int>(std::min(mesh.block_line_floats, mesh.lines.size()) / 3);
  translucent_vertices_ = static_cast<int>(mesh.translucent.size() / 3);
  for (Plane& p : planes_)
    if (p.texture != 0) glDeleteTextures(1, &p.texture);
  planes_.clear();
  GLint max_texture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
  for (const SceneTexturedPlane& sp : mesh.planes) {
    if (sp.width < 1 || sp.height < 1 || sp.width > max_texture || sp.height > max_texture ||
        sp.rgba.size() != 4 * static_cast<std::size_t>(sp.width) * static_cast<std::size_t>(sp.height))
      continue;
    Plane p;
    p.corners = sp.corners;
    p.opaque = sp.opaque;
    // The corners are the outer texels' centres.
    p.s0 = 0.5 / sp.width, p.s1 = 1 - 0.5 / sp.width, p.t0 = 0.5 / sp.height, p.t1 = 1 - 0.5 / sp.height;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sp.width, sp.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, sp.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    planes_.push_back(p);
  }
  clip_on_ = mesh.clip_on;
  clip_plane_ = mesh.clip_plane;
}

void CSceneRenderer::DrawArrays(unsigned mode, unsigned positions, unsigned colours, int channels, int first,
                                int count) const {
  if (count <= 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, positions);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, colours);
  glColorPointer(channels, GL_UNSIGNED_BYTE, 0, nullptr);
  glDrawArrays(mode, first, count);
}

void CSceneRenderer::DrawPaletteFaces() const {
  if (palette_vertices_ <= 0 || palette_texture_ == 0) return;
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_1D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBindTexture(GL_TEXTURE_1D, palette_texture_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[6]);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[7]);
  glTexCoordPointer(1, GL_FLOAT, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, palette_vertices_);
  glBindTexture(GL_TEXTURE_1D, 0);
  glDisable(GL_TEXTURE_1D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
}

void CSceneRenderer::DrawPlanes(bool opaque) const {
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // Texels outside every block are clear and leave what is behind.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  for (const Plane& p : planes_) {
    if (p.opaque != opaque) continue;
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glBegin(GL_QUADS);
    const double st[4][2] = {{p.s0, p.t0}, {p.s1, p.t0}, {p.s1, p.t1}, {p.s0, p.t1}};
    for (int c = 0; c < 4; ++c) {
      glTexCoord2d(st[c][0], st[c][1]);
      glVertex3d(p.corners[c].x, p.corners[c].y, p.corners[c].z);
    }
    glEnd();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
}

void CSceneRenderer::DrawTriad(const CSceneCamera& camera, int x, int y, int width, int height) const {
  const int size = std::max(24, std::min(width, height) / 6);
  if (size > width || size > height) return;
  glViewport(x, y, size, size);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  const auto& r = camera.rotation();
  const double m[16] = {r[0], r[3], r[6], 0, r[1], r[4], r[7], 0, r[2], r[5], r[8], 0, 0, 0, 0, 1};
  glLoadMatrixd(m);
  glLineWidth(2.0f);
  glBegin(GL_LINES);
  const double axes[3][3] = {{0.8, 0, 0}, {0, 0.8, 0}, {0, 0, 0.8}};
  const unsigned char colours[3][3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
  for (int a = 0; a < 3; ++a) {
    glColor3ubv(colours[a]);
    glVertex3d(0, 0, 0);
    glVertex3dv(axes[a]);
  }
  glEnd();
  glLineWidth(1.0f);
  glEnable(GL_DEPTH_TEST);
}

void CSceneRenderer::Draw(const CSceneCamera& camera, int x, int y, int width, int height, const PaletteColour& bg) {
  glViewport(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(camera.Projection(width, height).data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(camera.ModelView().data());
  // Given under the model-view matrix: the plane is in model coordinates.
  if (clip_on_) glClipPlane(GL_CLIP_PLANE0, clip_plane_.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (clip_on_) glEnable(GL_CLIP_PLANE0);
  // Faces pushed back a little so that outlines on them stay visible.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  DrawArrays(GL_TRIANGLES, buffers_[0], buffers_[1], 3, 0, triangle_vertices_);
  DrawPaletteFaces();
  glDisable(GL_POLYGON_OFFSET_FILL);
  DrawArrays(GL_LINES, buffers_[2], buffers_[3], 3, block_line_vertices_, line_vertices_ - block_line_vertices_);
  if (!particles.empty() && particle_colours.size() == particles.size()) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPointSize(particle_size);
    glVertexPointer(3, GL_FLOAT, 0, particles.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, particle_colours.data());
    glDrawArrays(GL_POINTS, 0, static_cast<int>(particles.size() / 3));
    glPointSize(1);
  }
  glDisable(GL_CLIP_PLANE0);
  // The blocks' outlines and the sections stay whole: the clipping section lies on its own plane.
  DrawArrays(GL_LINES, buffers_[2], buffers_[3], 3, 0, block_line_vertices_);
  glDisableClientState(GL_COLOR_ARRAY);
  DrawPlanes(true);
  // Translucent parts last, blended over what is drawn, without hiding one another.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawPlanes(false);
  glEnableClientState(GL_COLOR_ARRAY);
  if (clip_on_) glEnable(GL_CLIP_PLANE0);
  DrawArrays(GL_TRIANGLES, buffers_[4], buffers_[5], 4, 0, translucent_vertices_);
  glDisable(GL_CLIP_PLANE0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (show_triad) DrawTriad(camera, x, y, width, height);
  glDisable(GL_SCISSOR_TEST);
}

CPlot3DViewScene::CPlot3DViewScene(wxWindow* parent, wxWindowID id, const wxSize& size) : GlCanvas(parent, id, size) {
  // Tab and the arrows come to the view rather than moving the focus.
  SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
  Bind(wxEVT_PAINT, &CPlot3DViewScene::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_MOTION, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &CPlot3DViewScene::OnKey, this);
  Bind(wxEVT_LEAVE_WINDOW, &CPlot3DViewScene::OnLeave, this);
  on_edit_label = [this](CObjManLabel& label) {
    if (EditLabelProperties(label, this, [this] { Refresh(true); })) Refresh(false);
  };
}

CPlot3DViewScene::~CPlot3DViewScene() {
  if (MakeCurrent()) renderer_.Free();
}

void CPlot3DViewScene::SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings) {
  const Point3 old_min = mesh_.box_min, old_max = mesh_.box_max;
  BuildSceneMesh(main, items, settings, mesh_);
  main_ = &main;
  if (!(old_min == mesh_.box_min) || !(old_max == mesh_.box_max)) camera_.SetBox(mesh_.box_min, mesh_.box_max);
  BuildFog();
  dirty_ = true;
  Refresh(false);
}

void CPlot3DViewScene::SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings,
                                const SceneOverlays& overlays) {
  SetScene(main, items, settings);
  AddSceneOverlays(overlays, mesh_);
}

void CPlot3DViewScene::SetFog(bool on, const CScalarField* field, const CPalette& palette, double min, double max,
                              int opacity) {
  fog_ = on && field != nullptr;
  fog_field_ = field, fog_palette_ = &palette, fog_min_ = min, fog_max_ = max;
  fog_opacity_ = std::clamp(opacity, 0, 20);
  RemoveFog(mesh_);
  BuildFog();
  dirty_ = true;
  Refresh(false);
}

void CPlot3DViewScene::SetFogOpacity(int opacity) {
  opacity = std::clamp(opacity, 0, 20);
  if (opacity == fog_opacity_) return;
  fog_opacity_ = opacity;
  if (!fog_) return;
  RemoveFog(mesh_);
  BuildFog();
  dirty_ = true;
  Refresh(false);
}

void CPlot3DViewScene::BuildFog() {
  if (!fog_ || main_ == nullptr || fog_field_ == nullptr) return;
  // Slices across the axis nearest the line of sight look the least thin.
  const auto& r = camera_.rotation();
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(r[static_cast<std::size_t>(6 + k)]) > std::fabs(r[static_cast<std::size_t>(6 + axis)])) axis = k;
  const auto alpha = static_cast<std::uint8_t>(std::lround(64.0 * fog_opacity_ / 20));
  AddFog(*main_, *fog_field_, *fog_palette_, fog_min_, fog_max_, axis, 32, 64, alpha, mesh_);
  dirty_ = true;
}

int CPlot3DViewScene::PickMarker(int x, int y) const {
  const wxSize size = GetClientSize();
  return PickSceneMarker(mesh_, camera_, x, y, size.x, size.y);
}

bool CPlot3DViewScene::EnsureUploaded() {
  if (!MakeCurrent()) return false;
  if (dirty_) renderer_.Upload(mesh_), dirty_ = false;
  return true;
}

int CPlot3DViewScene::Pick(int x, int y) const {
  const wxSize size = GetClientSize();
  return PickSceneItem(mesh_, camera_, x, y, size.x, size.y);
}

bool CPlot3DViewScene::RenderImage(int width, int height, wxImage& out) {
  if (width < 1 || height < 1 || !EnsureUploaded()) return false;
  gui::TDIBMem dib;
  const bool ok = gui::RenderOffscreen(
      width, height,
      [&] {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const int m = width / 50;
        if (width - 2 * m > 0 && height - 2 * m > 0) {
          renderer_.Draw(camera_, m, m, width - 2 * m, height - 2 * m, background_);
          DrawLabels(m, m, width - 2 * m, height - 2 * m);
        }
      },
      dib);
  if (!ok) return false;
  out.Create(width, height, false);
  // A row at a time, not through the checked pixel accessor (a call a pixel in the unoptimised
  // build, for every picture and movie frame of the view). The rendered DIB has 24 bits, its
  // rows bottom-up and blue first.
  unsigned char* rgb = out.GetData();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x, row += 3, rgb += 3) rgb[0] = row[2], rgb[1] = row[1], rgb[2] = row[0];
  }
  return true;
}

bool CPlot3DViewScene::RenderToImage(const std::filesystem::path& path, int width, int height, gui::Prompt& prompt) {
  wxImage image;
  gui::TDIBMem dib;
  bool ok = RenderImage(width, height, image) && dib.Create(width, height, 24, 0);
  for (int y = 0; ok && y < height; ++y) {
    std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(height - 1 - y);
    const unsigned char* src = image.GetData() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) row[3 * x] = src[3 * x + 2], row[3 * x + 1] = src[3 * x + 1], row[3 * x + 2] = src[3 * x];
  }
  if (!ok || !gui::SaveImageFile(path, dib)) {
    prompt.Message({"", "Unable to save image file", gui::Buttons::ok, gui::Icon::error, this});
    return false;
  }
  return true;
}

void CPlot3DViewScene::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!EnsureUploaded()) return;
  const wxSize size = GetClientSize();
  renderer_.Draw(camera_, 0, 0, size.x, size.y, background_);
  DrawLabels(0, 0, size.x, size.y);
  SwapBuffers();
}

namespace {

wxFont MakeLabelFont(const CObjManLabel& label) {
  const int h = std::clamp(std::abs(label.font.height), 4, 400);
  wxFont font(wxFontInfo(wxSize(0, h)).FaceName(wxString::FromUTF8(label.font.face)));
  return font.IsOk() ? font : wxFont(wxFontInfo(wxSize(0, h)));
}

wxString LabelText(const CObjManLabel& label) {
  // Lines end at a carriage return and the character after it.
  std::string text;
  for (std::size_t i = 0; i < label.text.size(); ++i) {
    if (label.text[i] == '\r') {
      text += '\n';
      ++i;
    } else {
      text += label.text[i];
    }
  }
  return wxString::FromUTF8(text);
}

}  // namespace

LabelBox CPlot3DViewScene::MeasureLabel(const CObjManLabel& label, int width, int height) const {
  if (label.kind != 0) return MeasureLabelBox(label, width, height);
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(MakeLabelFont(label));
  const wxSize size = dc.GetMultiLineTextExtent(LabelText(label));
  return MeasureLabelBox(label, width, height, size.x, size.y);
}

void CPlot3DViewScene::DrawLabels(int x, int y, int width, int height) const {
  if (labels_.empty() || width < 1 || height < 1) return;
  glViewport(x, y, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  for (const CObjManLabel* label : labels_) {
    const LabelBox box = MeasureLabel(*label, width, height);
    const std::uint32_t c = label->colour;
    const unsigned char rgb[3] = {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                                  static_cast<unsigned char>((c >> 16) & 0xFF)};
    // Client rows run down, GL's up.
    const auto frame = [&](const LabelBox& b) {
      glBegin(GL_LINE_LOOP);
      glVertex2d(b.left + 0.5, height - b.top - 0.5);
      glVertex2d(b.right - 0.5, height - b.top - 0.5);
      glVertex2d(b.right - 0.5, height - b.bottom + 0.5);
      glVertex2d(b.left + 0.5, height - b.bottom + 0.5);
      glEnd();
    };
    glColor3ubv(rgb);
    if (label == selected_label_) frame(box);
    if (label->kind != 0) {
      glLineWidth(static_cast<float>(std::clamp(label->line_width, 1, 20)));
      if (label->kind == 1) {
        glBegin(GL_LINES);
        glVertex2d(label->x1 * width, (1 - label->y1) * height);
        glVertex2d(label->x2 * width, (1 - label->y2) * height);
        glEnd();
      } else {
        glBegin(GL_LINE_LOOP);
        for (int a = 0; a < 360; a += 10) {
          const double r = a * M_PI / 180;
          glVertex2d(box.left + (box.right - box.left) / 2.0 * (std::sin(r) + 1),
                     (height - box.bottom) + (box.bottom - box.top) / 2.0 * (std::cos(r) + 1));
        }
        glEnd();
      }
      glLineWidth(1.0f);
      if (label == selected_label_)
        for (int which = 0; which < 2; ++which) frame(LabelHandleBox(*label, box, which, width, height));
      continue;
    }
    // Text: drawn white on black by the device context, its brightness the texture's alpha.
    const int tw = box.right - box.left, th = box.bottom - box.top;
    if (tw < 1 || th < 1 || tw > 4096 || th > 4096) continue;
    gui::DrawTextPicture(gui::RenderTextPicture(LabelText(*label), MakeLabelFont(*label), tw, th, rgb), box.left,
                         height - box.bottom, box.right, height - box.top);
  }
  glEnable(GL_DEPTH_TEST);
}

int CPlot3DViewScene::ZoomToObject(const CObjManNode* node) {
  Point3 lo, hi;
  const CSceneViewState before = camera_.CaptureViewState();
  if (doc_ == nullptr || !SceneNodeBox(node, *doc_, lo, hi) || !camera_.ZoomToBox(lo, hi)) return 0;
  Refresh(false);
  ViewChanged(before);
  return 1;
}

bool CPlot3DViewScene::HandleCommand(int id) {
  if (id < command::kViewDirectionFirst || id > command::kViewDirectionLast) return false;
  ShowDirection(id - command::kViewDirectionFirst);
  return true;
}

void CPlot3DViewScene::UpdateStatus(const std::string& surface_variable) {
  const CSVarDescriptor* v = doc_ != nullptr ? SceneCurrentVariable(*doc_, surface_variable) : nullptr;
  status_variable_ = v;
  pane0_.clear();
  if (!on_status) return;
  if (v != nullptr) {
    on_status(1, v->name());
  } else {
    on_status(0, "");
  }
}

std::string CPlot3DViewScene::PointerValueText(int x, int y) const {
  const CSVarDescriptor* v = status_variable_;
  if (v == nullptr || doc_ == nullptr || doc_->fields == nullptr || doc_->main_grid == nullptr) return {};
  const CScalarField* field = doc_->fields->FindField(v);
  const wxSize size = GetClientSize();
  Point3 at;
  double value = 0;
  if (field == nullptr || !PickScenePoint(mesh_, camera_, x + 0.5, y + 0.5, size.x, size.y, at) ||
      !field->ValueAt(*doc_->main_grid, at, value))
    return {};
  std::string unit = ShownUnitName(doc_->units, *v);
  if (!unit.empty()) unit = " " + unit;
  value = ShownValue(doc_->units, *v, value);
  char number[32];
  std::snprintf(number, sizeof number, "%g", value);
  return (v->caption().empty() ? v->name() : v->caption()) + ": " + number + unit;
}

void CPlot3DViewScene::ShowPointerValue(const std::string& text) {
  if (text == pane0_) return;
  pane0_ = text;
  if (on_pane_text) on_pane_text(0, text);
}

void CPlot3DViewScene::OnLeave(wxMouseEvent& event) {
  ShowPointerValue({});
  event.Skip();
}

void CPlot3DViewScene::OnMouse(wxMouseEvent& event) {
  const wxSize size = GetClientSize();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    // A label under the press (the last drawn on top) is dragged instead of the scene.
    const wxPoint p = event.GetPosition();
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it)
      if (label_drag_.Begin(**it, MeasureLabel(**it, size.x, size.y), p.x, p.y, size.x, size.y)) break;
    if (label_drag_.label() != nullptr) {
      event.Skip();
      return;
    }
  }
  if (label_drag_.label() != nullptr) {
    if (type == wxEVT_MOTION) {
      label_drag_.DragTo(event.GetPosition().x, event.GetPosition().y);
      Refresh(false);
    } else if (type == wxEVT_LEFT_UP) {
      label_drag_.DragTo(event.GetPosition().x, event.GetPosition().y);
      CObjManLabel* moved = label_drag_.label();
      label_drag_.End();
      Refresh(false);
      if (on_label_moved) on_label_moved(moved);
    }
    event.Skip();
    return;
  }
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) dragged_ = false, drag_before_ = camera_.CaptureViewState();
  if (type == wxEVT_RIGHT_UP) {
    if (dragged_) ViewChanged(drag_before_);
    event.Skip();
    return;
  }
  if (type == wxEVT_LEFT_UP) {
    if (dragged_) ViewChanged(drag_before_);
    if (!dragged_) {
      const wxPoint p = event.GetPosition();
      if (on_item_picked) on_item_picked(Pick(p.x, p.y));
      Point3 vertex;
      if (measure_picking && on_vertex_picked && PickSceneVertex(mesh_, camera_, p.x, p.y, size.x, size.y, vertex))
        on_vertex_picked(vertex);
    }
    event.Skip();
    return;
  }
  if (type == wxEVT_LEFT_DCLICK) {
    // While a label is the current node a double click edits it.
    if (auto* label = doc_ != nullptr ? dynamic_cast<CObjManLabel*>(doc_->current_node) : nullptr) {
      if (on_edit_label) on_edit_label(*label);
      return;
    }
    const int m = PickMarker(event.GetPosition().x, event.GetPosition().y);
    if (m >= 0 && on_marker_double_click) on_marker_double_click(mesh_.markers[static_cast<std::size_t>(m)]);
    return;
  }
  if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
    int delta = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
    if (reverse_wheel_) delta = -delta;
    if (delta != 0) {
      const CSceneViewState before = camera_.CaptureViewState();
      camera_.Zoom(std::pow(1.25, delta));
      Refresh(false);
      ViewChanged(before);
    }
    return;
  }
  if (event.GetEventType() == wxEVT_MOTION) {
    if (!event.LeftIsDown() && !event.RightIsDown() && status_variable_ != nullptr)
      ShowPointerValue(PointerValueText(event.GetPosition().x, event.GetPosition().y));
    const wxPoint d = event.GetPosition() - last_;
    if (event.LeftIsDown() && (d.x != 0 || d.y != 0)) {
      // A drag across the smaller side turns the model half a turn about the axis across the drag.
      const double angle = M_PI * std::hypot(d.x, d.y) / std::max(1, std::min(size.x, size.y));
      camera_.Rotate({static_cast<double>(d.y), static_cast<double>(d.x), 0}, angle);
      dragged_ = true;
      Refresh(false);
    } else if (event.RightIsDown() && (d.x != 0 || d.y != 0)) {
      camera_.PanPixels(d.x, d.y, size.x, size.y);
      dragged_ = true;
      Refresh(false);
    }
  }
  last_ = event.GetPosition();
  event.Skip();
}

void CPlot3DViewScene::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_HOME) return ResetView();
  SceneKey key;
  switch (event.GetKeyCode()) {
    case WXK_TAB: key = event.ShiftDown() ? SceneKey::kPrevious : SceneKey::kNext; break;
    case WXK_PAGEUP: key = SceneKey::kParent; break;
    case WXK_PAGEDOWN: key = SceneKey::kFirstChild; break;
    case WXK_ESCAPE: key = SceneKey::kClear; break;
    case WXK_INSERT: key = SceneKey::kInsert; break;
    case WXK_DELETE: key = SceneKey::kDelete; break;
    default: event.Skip(); return;
  }
  if (doc_ == nullptr) {
    event.Skip();
    return;
  }
  if (ApplySceneKey(*doc_, key) && on_document_changed) on_document_changed();
}

void CPlot3DViewScene::ResetView() {
  const CSceneViewState before = camera_.CaptureViewState();
  camera_.Reset();
  Refresh(false);
  ViewChanged(before);
}

}  // namespace viewer
