// The application's colour settings as the model sees them: a colour kind (15 for new objects,
// 200 to 238 for the component types) mapped to a colour value 0x00BBGGRR. The application
// installs its settings; without them the program's defaults answer.
#pragma once

#include <cstdint>

namespace modeller {

class IAppColours {
 public:
  virtual ~IAppColours() = default;
  virtual std::uint32_t GetColor(std::int32_t kind) = 0;
};

inline constexpr std::int32_t kNewObjectColourKind = 15;

// The installed colours (null: the defaults); the program sets them, tests install a fake.
IAppColours* CurrentAppColours();
void SetAppColours(IAppColours* colours);
// The colour of a kind from the installed colours, else the default; 0 for a kind with none.
std::uint32_t GetAppColor(std::int32_t kind);
std::uint32_t GetDefaultAppColor(std::int32_t kind);

}  // namespace modeller
