#include "platform/gui/gl_canvas.hpp"

namespace gui {

const wxGLAttributes& CanvasAttributes() {
  static wxGLAttributes attributes = [] {
    wxGLAttributes a;
    a.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return a;
  }();
  return attributes;
}

GlCanvas::GlCanvas(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxGLCanvas(parent, CanvasAttributes(), id, wxDefaultPosition, size) {
  wxGLContextAttrs attrs;
  attrs.PlatformDefaults().EndList();
  context_ = std::make_unique<wxGLContext>(this, nullptr, &attrs);
  if (!context_->IsOK()) context_.reset();
}

GlCanvas::~GlCanvas() = default;

bool GlCanvas::MakeCurrent() {
  if (!context_ || !IsShownOnScreen()) return false;
  if (!SetCurrent(*context_)) return false;
  static bool loaded = false;
  if (!loaded) {
    glewExperimental = GL_TRUE;
    GLenum result = glewInit();
    // GLEW on a GLX context may report "no GLX display" when built for EGL; the core entry
    // points are what we need and glGetString tells whether they work.
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) return false;
    loaded = glGetString(GL_VERSION) != nullptr;
    if (!loaded) return false;
  }
  return true;
}

std::vector<std::uint8_t> GlCanvas::ReadPixels(int& width, int& height) {
  width = height = 0;
  if (!MakeCurrent()) return {};
  wxSize size = GetClientSize() * GetContentScaleFactor();
  width = size.x;
  height = size.y;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace gui
