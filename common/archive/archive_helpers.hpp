// Small helpers every serialize body uses: the schema check of a loading object, a class tag
// written on its own, one-byte fields, and objects kept as byte blobs (profile values).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/archive/archive.hpp"

namespace common {

// The schema stored for the object being loaded; bad schema when it is above `highest`.
std::uint32_t CheckObjectSchema(Archive& ar, std::uint32_t highest);

// A class record followed by a reserved object number, as if an object of that class followed.
void WriteClassTag(Archive& ar, const ClassInfo& info);
// The loading mirror: reads the class tag, checks it names `expected`, takes the number.
Archive::ClassTag ReadClassTag(Archive& ar, const ClassInfo& expected);

// One signed byte in the archive, a 32-bit integer in memory.
std::int32_t ReadInt8(Archive& ar);
void WriteInt8(Archive& ar, std::int32_t value);

// An object with its class record as a byte blob; an empty blob on failure.
std::vector<std::uint8_t> SaveObjectToBlob(Persistent& object);
// Reads one object of class `expected` (or derived) from a blob; any other class, or any
// failure, gives null. The caller owns the object.
std::unique_ptr<Persistent> LoadObjectFromBlob(std::span<const std::uint8_t> blob, const ClassInfo& expected);

}  // namespace common
