// The textures container: every open texture library, the tree of missing-texture
// placeholders, and the two placeholder pictures. It turns stored texture paths into textures
// and carries out the library commands, asking the user where a command would take a texture
// away from the components that show it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/appearance/textures.hpp"
#include "common/appearance/textures_lib.hpp"
#include "common/text/user_prompt.hpp"

namespace common {

struct TextureLibraryEntry {
  std::string path;
  std::int32_t read_only = 0;
  bool operator==(const TextureLibraryEntry&) const = default;
};

// Where the list of opened libraries is kept between runs (the application's profile).
class ITexturesLibsContainerSettingsStorage {
 public:
  virtual ~ITexturesLibsContainerSettingsStorage() = default;
  virtual std::vector<TextureLibraryEntry> LoadLibraryList() = 0;
  virtual void SaveLibraryList(const std::vector<TextureLibraryEntry>& list) = 0;
};

class ITexturesLibsContainerListener {
 public:
  virtual ~ITexturesLibsContainerListener() = default;
  virtual void OnTexturesResolved() = 0;  // placeholders now show real textures
  virtual void OnTexturesDetached() = 0;  // textures in use became placeholders
  virtual void OnPathsChanged() = 0;      // renames, a library saved under a new name
  virtual void OnMappingChanged() = 0;    // the mapping of a texture in use
};

class CTexturesLibsContainer : public Persistent {
 public:
  static const ClassInfo kClass;
  static constexpr int kMissingResource = 4718;
  static constexpr int kSecondResource = 4723;
  static constexpr int kMaxNewLibraryNumber = 24;

  // None of the three is owned; without a prompt every question gets the answer that changes
  // nothing. An empty temporary folder means the system's.
  explicit CTexturesLibsContainer(ITexturesLibsContainerSettingsStorage* storage = nullptr,
                                  ITexturesLibsContainerListener* listener = nullptr, IUserPrompt* prompt = nullptr,
                                  std::string temp_folder = {});
  ~CTexturesLibsContainer() override;
  CTexturesLibsContainer(const CTexturesLibsContainer&) = delete;
  CTexturesLibsContainer& operator=(const CTexturesLibsContainer&) = delete;
  const ClassInfo& runtimeClass() const override { return kClass; }

  const std::string& tempFolder() const { return temp_folder_; }
  CTexture* placeholder(int index) const { return placeholders_[index == 0 ? 0 : 1].get(); }
  CTexturesFolder& missingTree() { return *missing_; }
  const std::vector<std::unique_ptr<CTexturesLib>>& libraries() const { return libraries_; }
  CTexturesLib* FindLibrary(const std::string& name) const;

  void OpenStartupLibraries(const std::string& program_folder);
  CTexturesLib* OpenLibrary(const std::string& path, bool read_only, bool standard, bool save_list);
  CTexturesLib* CreateLibrary();
  bool CloseLibrary(CTexturesLib* library);

  CTexture* AddTextureFromFile(CTexturesFolder& folder, const std::string& image_path);
  CTexturesFolder* CreateFolder(CTexturesFolder& parent);
  bool DeleteTexture(CTexture* texture);
  bool DeleteFolder(CTexturesFolder* folder);
  bool RenameTexture(CTexture* texture, const std::string& new_name);
  bool RenameFolder(CTexturesFolder* folder, const std::string& new_name);
  bool SetTextureMapping(CTexture* texture, bool stretch, double tile_size);

  bool SaveLibrary(CTexturesLib* library);
  bool SaveLibraryAs(CTexturesLib* library, const std::string& path);
  bool QuerySaveLibrary(CTexturesLib* library);
  bool QuerySaveAll();
  void SaveLibraryList();

  // Never null: a path no open library holds gives a missing placeholder with that path.
  CTexture* FindTexture(const std::string& path);
  // Only in the open libraries; null when absent.
  CTexture* FindLibraryTexture(const std::string& path);
  void ReleaseImages();

 private:
  void ResolveInto(CTexturesFolder& library_folder, CTexturesFolder& missing_folder);
  void Error(const std::string& text) { ShowErrorMessage(*prompt_, text); }

  ITexturesLibsContainerSettingsStorage* storage_;
  ITexturesLibsContainerListener* listener_;
  ScriptedPrompt no_prompt_;
  IUserPrompt* prompt_;
  std::string temp_folder_;
  std::unique_ptr<CTexturesFolder> missing_;
  std::vector<std::unique_ptr<CTexturesLib>> libraries_;
  Ref<CTexture> placeholders_[2];
};

// True when a component holds a texture of the folder's tree (beyond the folder's reference).
bool IsFolderInUse(const CTexturesFolder& folder);
// Moves the textures in use, made missing, from a library folder tree into the missing tree.
void DetachTexturesInUse(CTexturesFolder& library_folder, CTexturesFolder& missing_folder);

}  // namespace common
