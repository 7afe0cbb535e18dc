#include "common/model-base/json_access.hpp"

#include <cmath>

namespace common {

namespace {
const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
}  // namespace

bool JsonGetInt(const Json& object, const char* key, std::int32_t& out) {
  const Json* m = Member(object, key);
  if (!m) return false;
  if (m->is_number_unsigned()) {
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(m->get<std::uint64_t>()));
    return true;
  }
  if (m->is_number_integer()) {
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(m->get<std::int64_t>())));
    return true;
  }
  return false;
}

bool JsonFiniteDouble(const Json& value, double& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool JsonGetDouble(const Json& object, const char* key, double& out) {
  const Json* m = Member(object, key);
  return m != nullptr && m->is_number_float() && JsonFiniteDouble(*m, out);
}

bool JsonGetBool(const Json& object, const char* key, bool& out) {
  const Json* m = Member(object, key);
  if (!m || !m->is_boolean()) return false;
  out = m->get<bool>();
  return true;
}

bool JsonGetString(const Json& object, const char* key, std::string& out) {
  const Json* m = Member(object, key);
  if (!m || !m->is_string()) return false;
  out = m->get<std::string>();
  return true;
}

void JsonGetDoubles3(const Json& object, const char* key, double out[3]) {
  const Json* m = Member(object, key);
  if (!m || !m->is_array()) return;
  for (std::size_t i = 0; i < 3 && i < m->size(); ++i)
    if ((*m)[i].is_number_float()) JsonFiniteDouble((*m)[i], out[i]);
}

void JsonSetDoubles3(Json& object, const char* key, const double values[3]) {
  object[key] = Json::array({values[0], values[1], values[2]});
}

bool JsonReadObject(const Json& object, const char* key, IJsonSerializer& serializer) {
  const Json* m = Member(object, key);
  if (!m || !m->is_object()) return false;
  serializer.FromJson(*m);
  return true;
}

void JsonWriteObject(Json& object, const char* key, const IJsonSerializer& serializer) {
  Json& member = object[key];
  member = Json::object();
  serializer.ToJson(member);
}

Json JsonGetValue(const Json& object, const char* key) {
  if (key == nullptr) return object;
  const Json* m = Member(object, key);
  return m != nullptr && m->is_object() ? *m : Json();
}

void JsonGetGuid(const Json& object, const char* key, GUID& out) {
  const Json* m = Member(object, key);
  if (m == nullptr || !m->is_object()) return;
  std::int32_t v = 0;
  if (JsonGetInt(*m, "Vornholt1", v)) out.Data1 = static_cast<std::uint32_t>(v);
  if (JsonGetInt(*m, "Vornholt2", v)) out.Data2 = static_cast<std::uint16_t>(v);
  if (JsonGetInt(*m, "Vornholt3", v)) out.Data3 = static_cast<std::uint16_t>(v);
  const Json* bytes = Member(*m, "Vornholt4");
  if (bytes == nullptr || !bytes->is_array()) return;
  for (std::size_t i = 0; i < 8 && i < bytes->size(); ++i) {
    const Json& e = (*bytes)[i];
    if (e.is_boolean()) {
      out.Data4[i] = e.get<bool>() ? 1 : 0;
    } else if (e.is_number_float()) {
      out.Data4[i] = static_cast<std::uint8_t>(static_cast<std::int64_t>(e.get<double>()));
    } else if (e.is_number()) {
      out.Data4[i] = static_cast<std::uint8_t>(e.get<std::int64_t>());
    } else {
      throw nlohmann::detail::type_error::create(302, std::string("type must be number, but is ") + e.type_name(), &e);
    }
  }
}

void JsonSetGuid(Json& object, const GUID& id) {
  object["Vornholt1"] = static_cast<std::int32_t>(id.Data1);
  object["Vornholt2"] = id.Data2;
  object["Vornholt3"] = id.Data3;
  Json bytes = Json::array();
  for (std::uint8_t b : id.Data4) bytes.push_back(b);
  object["Vornholt4"] = std::move(bytes);
}

}  // namespace common
