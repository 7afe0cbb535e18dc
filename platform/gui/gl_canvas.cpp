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

GlCanvas::GlCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, wxGLContext* share)
    : wxGLCanvas(parent, CanvasAttributes(), id, wxDefaultPosition, size) {
  wxGLContextAttrs attrs;
  attrs.PlatformDefaults().EndList();
  context_ = std::make_unique<wxGLContext>(this, share, &attrs);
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

bool GlCanvas::ReadImage(TDIBMem& dib) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb = ReadPixels(width, height);
  if (rgb.empty() || !dib.Create(width, height, 24, 0)) return false;
  // GL gives the bottom row first, as a bottom-up DIB stores it; DIB pixels are blue, green, red.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    std::uint8_t* to = dib.Bits() + static_cast<std::size_t>(y) * dib.Stride();
    for (int x = 0; x < width; ++x) {
      to[3 * x] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x];
    }
  }
  return true;
}

}  // namespace gui
