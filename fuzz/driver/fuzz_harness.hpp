// The one entry point every reader harness defines: read one input and return, whether the input
// is good or bad. A reader's own error (its exception or error code) is a normal return; a crash,
// a sanitizer report, an escaping exception of another kind or a hang is a finding. The name and
// signature are libFuzzer's, so a harness also links against a coverage-guided engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Harnesses of readers that take a path write the input to a file of their own, removed again
// when this goes out of scope.
class TempInputFile {
public:
  explicit TempInputFile(std::span<const std::uint8_t> bytes, const char* extension = "");
  ~TempInputFile();
  TempInputFile(const TempInputFile&) = delete;
  TempInputFile& operator=(const TempInputFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

inline std::span<const std::uint8_t> AsBytes(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}

}  // namespace fuzz
