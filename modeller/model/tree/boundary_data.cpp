#include "modeller/model/tree/boundary_data.hpp"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"

namespace modeller {

using common::Archive;
using common::ArchiveCause;

const common::ClassInfo CSmBoundaryData::kClass =
    common::ClassOf<CSmBoundaryData>("CSmBoundaryData", &common::CObjBase::kClass, CSmBoundaryData::kSchema);
namespace {
const common::ClassRegistration reg_data(CSmBoundaryData::kClass);
}

void CSmBoundaryData::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
  SerializeBody(ar);
}

void CSmBoundaryData::SerializeBody(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU32(kMagic);
    ar.writeU32(kVersion);
    for (const auto& c : coords) {
      ar.writeU32(static_cast<std::uint32_t>(c.size()));
      if (!c.empty()) ar.writeBytes(c.data(), c.size() * sizeof(float));
    }
    ar.writeU32(static_cast<std::uint32_t>(block.size()));
    if (!block.empty()) ar.writeBytes(block.data(), block.size());
    return;
  }
  if (ar.readU32() != kMagic) ar.fail(ArchiveCause::BadSchema, "not sub-model boundary data");
  const std::uint32_t version = ar.readU32();
  if (version > kVersion) ar.fail(ArchiveCause::BadSchema, "boundary data version " + std::to_string(version));
  for (auto& c : coords) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, sizeof(float));
    const std::size_t old = c.size();
    c.resize(old + n);
    if (n != 0) ar.readBytes(c.data() + old, n * sizeof(float));
  }
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 1);
  const std::size_t old = block.size();
  block.resize(old + m);
  if (m != 0) ar.readBytes(block.data() + old, m);
}

bool CSmBoundaryData::GetBounds(common::TBox3D& box) const {
  for (const auto& c : coords)
    if (c.empty()) return false;
  for (int a = 0; a < 3; ++a) {
    box.min(a) = coords[a].front();
    box.max(a) = coords[a].back();
  }
  return true;
}

bool CSmBoundaryData::SaveFile(const char* path) const {
  if (path == nullptr) return true;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  try {
    common::FileSink sink(file);
    Archive ar(sink, path);
    const_cast<CSmBoundaryData*>(this)->SerializeBody(ar);
  } catch (const std::exception&) {
    ok = false;
  }
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool CSmBoundaryData::IsEqual(const CSmBoundaryData& o) const {
  for (int a = 0; a < 3; ++a)
    if (coords[a].size() != o.coords[a].size() ||
        (!coords[a].empty() && std::memcmp(coords[a].data(), o.coords[a].data(), coords[a].size() * sizeof(float)) != 0))
      return false;
  return block == o.block;
}

}  // namespace modeller
