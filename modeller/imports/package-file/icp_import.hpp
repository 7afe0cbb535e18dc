// IC package files (".icp"): three lists of boxes (solid blocks with their materials, heat
// sources with their powers, thin plates) that become one new group among the project objects.
// The file is binary little-endian without a header: for each list an int32 count, then the
// records, each a name (int32 byte count 0-255 and the bytes) and its float64 values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

class CKelviaDoc;

struct IcpRecord {
  std::string name;
  std::array<double, 11> v{};  // x1, x2, y1, y2, z1, z2, then the kind's values
};

struct IcpPackage {
  std::vector<IcpRecord> blocks;   // 11 values: box, conductivity x y z, density, specific heat
  std::vector<IcpRecord> sources;  // 7 values: box, power
  std::vector<IcpRecord> plates;   // 8 values: box, thickness, conductivity
};

// The parsed file, or nothing when it is not well formed: a name count outside 0-255, a
// negative count, a count larger than the bytes left, or an early end.
std::optional<IcpPackage> ReadIcpPackage(std::span<const std::uint8_t> bytes);
// The sort order of the blocks: the larger absolute box volume first.
bool CompareIcpBlockVolume(const IcpRecord& a, const IcpRecord& b);
// The group of components (blocks by decreasing volume, flat or box sources, flat plates).
Ref<CGroupObj> BuildIcpGroup(const IcpPackage& package, const std::string& name);
// The group's name from the file's path: without its folder and its four-character extension
// (a name of four characters or fewer is kept whole).
std::string IcpGroupName(const std::string& path);

// The import of a chosen file: the group appended to the project objects as one undo step and
// made current, the project marked modified. A file that cannot be opened or is not well
// formed shows "Incorrect format of the file." and adds nothing; false then. So does a group the
// project's reader would refuse once saved (kMsgImportRefused, naming the file and the value).
bool ImportIcpFile(CKelviaDoc& doc, const std::string& path);

}  // namespace modeller
