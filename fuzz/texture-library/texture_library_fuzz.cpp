// Texture libraries (".txl"): any bytes open as a library or are refused; every texture of an
// opened library gives its picture and texture cache, or is drawn as the placeholder.
#include "fuzz_harness.hpp"

#include <vector>

#include "common/appearance/textures_container.hpp"

namespace fuzz::texture_library {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".txl");
  common::CTexturesLibsContainer container;
  auto library = common::CTexturesLib::Load(container, file.path().string(), /*standard=*/false,
                                            /*read_only=*/true, nullptr);
  if (!library) return 0;
  std::vector<common::CTexture*> textures;
  library->CollectTextures(textures);
  for (common::CTexture* texture : textures) texture->PrepareImage();
  return 0;
}

}  // namespace fuzz::texture_library
