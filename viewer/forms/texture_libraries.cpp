#include "forms/texture_libraries.hpp"

#include "common/appearance/texture_messages.hpp"
#include "common/appearance/textures_container.hpp"

namespace viewer::forms {

std::vector<TextureLibraryRow> TextureLibraryRows(const common::CTexturesLibsContainer& textures) {
  std::vector<TextureLibraryRow> rows;
  for (const auto& lib : textures.libraries()) rows.push_back({lib->name(), "Loaded", lib.get(), nullptr});
  auto& container = const_cast<common::CTexturesLibsContainer&>(textures);
  for (const auto& folder : container.missingTree().folders()) rows.push_back({folder->name(), "Missed", nullptr, folder.get()});
  return rows;
}

bool CanCloseLibrary(const TextureLibraryRow* row) { return row != nullptr && row->library != nullptr && !row->library->standard(); }

std::string ProposedLibraryFile(const TextureLibraryRow* row) {
  return row != nullptr && row->missing != nullptr ? row->name + common::kLibraryExtension : std::string();
}

}  // namespace viewer::forms
