// What the update server answers, as the update check reads it: the HTTP response, then its
// body as the version file. Any bytes: taken whole within the limit or refused with an error.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "modeller/app/update_check.hpp"
#include "platform/http/http_get.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto response = platform::http::ParseResponse(bytes, modeller::kMaxVersionFile, error);
  if (!response) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  if (response->body.size() > modeller::kMaxVersionFile) std::abort();
  for (int edition = 0; edition < 4; ++edition) {
    const auto version = modeller::ParseVersionFile(response->body, edition);
    if (version && (*version < 0 || *version > 0xFFFF)) std::abort();
  }
  return 0;
}
