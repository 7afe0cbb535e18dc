#include "platform/gui/gl_textures.hpp"

namespace gui {

bool GlTextureCache::Bind(const void* key, int width, int height, const std::uint8_t* bgr_rows) {
  if (const auto found = names_.find(key); found != names_.end()) {
    glBindTexture(GL_TEXTURE_2D, found->second);
    return true;
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (bgr_rows == nullptr || width <= 0 || height <= 0 || width > largest || height > largest) return false;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return false;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Tiled textures repeat across a face.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE, bgr_rows);
  names_.emplace(key, name);
  return true;
}

void GlTextureCache::ReleaseGLTextures() {
  for (const auto& entry : names_) glDeleteTextures(1, &entry.second);
  names_.clear();
}

}  // namespace gui
