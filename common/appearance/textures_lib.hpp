// A texture library: the top folder of a ".txl" file. The file is one archive (the container
// pre-registered as object 1, then the library object) followed directly by the images as BMP
// files; each texture records the absolute file positions of its image. While a library is
// open its images live in a temporary image store (a read-only library reads them from its
// file); `imageBase` is where image data begins in that store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/appearance/textures.hpp"
#include "common/files/file_ops.hpp"

namespace common {

class IUserPrompt;

class CTexturesLib : public CTexturesFolder {
 public:
  static const ClassInfo kClass;
  // Above this share of used bytes the image store is left as it is.
  static constexpr double kCompactBelow = 0.8;

  CTexturesLib();
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  // Opens a library file (see the file layout above). Read/write opens lock the file against
  // other writers; when another process holds it and `ask` is given, the user may open it
  // read-only instead. Null on any failure.
  static std::unique_ptr<CTexturesLib> Load(CTexturesLibsContainer& container, const std::string& path,
                                            bool standard, bool read_only, IUserPrompt* ask);
  // A new library with an empty image store and no file; null when the store cannot be made.
  static std::unique_ptr<CTexturesLib> Create(CTexturesLibsContainer& container, const std::string& name);

  bool readOnly() const { return read_only_; }
  bool standard() const { return standard_; }
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  const std::string& sourcePath() const { return source_path_; }
  bool hasFile() const { return !source_path_.empty(); }
  std::int32_t imageBase() const { return image_base_; }
  std::int32_t archiveLength() const { return archive_length_; }
  // Where the images are read from: the image store, or the file of a read-only library.
  std::FILE* imageFile() const { return store_ ? store_.get() : source_.get(); }

  // The bytes [start, end) of the image store; nothing unless base <= start <= end <= store end.
  std::optional<std::vector<std::uint8_t>> ReadImageBytes(std::int32_t start, std::int32_t end) const;

  // Writes the whole library file into `target` from its start. False on any error.
  bool WriteTo(std::FILE* target);
  // Saves a modified library over its file: a new file renamed over the old one, so a failure
  // leaves the old file as it was. False when read-only, unmodified, without a file, or failed.
  bool Save();
  // Writes the library to a new file that becomes its file (and its name, the file name).
  bool SaveAs(const std::string& path);

  // An image file added as a texture (shrunk to 400 pixels a side, stored as BMP) under the
  // first free name of base name, base name 2 .. 98. Null when read-only, no name is free or
  // the image cannot be read.
  CTexture* AddTextureFromFile(CTexturesFolder& folder, const std::string& image_path);
  CTexturesFolder* CreateFolder(CTexturesFolder& parent, const std::string& base_name);
  // Removes the texture from its folder (the caller releases the folder's reference).
  bool DeleteTexture(CTexture& texture);
  // Removes the folder from its parent and gives it to the caller (null when absent or top).
  std::unique_ptr<CTexturesFolder> DeleteFolder(CTexturesFolder& folder);
  bool SetTextureMapping(CTexture& texture, bool stretch, double tile_size);
  // Rewrites the image store with only the used images when under 80 % of it is in use.
  void Compact();

  std::uint64_t storeLength() const;

 private:
  bool PositionsValid(std::uint64_t store_end) const;
  bool OpenStoreCopy(std::FILE* from);

  FileHandle source_;
  std::string source_path_;
  FileHandle store_;
  bool read_only_ = false;
  bool standard_ = false;
  bool modified_ = false;
  std::int32_t image_base_ = 0;
  std::int32_t archive_length_ = 0;
};

// The name of a library file: between its folder and its extension.
std::string LibraryNameOf(const std::string& path);

}  // namespace common
