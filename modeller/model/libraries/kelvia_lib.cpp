#include "modeller/model/libraries/kelvia_lib.hpp"

#include <cstdio>
#include <exception>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive_error.hpp"
#include "common/files/file_ops.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

bool CKelviaLib::New() {
  modified = 0;
  untitled = 1;
  version = 0;
  DeleteContent();
  CreateContent();
  return true;
}

void CKelviaLib::PrepareArchive(Archive& ar) {
  if (document != nullptr) ar.setContext(document->GetTexturesContainer());
}

void CKelviaLib::Serialize(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteFileTag(ar, common::kLibraryFileBanner, common::FormatVersionText(writtenBy.version), writtenBy.siblings);
  } else {
    std::uint32_t word = 0;
    if (!common::ReadFileTag(ar, common::kLibraryFileBanner, &word))
      ar.fail(common::ArchiveCause::Generic, "not a library file");
    version = word;
  }
  SerializeContent(ar);
}

bool CKelviaLib::Load(const std::string& path) {
  std::FILE* raw = std::fopen(path.c_str(), "rb");
  if (raw == nullptr) return false;
  common::FileHandle file(raw);
  DeleteContent();
  load_refusal_.clear();
  try {
    common::FileSource source(file.get());
    Archive ar(source, path);
    PrepareArchive(ar);
    Serialize(ar);
  } catch (const common::ArchiveError& e) {
    // A value out of its range names its object: that is said; other damage stays the kind's text.
    if (!e.object().empty()) load_refusal_ = common::RefusalText(e);
    DeleteContent();
    return false;
  } catch (const std::exception&) {
    // Damaged, cut or foreign files, and allocations they would force, end the same way.
    DeleteContent();
    return false;
  }
  if (!HasContent()) return false;
  modified = 0;
  untitled = 0;
  return true;
}

bool CKelviaLib::Save(const std::string& path) {
  const bool written = common::WriteFileReplacing(path, [&](std::FILE* f) {
    common::FileSink sink(f);
    Archive ar(sink, path);
    PrepareArchive(ar);
    Serialize(ar);
    return true;
  });
  if (!written) return false;
  modified = 0;
  untitled = 0;
  return true;
}

}  // namespace modeller
