#include "shell/legacy_settings.hpp"

#include <cstring>
#include <vector>

#include "common/archive/archive.hpp"
#include "shell/settings_records.hpp"

namespace viewer::shell {

void WriteLengthPrefixedString(common::Archive& ar, const std::string& text) {
  if (text.empty()) {
    ar.writeI32(0);
    return;
  }
  ar.writeI32(static_cast<std::int32_t>(text.size() + 1));
  ar.writeBytes(text.data(), text.size());
  ar.writeU8(0);
}

std::string ReadLengthPrefixedString(common::Archive& ar) {
  const std::int32_t n = ar.readI32();
  if (n <= 0) return {};
  ar.checkCount(static_cast<std::uint64_t>(n), 1);
  std::vector<char> bytes(static_cast<std::size_t>(n));
  ar.readBytes(bytes.data(), bytes.size());
  return std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
}

void ReadLegacyModelViewSettings(CModelViewSettings& s, common::Archive& ar, int legacy_schema) {
  if (!ar.isLoading()) return;
  if (legacy_schema < 0 || legacy_schema > 5) ar.fail(common::ArchiveCause::BadSchema, "a 3D view block of an unknown form");
  const auto colour = [&] { return static_cast<ColorRef>(ar.readU32()); };
  s.crBackground = colour();
  s.crComponents = colour();
  s.crArrowheads = colour();
  s.crFrames = colour();
  s.crSections = colour();
  if (legacy_schema < 3) (void)ar.readI32();
  s.strSceneVariable = ReadLengthPrefixedString(ar);
  std::uint8_t ignored[4 * 8];  // four reals nothing reads any more, whatever they hold
  ar.readBytes(ignored, sizeof ignored);
  if (legacy_schema < 4) (void)ar.readI32();
  s.bFastRepaint = ar.readI32();
  if (legacy_schema == 0) (void)ar.readI32(), (void)ar.readI32();
  s.bShowAxesTriad = ar.readI32();
  if (legacy_schema >= 1) s.bDrawEnclosureWireframe = ar.readI32();
  if (legacy_schema >= 2) s.bHighlightEdges = ar.readI32();
  if (legacy_schema >= 4) s.crVectors = colour();
}

}  // namespace viewer::shell
