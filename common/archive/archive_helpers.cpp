#include "common/archive/archive_helpers.hpp"

namespace common {

std::uint32_t CheckObjectSchema(Archive& ar, std::uint32_t highest) {
  const std::uint32_t schema = ar.objectSchema();
  if (schema > highest) ar.fail(ArchiveCause::BadSchema, "stored schema " + std::to_string(schema));
  return schema;
}

// The number is only ever taken, never looked up, so no key is needed for it: every call takes
// exactly one number, also after 0xFFFF tags in one archive.
void WriteClassTag(Archive& ar, const ClassInfo& info) {
  ar.writeClass(info);
  ar.reserveIndex();
}

Archive::ClassTag ReadClassTag(Archive& ar, const ClassInfo& expected) {
  Archive::ClassTag tag = ar.readClass(&expected);
  ar.reserveIndex();
  return tag;
}

std::int32_t ReadInt8(Archive& ar) { return static_cast<std::int8_t>(ar.readU8()); }

void WriteInt8(Archive& ar, std::int32_t value) { ar.writeU8(static_cast<std::uint8_t>(value & 0xFF)); }

std::vector<std::uint8_t> SaveObjectToBlob(Persistent& object) {
  try {
    MemorySink sink;
    Archive ar(sink);
    ar.writeObject(&object);
    return sink.take();
  } catch (const std::exception&) {
    return {};
  }
}

std::unique_ptr<Persistent> LoadObjectFromBlob(std::span<const std::uint8_t> blob, const ClassInfo& expected) {
  try {
    MemorySource source(blob);
    Archive ar(source);
    bool is_new = false;
    Persistent* object = ar.readObject(&expected, &is_new);
    if (!is_new) return nullptr;
    return std::unique_ptr<Persistent>(object);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace common
