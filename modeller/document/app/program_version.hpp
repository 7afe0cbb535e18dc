// The program's version word, shared by the modeller and its sibling programs: major in bits
// 24-31, minor in bits 16-23, build in bits 0-15, compared as one number.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

constexpr std::uint32_t MakeVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t build) {
  return (major << 24) | (minor << 16) | build;
}

// The suite's one version, set in CMake (SUITE_VERSION): every program of the suite carries it.
inline constexpr std::uint32_t kProgramVersion = SUITE_VERSION_WORD;

// "%d.%02d.%04d".
std::string FormatVersion(std::uint32_t version);

}  // namespace modeller
