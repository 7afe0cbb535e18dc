#include "fuzz_harness.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {
std::filesystem::path FreshName(const char* extension) {
  static unsigned counter = 0;
  return std::filesystem::temp_directory_path() /
         ("fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + extension);
}
}  // namespace

TempInputFile::TempInputFile(std::span<const std::uint8_t> bytes, const char* extension)
    : path_(FreshName(extension)) {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("fuzz: cannot write " + path_.string());
}

TempInputFile::~TempInputFile() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace fuzz
