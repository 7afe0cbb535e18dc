#pragma once
// 24-bit PCX pictures (version 5, run-length encoded, three colour planes a row) from a DIB of
// 24 bits, written under a temporary name beside the target and renamed when whole: a failure
// leaves no partial file (and any earlier file at the path as it was).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/gui/dib_image.hpp"

namespace gui {

// The file's bytes: header, then each row's red, green and blue planes.
std::vector<std::uint8_t> EncodePcx24(const TDIBMem& dib);
bool WritePcxFile(const std::filesystem::path& path, const TDIBMem& dib);

}  // namespace gui
