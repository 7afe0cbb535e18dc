// The tips file: any bytes give at most 10,000 tips of at most 4,096 bytes each, none holding a
// line end or a NUL byte; read in one piece or in small ones, the same tips.
#include "fuzz_harness.hpp"

#include <string_view>

#include "modeller/forms/look/tips_file.hpp"

namespace fuzz::tips_file {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> tips = modeller::ReadTips(text);
  if (tips.size() > modeller::kMaxTips) __builtin_trap();
  for (const std::string& tip : tips)
    if (tip.size() > modeller::kMaxTipBytes || tip.find_first_of(std::string_view("\n\0", 2)) != std::string::npos)
      __builtin_trap();
  modeller::CTipsParser pieces;
  for (std::size_t at = 0; at < size; at += 7) pieces.Feed(text.substr(at, 7));
  if (pieces.Finish() != tips) __builtin_trap();
  return 0;
}

}  // namespace fuzz::tips_file
