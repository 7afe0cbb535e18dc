// The grid generator's parameters of one grid zone: preset, automatic switch, minimum cells,
// stretch and aspect limits, the two line tolerances and the per-axis node distribution.
#pragma once

#include <array>
#include <cstdint>

#include "common/archive/record_of.hpp"
#include "common/model-base/json_serializer.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

struct TNodesDistribAxis {
  double ChangeFactor = 1.2;
  double CellSize = 20.0;  // a number of cells, kept as a double
  double ContextSensitivity = 0.5;
  double MaxNumCells = 500.0;
  bool operator==(const TNodesDistribAxis&) const = default;
};

struct TNodesDistrib {
  std::array<TNodesDistribAxis, 3> Data{};
  std::int32_t Isotropic = 1;
  bool operator==(const TNodesDistrib&) const = default;
};

struct TGridTolerance {
  std::array<double, 3> Data{};
  std::int32_t Isotropic = 1;
  bool operator==(const TGridTolerance&) const = default;
};

class CGridGenSettings : public common::RecordOf<CGridGenSettings, 11, common::CObjBase>,
                         public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;

  CGridGenSettings() { SetDefaults(); }
  explicit CGridGenSettings(std::int32_t zone_type) {
    SetDefaults();
    if (zone_type != 0) GrdType = 1;
  }
  void serialize(common::Archive& ar) override;
  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;

  void SetDefaults();
  void SetGridType(std::int32_t type);
  // The values a copied zone takes over (IsDefaultMaxAspectRatio and MinGCSRecalc stay).
  void CopyFrom(const CGridGenSettings& other);
  bool IsEqual(const CGridGenSettings& other) const;

  std::int32_t MinCellsInChannels = 1;
  std::int32_t MinCellsInSolids = 1;
  double MaxStretchRatio = 5.0;
  std::int32_t IsDefaultMaxStretchRatio = 1;
  double MaxAspectRatio = 100.0;
  std::int32_t IsDefaultMaxAspectRatio = 1;
  TNodesDistrib NodesDistrib;
  TGridTolerance ATolerance;
  TGridTolerance ETolerance;
  std::int32_t PreserveChannels = 1;
  std::int32_t MinGCSRecalc = 1;
  std::int32_t GenType = 1;
  std::int32_t GrdType = 0;
  std::int32_t AutomaticGrid = 1;

 private:
  // Fails the load when a stored parameter is out of its range.
  void RequireStoredRanges(const common::Archive& ar) const;
};

}  // namespace modeller
