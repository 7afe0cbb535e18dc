// Sub-model boundary data: the grid lines of an earlier run's sub-domain and the block of its
// boundary values, kept by the enclosure of a model solved as a sub-model ("SBDB" form).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "common/model-base/geometry.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

class CSmBoundaryData : public common::RecordOf<CSmBoundaryData, 0, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kMagic = 0x42444253;  // "SBDB"
  static constexpr std::uint32_t kVersion = 2;

  void serialize(common::Archive& ar) override;
  // The body alone (a block file holds no class tag).
  void SerializeBody(common::Archive& ar);

  // Bounds from the first and last line of each axis; false (box untouched) when an axis is empty.
  bool GetBounds(common::TBox3D& box) const;
  // Writes the block file; a null path does nothing. False on any failure.
  bool SaveFile(const char* path) const;
  bool IsEqual(const CSmBoundaryData& other) const;

  std::vector<float> coords[3];
  std::vector<std::uint8_t> block;
};

}  // namespace modeller
