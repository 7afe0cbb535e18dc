#include "modeller/solver-run/remote/remote_results.hpp"

#include <cstring>

namespace modeller::remote {

namespace {
constexpr std::uint32_t kSystemFacility = 0x80070000u;
constexpr std::uint32_t kRefusalFacility = 0x80041000u;

struct FixedText {
  HRESULT hr;
  const char* text;
};
constexpr FixedText kFixedTexts[] = {
    {S_OK, "The operation completed successfully."},
    {E_FAIL, "Unspecified error"},
    {E_ABORT, "Operation aborted"},
    {E_POINTER, "Invalid pointer"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_INVALIDARG, "The parameter is incorrect."},
    {RG_E_NOT_A_SERVER, "The computer did not answer as a solver server."},
    {RG_E_NO_KEY, "No server key: set the profile's server key file to a key file of mode 0600."},
};
}  // namespace

HRESULT HresultOfSystemError(int error) {
  return MakeHresult(kSystemFacility | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

HRESULT HresultOfRefusal(platform::remote::Refusal refusal) {
  return MakeHresult(kRefusalFacility | static_cast<std::uint32_t>(refusal));
}

HRESULT HresultOfConnectFailure(const platform::remote::ConnectFailure& failure) {
  if (failure.refusal) return HresultOfRefusal(*failure.refusal);
  if (failure.system_error != 0) return HresultOfSystemError(failure.system_error);
  return RG_E_NOT_A_SERVER;
}

std::optional<platform::remote::Refusal> RefusalOfHresult(HRESULT hr) {
  const auto bits = static_cast<std::uint32_t>(hr);
  if ((bits & 0xFFFFFF00u) != kRefusalFacility) return std::nullopt;
  if (const auto row = platform::remote::RefusalOf(bits & 0xFFu)) return row->code;
  return std::nullopt;
}

std::string HresultText(HRESULT hr) {
  for (const FixedText& t : kFixedTexts)
    if (t.hr == hr) return t.text;
  const auto bits = static_cast<std::uint32_t>(hr);
  if (const auto refusal = RefusalOfHresult(hr)) return std::string(platform::remote::RefusalText(*refusal));
  if ((bits & 0xFFFF0000u) == kSystemFacility) return std::strerror(static_cast<int>(bits & 0xFFFFu));
  char text[40];
  std::snprintf(text, sizeof text, "Error 0x%08X", bits);
  return text;
}

}  // namespace modeller::remote
