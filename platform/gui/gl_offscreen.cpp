#include "platform/gui/gl_offscreen.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

namespace gui {

bool RenderOffscreen(int width, int height, const std::function<void()>& draw, TDIBMem& out) {
  if (width < 1 || height < 1 || width > TDIBMem::kMaxSide || height > TDIBMem::kMaxSide ||
      TDIBMem::Stride(width, 24) * static_cast<std::uint64_t>(height) > TDIBMem::kMaxBitsBytes)
    return false;
  if (glGenFramebuffers == nullptr) return false;  // no framebuffer objects in this context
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
    draw();
    glFinish();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    ok = glGetError() == GL_NO_ERROR && out.Create(width, height, 24, 0);
    // GL's rows run bottom-up, as a DIB's do; a DIB's pixels are blue, green, red.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height && ok; ++y) {
      const std::uint8_t* src = rows.data() + stride * static_cast<std::size_t>(y);
      std::uint8_t* row = out.Bits() + out.Stride() * static_cast<std::size_t>(y);
      for (int x = 0; x < width; ++x) row[3 * x] = src[3 * x + 2], row[3 * x + 1] = src[3 * x + 1], row[3 * x + 2] = src[3 * x];
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &fbo);
  return ok;
}

}  // namespace gui
