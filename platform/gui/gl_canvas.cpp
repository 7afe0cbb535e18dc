#include "platform/gui/gl_canvas.hpp"

#include <GL/glx.h>

#include <utility>

#include "platform/gui/toolkit_end.hpp"

namespace gui {

namespace {

// The contexts of canvases gone, for the canvases made after them. The software GL driver
// compiles its programs for the state a context draws with, per context, and a context made
// anew costs its set-up besides: frames that come and go (a window test each) would pay both
// every time.
// Made once and never destroyed with the program's statics: the spare contexts go at the
// toolkit's end, while its display is still open.
std::vector<std::unique_ptr<GlCanvas::SpareContext>>& SpareContexts() {
  static auto* spares = [] {
    auto* made = new std::vector<std::unique_ptr<GlCanvas::SpareContext>>;
    AtToolkitEnd([made] { made->clear(); });
    return made;
  }();
  return *spares;
}

}  // namespace

// A context with the state it had when new kept on its attribute stacks, to give it back to
// the next canvas as if it were new.
struct GlCanvas::SpareContext : wxGLContext {
  using wxGLContext::wxGLContext;
  bool defaults_kept = false;
  bool used = false;  // drawn with since its defaults were kept or put back
};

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
  // A context that shares another's objects is this canvas's own.
  auto& spares = SpareContexts();
  if (share == nullptr && !spares.empty()) {
    context_ = std::move(spares.back());
    spares.pop_back();
    return;
  }
  wxGLContextAttrs attrs;
  attrs.PlatformDefaults().EndList();
  context_ = std::make_unique<SpareContext>(this, share, &attrs);
  if (!context_->IsOK()) context_.reset();
  shares_ = share != nullptr;
}

GlCanvas::~GlCanvas() {
  if (!context_) return;
  // The window goes: the context must not stay current on it.
  if (glXGetCurrentDrawable() == GetXWindow())
    if (Display* display = glXGetCurrentDisplay()) glXMakeCurrent(display, 0, nullptr);
  if (!shares_) SpareContexts().push_back(std::move(context_));
}

wxGLContext* GlCanvas::Context() { return context_.get(); }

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
  if (!context_->defaults_kept) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    context_->defaults_kept = true;
  } else if (context_->used && !drawn_) {
    ResetState();
  }
  context_->used = drawn_ = true;
  return true;
}

void GlCanvas::ResetState() {
  // The state the attribute stacks keep, as it was when the context was new.
  glPopClientAttrib();
  glPopAttrib();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // And what they do not keep, or not from the vertex the driver holds (the current colour).
  glColor4f(1, 1, 1, 1);
  glNormal3f(0, 0, 1);
  glTexCoord4f(0, 0, 0, 1);
  glEdgeFlag(GL_TRUE);
  for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glLoadIdentity();
  }
  if (glBindBuffer != nullptr) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
  if (glBindFramebuffer != nullptr) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glRenderMode(GL_RENDER);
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
