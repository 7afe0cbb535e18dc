#include "views/scene/scene_view.hpp"

#include <wx/dcclient.h>

#include <cmath>

#include "platform/gui/dib_image.hpp"

namespace viewer {

CSceneRenderer::~CSceneRenderer() { Free(); }

void CSceneRenderer::Free() {
  if (buffers_[0] != 0 && glDeleteBuffers != nullptr) glDeleteBuffers(4, buffers_);
  for (unsigned& b : buffers_) b = 0;
  triangle_vertices_ = line_vertices_ = 0;
}

void CSceneRenderer::Upload(const SceneMesh& mesh) {
  if (buffers_[0] == 0) glGenBuffers(4, buffers_);
  const auto fill = [](unsigned buffer, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? data : nullptr, GL_STATIC_DRAW);
  };
  fill(buffers_[0], mesh.triangles.data(), mesh.triangles.size() * sizeof(float));
  fill(buffers_[1], mesh.triangle_colours.data(), mesh.triangle_colours.size());
  fill(buffers_[2], mesh.lines.data(), mesh.lines.size() * sizeof(float));
  fill(buffers_[3], mesh.line_colours.data(), mesh.line_colours.size());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  triangle_vertices_ = static_cast<int>(mesh.triangles.size() / 3);
  line_vertices_ = static_cast<int>(mesh.lines.size() / 3);
}

void CSceneRenderer::Draw(const CSceneCamera& camera, int x, int y, int width, int height, const PaletteColour& bg) {
  glViewport(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(camera.Projection(width, height).data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(camera.ModelView().data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (triangle_vertices_ > 0) {
    // Faces pushed back a little so that outlines on them stay visible.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, triangle_vertices_);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (line_vertices_ > 0) {
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[3]);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, nullptr);
    glDrawArrays(GL_LINES, 0, line_vertices_);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}

CPlot3DViewScene::CPlot3DViewScene(wxWindow* parent, wxWindowID id, const wxSize& size) : GlCanvas(parent, id, size) {
  Bind(wxEVT_PAINT, &CPlot3DViewScene::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_MOTION, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CPlot3DViewScene::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &CPlot3DViewScene::OnKey, this);
}

CPlot3DViewScene::~CPlot3DViewScene() {
  if (MakeCurrent()) renderer_.Free();
}

void CPlot3DViewScene::SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings) {
  const Point3 old_min = mesh_.box_min, old_max = mesh_.box_max;
  BuildSceneMesh(main, items, settings, mesh_);
  if (!(old_min == mesh_.box_min) || !(old_max == mesh_.box_max)) camera_.SetBox(mesh_.box_min, mesh_.box_max);
  dirty_ = true;
  Refresh(false);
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
  if (width < 1 || height < 1 || width > 100000 || height > 100000) return false;
  if (width > gui::TDIBMem::kMaxSide || height > gui::TDIBMem::kMaxSide ||
      gui::TDIBMem::Stride(width, 24) * static_cast<std::uint64_t>(height) > gui::TDIBMem::kMaxBitsBytes)
    return false;
  if (!EnsureUploaded()) return false;
  GLint max_render = 0, dims[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_render);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  if (width > max_render || height > max_render || width > dims[0] || height > dims[1]) return false;
  GLuint fbo = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
  if (ok) {
    glViewport(0, 0, width, height);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int m = width / 50;
    if (width - 2 * m > 0 && height - 2 * m > 0) renderer_.Draw(camera_, m, m, width - 2 * m, height - 2 * m, background_);
    glFinish();
    out.Create(width, height, false);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    ok = glGetError() == GL_NO_ERROR;
    // GL's rows run bottom-up.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height && ok; ++y)
      std::copy_n(rows.data() + stride * static_cast<std::size_t>(height - 1 - y), stride, out.GetData() + stride * y);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &fbo);
  return ok;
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
  SwapBuffers();
}

void CPlot3DViewScene::OnMouse(wxMouseEvent& event) {
  const wxSize size = GetClientSize();
  if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
    if (delta != 0) camera_.Zoom(std::pow(1.25, delta)), Refresh(false);
    return;
  }
  if (event.GetEventType() == wxEVT_MOTION) {
    const wxPoint d = event.GetPosition() - last_;
    if (event.LeftIsDown() && (d.x != 0 || d.y != 0)) {
      // A drag across the smaller side turns the model half a turn about the axis across the drag.
      const double angle = M_PI * std::hypot(d.x, d.y) / std::max(1, std::min(size.x, size.y));
      camera_.Rotate({static_cast<double>(d.y), static_cast<double>(d.x), 0}, angle);
      Refresh(false);
    } else if (event.RightIsDown()) {
      camera_.PanPixels(d.x, d.y, size.x, size.y);
      Refresh(false);
    }
  }
  last_ = event.GetPosition();
  event.Skip();
}

void CPlot3DViewScene::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_HOME) {
    camera_.Reset();
    Refresh(false);
    return;
  }
  event.Skip();
}

}  // namespace viewer
