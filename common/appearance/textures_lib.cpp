#include "common/appearance/textures_lib.hpp"

#include <sys/file.h>

#include <cerrno>
#include <limits>

#include "common/appearance/texture_messages.hpp"
#include "common/appearance/textures_container.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"

namespace common {

namespace {
Persistent* MakeLibrary() { return new CTexturesLib; }
constexpr std::uint64_t kMaxPosition = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
constexpr int kMaxNameSuffix = 98;

// Opens for reading and writing and keeps other writers out; `busy` tells that another holder
// was the reason for a failure.
FileHandle OpenLocked(const std::string& path, bool& busy) {
  busy = false;
  FileHandle f(std::fopen(path.c_str(), "r+b"));
  if (!f) return nullptr;
  if (::flock(::fileno(f.get()), LOCK_EX | LOCK_NB) != 0) {
    busy = errno == EWOULDBLOCK;
    return nullptr;
  }
  return f;
}

// base, base2, base3 .. base98: the first name free in the folder, or empty.
std::string FreeName(const CTexturesFolder& folder, const std::string& base) {
  for (int k = 1; k <= kMaxNameSuffix; ++k) {
    const std::string name = k == 1 ? base : base + std::to_string(k);
    if (folder.IsNameFree(name)) return name;
  }
  return {};
}
}  // namespace

const ClassInfo CTexturesLib::kClass{"CTexturesLib", &CTexturesFolder::kClass, 0, true, &MakeLibrary};
const ClassRegistration reg_library(CTexturesLib::kClass);

std::string LibraryNameOf(const std::string& path) {
  const std::size_t name = FindFileName(path);
  return path.substr(name, FindExtension(path) - name);
}

CTexturesLib::CTexturesLib() { setLibrary(this); }

void CTexturesLib::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(container());
    SerializeContents(ar);
    return;
  }
  CheckObjectSchema(ar, 0);
  bool is_new = false;
  Persistent* container = ar.readObject(&CTexturesLibsContainer::kClass, &is_new);
  if (is_new) delete container;
  if (is_new || container == nullptr) ar.fail(ArchiveCause::Generic, "a texture library without its container");
  SetContainer(static_cast<CTexturesLibsContainer*>(container));
  SerializeContents(ar);
}

std::unique_ptr<CTexturesLib> CTexturesLib::Load(CTexturesLibsContainer& container, const std::string& path,
                                                 bool standard, bool read_only, IUserPrompt* ask) {
  FileHandle file;
  if (!read_only) {
    bool busy = false;
    file = OpenLocked(path, busy);
    if (!file) {
      if (!busy) return nullptr;
      if (ask && !AskYesNo(*ask, FormatMessage(kMsgOpenedForModification, path))) return nullptr;
      read_only = true;
    }
  }
  if (read_only) {
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
  }
  const std::string name = LibraryNameOf(path);
  if (name.empty()) return nullptr;

  std::unique_ptr<CTexturesLib> lib;
  std::uint64_t base = 0;
  try {
    FileSource source(file.get());
    Archive ar(source, path);
    ar.mapObject(&container);
    bool is_new = false;
    Persistent* object = ar.readObject(&kClass, &is_new);
    if (!is_new) return nullptr;
    lib.reset(static_cast<CTexturesLib*>(object));
    base = ar.position();
  } catch (const std::exception&) {
    return nullptr;
  }
  const auto size = StreamSize(file.get());
  if (!size || base > kMaxPosition) return nullptr;
  lib->image_base_ = static_cast<std::int32_t>(base);
  if (!lib->PositionsValid(*size)) return nullptr;
  lib->read_only_ = read_only;
  if (!read_only && !lib->OpenStoreCopy(file.get())) return nullptr;
  lib->source_ = std::move(file);
  lib->source_path_ = path;
  lib->setName(name);
  lib->standard_ = standard;
  lib->modified_ = false;
  return lib;
}

std::unique_ptr<CTexturesLib> CTexturesLib::Create(CTexturesLibsContainer& container, const std::string& name) {
  auto lib = std::make_unique<CTexturesLib>();
  lib->store_ = CreateTemporaryFile(container.tempFolder(), "~texlib");
  if (!lib->store_) return nullptr;
  lib->SetContainer(&container);
  lib->setName(name);
  lib->modified_ = true;
  return lib;
}

bool CTexturesLib::OpenStoreCopy(std::FILE* from) {
  if (!container()) return false;
  FileHandle store = CreateTemporaryFile(container()->tempFolder(), "~texlib");
  const auto size = StreamSize(from);
  if (!store || !size || !CopyFileRange(from, 0, *size, store.get()) || std::fflush(store.get()) != 0) return false;
  store_ = std::move(store);
  return true;
}

std::uint64_t CTexturesLib::storeLength() const {
  std::FILE* f = imageFile();
  return f ? StreamSize(f).value_or(0) : 0;
}

bool CTexturesLib::PositionsValid(std::uint64_t store_end) const {
  std::vector<CTexture*> all;
  CollectTextures(all);
  for (const CTexture* t : all)
    if (t->imageStart() < image_base_ || t->imageEnd() < t->imageStart() ||
        static_cast<std::uint64_t>(t->imageEnd()) > store_end)
      return false;
  return true;
}

std::optional<std::vector<std::uint8_t>> CTexturesLib::ReadImageBytes(std::int32_t start, std::int32_t end) const {
  std::FILE* f = imageFile();
  if (!f || start < image_base_ || end < start || static_cast<std::uint64_t>(end) > storeLength()) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
  if (::fseeko(f, start, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
    return std::nullopt;
  return bytes;
}

bool CTexturesLib::WriteTo(std::FILE* target) {
  std::FILE* images = imageFile();
  if (!images || !container()) return false;
  const auto end = StreamSize(images);
  if (!end || !PositionsValid(*end)) return false;
  try {
    MemorySink measure;
    {
      Archive ar(measure);
      ar.mapObject(container());
      ar.writeObject(this);
    }
    if (measure.bytes().size() > kMaxPosition) return false;
    archive_length_ = static_cast<std::int32_t>(measure.bytes().size());
    if (std::fflush(target) != 0 || ::fseeko(target, 0, SEEK_SET) != 0) return false;
    FileSink sink(target);
    Archive ar(sink, source_path_);
    ar.mapObject(container());
    ar.writeObject(this);
    if (std::fflush(target) != 0) return false;
    return CopyFileRange(images, static_cast<std::uint64_t>(image_base_), *end, target) && std::fflush(target) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool CTexturesLib::Save() {
  if (read_only_ || !modified_ || source_path_.empty()) return false;
  if (!WriteFileReplacing(source_path_, [this](std::FILE* f) { return WriteTo(f); })) return false;
  bool busy = false;
  if (FileHandle reopened = OpenLocked(source_path_, busy)) source_ = std::move(reopened);
  modified_ = false;
  return true;
}

bool CTexturesLib::SaveAs(const std::string& path) {
  const std::string name = LibraryNameOf(path);
  if (name.empty()) return false;
  const bool written = WriteFileReplacing(path, [this](std::FILE* f) {
    if (!read_only_) return WriteTo(f);
    const auto size = StreamSize(source_.get());  // a read-only library is copied as it is
    return size && CopyFileRange(source_.get(), 0, *size, f);
  });
  if (!written) return false;
  bool busy = false;
  FileHandle file = OpenLocked(path, busy);
  if (!file || (read_only_ && !OpenStoreCopy(file.get()))) {
    std::remove(path.c_str());
    return false;
  }
  read_only_ = false;
  source_ = std::move(file);
  source_path_ = path;
  setName(name);
  modified_ = false;
  return true;
}

CTexture* CTexturesLib::AddTextureFromFile(CTexturesFolder& folder, const std::string& image_path) {
  if (read_only_ || !store_ || folder.library() != this) return nullptr;
  const std::size_t from = FindFileName(image_path);
  const std::string name = FreeName(folder, image_path.substr(from, FindExtension(image_path) - from));
  if (name.empty()) return nullptr;
  const auto image = LoadImageFile(image_path);
  if (!image) return nullptr;
  const std::vector<std::uint8_t> bmp = EncodeBmp(FitWithin(*image));
  if (bmp.empty() || std::fflush(store_.get()) != 0 || ::fseeko(store_.get(), 0, SEEK_END) != 0) return nullptr;
  const off_t start = ::ftello(store_.get());
  if (start < 0 || static_cast<std::uint64_t>(start) + bmp.size() > kMaxPosition) return nullptr;
  if (std::fwrite(bmp.data(), 1, bmp.size(), store_.get()) != bmp.size() || std::fflush(store_.get()) != 0)
    return nullptr;
  auto* texture = new CTexture(name);
  texture->SetImage(static_cast<std::int32_t>(start), static_cast<std::int32_t>(start + static_cast<off_t>(bmp.size())));
  folder.AddTexture(texture);
  modified_ = true;
  return texture;
}

CTexturesFolder* CTexturesLib::CreateFolder(CTexturesFolder& parent, const std::string& base_name) {
  if (read_only_ || parent.library() != this) return nullptr;
  std::size_t depth = 1;  // of the new folder below the library
  for (const CTexturesFolder* f = &parent; f->parent() != nullptr; f = f->parent()) ++depth;
  if (depth > kMaxDepth) return nullptr;  // no file could hold it
  const std::string name = FreeName(parent, base_name);
  if (name.empty()) return nullptr;
  modified_ = true;
  return parent.AddFolder(std::make_unique<CTexturesFolder>(name));
}

bool CTexturesLib::DeleteTexture(CTexture& texture) {
  if (texture.library() != this || !texture.folder()->RemoveTexture(&texture)) return false;
  modified_ = true;
  Compact();
  return true;
}

std::unique_ptr<CTexturesFolder> CTexturesLib::DeleteFolder(CTexturesFolder& folder) {
  if (folder.library() != this || !folder.parent()) return nullptr;
  auto owned = folder.parent()->RemoveFolder(&folder);
  if (!owned) return nullptr;
  modified_ = true;
  Compact();
  return owned;
}

bool CTexturesLib::SetTextureMapping(CTexture& texture, bool stretch, double tile_size) {
  if (!texture.SetMapping(stretch, tile_size)) return false;
  modified_ = true;
  return true;
}

void CTexturesLib::Compact() {
  if (read_only_ || !store_ || !container()) return;
  const std::uint64_t end = storeLength();
  if (end <= static_cast<std::uint64_t>(image_base_) || !PositionsValid(end)) return;
  std::vector<CTexture*> all;
  CollectTextures(all);
  std::uint64_t used = 0;
  for (const CTexture* t : all) used += static_cast<std::uint64_t>(t->imageEnd() - t->imageStart());
  const std::uint64_t total = end - static_cast<std::uint64_t>(image_base_);
  if (static_cast<double>(used) / static_cast<double>(total) >= kCompactBelow) return;

  FileHandle fresh = CreateTemporaryFile(container()->tempFolder(), "~texlib");
  if (!fresh) return;
  std::vector<std::pair<std::int32_t, std::int32_t>> moved;
  std::uint64_t at = 0;
  for (const CTexture* t : all) {
    const auto length = static_cast<std::uint64_t>(t->imageEnd() - t->imageStart());
    if (at + length > kMaxPosition) return;
    if (!CopyFileRange(store_.get(), static_cast<std::uint64_t>(t->imageStart()),
                       static_cast<std::uint64_t>(t->imageEnd()), fresh.get()))
      return;  // the old store and positions stay in use
    moved.emplace_back(static_cast<std::int32_t>(at), static_cast<std::int32_t>(at + length));
    at += length;
  }
  if (std::fflush(fresh.get()) != 0) return;
  for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetImage(moved[i].first, moved[i].second);
  store_ = std::move(fresh);
  image_base_ = 0;
}

}  // namespace common
