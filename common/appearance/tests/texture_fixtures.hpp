// Test helpers for texture libraries: generated pictures, a container over a temporary
// folder with a scripted prompt, a list storage and a listener that counts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/testing/temp_folder.hpp"

namespace common::testing {

// A picture whose every pixel depends on its place and `seed`.
inline RgbImage Picture(int w, int h, int seed = 0) {
  RgbImage image;
  image.width = w;
  image.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 7 + seed));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 13 + seed * 3));
      image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 5 + seed * 11));
    }
  return image;
}

inline std::string WritePicture(const TempFolder& tmp, const std::string& name, int w, int h, int seed = 0) {
  const auto bmp = EncodeBmp(Picture(w, h, seed));
  const std::string path = tmp / name;
  WriteAll(path, std::string(bmp.begin(), bmp.end()));
  return path;
}

struct ListStorage : ITexturesLibsContainerSettingsStorage {
  std::vector<TextureLibraryEntry> list;
  std::vector<TextureLibraryEntry> LoadLibraryList() override { return list; }
  void SaveLibraryList(const std::vector<TextureLibraryEntry>& l) override { list = l; }
};

struct CountingListener : ITexturesLibsContainerListener {
  int resolved = 0, detached = 0, paths = 0, mapping = 0;
  void OnTexturesResolved() override { ++resolved; }
  void OnTexturesDetached() override { ++detached; }
  void OnPathsChanged() override { ++paths; }
  void OnMappingChanged() override { ++mapping; }
};

struct TextureWorld {
  TempFolder tmp;
  ScriptedPrompt prompt;
  ListStorage storage;
  CountingListener listener;
  std::unique_ptr<CTexturesLibsContainer> container =
      std::make_unique<CTexturesLibsContainer>(&storage, &listener, &prompt, tmp.path());
  CTexturesLibsContainer& c() { return *container; }
};

}  // namespace common::testing
