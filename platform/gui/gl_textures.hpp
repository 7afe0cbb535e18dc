#pragma once
// The texture names of one GL context, one per picture: made from the picture's 24-bit
// blue-green-red rows (bottom row first, each padded to 4 bytes, power-of-two sides) the first
// time it is bound, kept until released. The context must be current for every call.
#include <GL/glew.h>

#include <cstdint>
#include <unordered_map>

namespace gui {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Binds the key's texture (uploading the rows when the key has none yet); false, with no
  // texture bound, for sides that are not positive, past GL's largest or without rows.
  bool Bind(const void* key, int width, int height, const std::uint8_t* bgr_rows);
  std::size_t Count() const { return names_.size(); }
  // Deletes every name: before the context goes, or when the pictures behind the keys change.
  void ReleaseGLTextures();

 private:
  std::unordered_map<const void*, GLuint> names_;
};

}  // namespace gui
