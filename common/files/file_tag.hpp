// The banner at the start of project and library files: 20 banner characters, a 12-byte
// version field, and (from version 7.00.0036 on) the versions of the viewer and the solver in
// parentheses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class Archive;

inline constexpr std::string_view kProjectFileBanner = "Kelvia Project File ";
inline constexpr std::string_view kLibraryFileBanner = "Kelvia Library File ";
inline constexpr std::uint32_t kFirstVersionWithSiblings = 0x07000024;  // 7.00.0036

constexpr std::uint32_t VersionWord(std::uint32_t major, std::uint32_t minor, std::uint32_t build) {
  return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | (build & 0xFFFF);
}
// "07.00.0042" with its leading '0' as a blank: " 7.00.0042".
std::string FormatVersionText(std::uint32_t word);

struct SiblingVersions {
  std::string viewer_name = "Vistrane";
  std::string viewer_version;  // "7.00.0042", empty when the program was not found
  std::string solver_name = "Solver";
  std::string solver_version;
};
// The sibling version text of a program's version word: no leading blank.
std::string SiblingVersionText(std::uint32_t word);

void WriteFileTag(Archive& ar, std::string_view banner, std::string_view version_text,
                  const SiblingVersions& siblings);
// False when the banner differs or the version does not read as three numbers (then no more
// than the 32 bytes of banner and version were read). A trailer cut short raises end of file.
bool ReadFileTag(Archive& ar, std::string_view banner, std::uint32_t* version_word);

}  // namespace common
