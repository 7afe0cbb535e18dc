// The grid editor's parameters for inserting lines into one cell, and the archive form of a
// reference to one grid line (both also found in the grid data of old project files).
#pragma once

#include <cstdint>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

class CGridInsSettings : public common::RecordOf<CGridInsSettings, 1, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  // The same three fields at every schema.
  void serialize(common::Archive& ar) override;

  // 0 spread from both ends of the cell, 1 from the low end, 2 from the high end, 3 uniform.
  std::int32_t Kind = 0;
  std::int32_t Count = 1;  // lines to insert
  double Ratio = 1.0;      // growth of successive steps
};

struct TGridLineRef {
  std::int32_t axis = -1;  // 0 x, 1 y, 2 z
  std::int32_t index = -1;
};

// The axis is stored as one signed byte, the index as an int32.
void WriteGridLineRef(common::Archive& ar, const TGridLineRef& ref);
TGridLineRef ReadGridLineRef(common::Archive& ar);

}  // namespace modeller
