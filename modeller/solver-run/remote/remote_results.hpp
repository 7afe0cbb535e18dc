// The results of remote calls as HRESULTs, and our table of their texts: a system error of the
// connection (its errno in the platform's system facility), a server's refusal (our facility)
// or a general failure. A batch item's status shows "[Start]" and this text.
#pragma once

#include <optional>
#include <string>

#include "platform/com/hresult.hpp"
#include "platform/remote/client.hpp"

namespace modeller::remote {

HRESULT HresultOfSystemError(int error);
HRESULT HresultOfRefusal(platform::remote::Refusal refusal);
HRESULT HresultOfConnectFailure(const platform::remote::ConnectFailure& failure);
// The refusal a result carries, if it carries one.
std::optional<platform::remote::Refusal> RefusalOfHresult(HRESULT hr);
// The text of a result (never empty).
std::string HresultText(HRESULT hr);

// The server did not answer as one (garbage, a lost connection, a malformed answer).
inline constexpr HRESULT RG_E_NOT_A_SERVER = MakeHresult(0x80041100u);
// The modeller has no key (no key file set, or it could not be read).
inline constexpr HRESULT RG_E_NO_KEY = MakeHresult(0x80041101u);

}  // namespace modeller::remote
