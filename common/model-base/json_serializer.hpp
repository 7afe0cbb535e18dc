// What a class that reads and writes its JSON form declares. The JSON library's full header
// parses for about a second in every translation unit; headers take only its declarations, and
// the sources that read or write members include json_access.hpp.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace common {

using Json = nlohmann::json;

class IJsonSerializer {
 public:
  virtual void FromJson(const Json& object) = 0;
  virtual void ToJson(Json& object) const = 0;

 protected:
  ~IJsonSerializer() = default;
};

}  // namespace common
