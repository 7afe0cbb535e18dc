// What the update server answers, as the update check reads it: the body libcurl received,
// read as the version file. Any bytes: a version within 16 bits for each edition, or none.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <string_view>

#include "modeller/app/update_check.hpp"

namespace fuzz::update_answer {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  for (int edition = 0; edition < 4; ++edition) {
    const auto version = modeller::ParseVersionFile(body, edition);
    if (version && (*version < 0 || *version > 0xFFFF)) std::abort();
    if (version && size > modeller::kMaxVersionFile) std::abort();  // an answer over the limit is none
  }
  return 0;
}

}  // namespace fuzz::update_answer
