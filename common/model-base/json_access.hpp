// Typed JSON members: a getter writes the caller's field only when the member exists with the
// right kind, so older or partial documents load with defaults.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "common/model-base/json_serializer.hpp"
#include "platform/com/guid.hpp"

namespace common {

bool JsonGetInt(const Json& object, const char* key, std::int32_t& out);     // signed or unsigned, low 32 bits
// Reals: finite numbers only (a number past the range of a double reads as an infinity);
// anything else leaves `out` as it was. Members and elements: floating-point values only.
bool JsonFiniteDouble(const Json& value, double& out);
bool JsonGetDouble(const Json& object, const char* key, double& out);
bool JsonGetBool(const Json& object, const char* key, bool& out);
bool JsonGetString(const Json& object, const char* key, std::string& out);
void JsonGetDoubles3(const Json& object, const char* key, double out[3]);
void JsonSetDoubles3(Json& object, const char* key, const double values[3]);
// A copy of the member (null when missing or not an object); with no key, of the value itself.
Json JsonGetValue(const Json& object, const char* key = nullptr);
// The GUID form: "Vornholt1" (signed 32-bit), "Vornholt2", "Vornholt3" (16-bit) and "Vornholt4"
// (array of eight bytes). Reading fills what is there; an element of "Vornholt4" that is not a
// number or boolean raises the JSON library's type error.
void JsonGetGuid(const Json& object, const char* key, GUID& out);
void JsonSetGuid(Json& object, const GUID& id);
bool JsonReadObject(const Json& object, const char* key, IJsonSerializer& serializer);
void JsonWriteObject(Json& object, const char* key, const IJsonSerializer& serializer);

}  // namespace common
