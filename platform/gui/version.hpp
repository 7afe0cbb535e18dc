#pragma once
// The suite's version as the build sets it: the text "major.minor.build" and the packed word
// major << 24 | minor << 16 | build that profiles and peers compare.
#include <cstdint>
#include <string>

namespace gui {

std::uint32_t SuiteVersionWord();
// The version word of the running program: always the suite's, set by the build (a program
// without one would compare below every profile's floor and never read its settings).
inline std::uint32_t GetModuleVersion() { return SuiteVersionWord(); }
std::string SuiteVersionText();
// The word printed as the programs show it: "%2d.%2.2d.%4.4d".
std::string FormatVersionWord(std::uint32_t word);

}  // namespace gui
