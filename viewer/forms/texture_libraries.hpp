// "Texture Libraries" without its window: the rows (the open libraries "Loaded", then the ones
// the objects name that are not open, "Missed"), which rows may be closed, and the file a
// missing one proposes.
#pragma once

#include <string>
#include <vector>

namespace common {
class CTexturesLibsContainer;
class CTexturesLib;
class CTexturesFolder;
}  // namespace common

namespace viewer::forms {

struct TextureLibraryRow {
  std::string name, status;
  common::CTexturesLib* library = nullptr;    // open
  common::CTexturesFolder* missing = nullptr;  // named by objects, not open
};
std::vector<TextureLibraryRow> TextureLibraryRows(const common::CTexturesLibsContainer& textures);
// An open library other than the standard one.
bool CanCloseLibrary(const TextureLibraryRow* row);
// The name of a missing library's file ("Name.txl"); none for other rows.
std::string ProposedLibraryFile(const TextureLibraryRow* row);
inline constexpr char kTextureLibraryFilter[] = "Texture Libraries (*.txl)|*.txl||";

}  // namespace viewer::forms
