#include "modeller/model/grid-zone/grid_gen_settings.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "common/model-base/json_access.hpp"

namespace modeller {

using common::Archive;
using common::Json;

const common::ClassInfo CGridGenSettings::kClass =
    common::ClassOf<CGridGenSettings>("CGridGenSettings", &common::CObjBase::kClass, CGridGenSettings::kSchema);
namespace {
const common::ClassRegistration reg_settings(CGridGenSettings::kClass);

void WriteTolerance(Archive& ar, const TGridTolerance& t) {
  ar.writeI32(t.Isotropic);
  ar.writeF64(t.Data[0]);
  if (t.Isotropic == 0) {
    ar.writeF64(t.Data[1]);
    ar.writeF64(t.Data[2]);
  }
}

void ReadTolerance(Archive& ar, TGridTolerance& t) {
  t.Isotropic = ar.readI32();
  t.Data[0] = ar.readF64();
  if (t.Isotropic == 0) {
    t.Data[1] = ar.readF64();
    t.Data[2] = ar.readF64();
  } else {
    t.Data[1] = t.Data[2] = t.Data[0];
  }
}

void WriteAxis(Archive& ar, const TNodesDistribAxis& a) {
  ar.writeF64(a.ChangeFactor);
  ar.writeF64(a.CellSize);
  ar.writeF64(a.ContextSensitivity);
  ar.writeF64(a.MaxNumCells);
}

void ReadAxis(Archive& ar, TNodesDistribAxis& a) {
  a.ChangeFactor = ar.readF64();
  a.CellSize = ar.readF64();
  a.ContextSensitivity = ar.readF64();
  a.MaxNumCells = ar.readF64();
}

void SetIsotropicTolerance(TGridTolerance& t, double v) {
  t.Data = {v, v, v};
  t.Isotropic = 1;
}

void ToleranceToJson(Json& o, const TGridTolerance& t) {
  o["Isotropic"] = t.Isotropic;
  o["Data0"] = t.Data[0];
  if (t.Isotropic == 0) {
    o["Data1"] = t.Data[1];
    o["Data2"] = t.Data[2];
  }
}

void ToleranceFromJson(const Json& o, TGridTolerance& t) {
  common::JsonGetInt(o, "Isotropic", t.Isotropic);
  common::JsonGetDouble(o, "Data0", t.Data[0]);
  if (t.Isotropic != 0) {
    t.Data[1] = t.Data[2] = t.Data[0];
  } else {
    common::JsonGetDouble(o, "Data1", t.Data[1]);
    common::JsonGetDouble(o, "Data2", t.Data[2]);
  }
}

void AxisToJson(Json& o, const TNodesDistribAxis& a) {
  o["CellSize"] = a.CellSize;
  o["ChangeFactor"] = a.ChangeFactor;
  o["ContextSensitivity"] = a.ContextSensitivity;
  o["MaxNumCells"] = a.MaxNumCells;
}

void AxisFromJson(const Json& o, TNodesDistribAxis& a) {
  common::JsonGetDouble(o, "CellSize", a.CellSize);
  common::JsonGetDouble(o, "ChangeFactor", a.ChangeFactor);
  common::JsonGetDouble(o, "ContextSensitivity", a.ContextSensitivity);
  common::JsonGetDouble(o, "MaxNumCells", a.MaxNumCells);
}
}  // namespace

void CGridGenSettings::SetDefaults() {
  MinCellsInChannels = 1;
  MinCellsInSolids = 1;
  MaxStretchRatio = 5.0;
  IsDefaultMaxStretchRatio = 1;
  MaxAspectRatio = 100.0;
  IsDefaultMaxAspectRatio = 1;
  NodesDistrib = TNodesDistrib{};
  SetIsotropicTolerance(ATolerance, 2.5e-4);
  SetIsotropicTolerance(ETolerance, 0.001);
  PreserveChannels = 1;
  MinGCSRecalc = 1;
  GenType = 1;
  GrdType = 0;
  AutomaticGrid = 1;
}

void CGridGenSettings::SetGridType(std::int32_t type) {
  if (type == GenType) return;
  AutomaticGrid = 1;
  GenType = type;
  static constexpr double kCells[3] = {10.0, 20.0, 50.0};
  static constexpr double kSensitivity[3] = {0.75, 0.5, 0.25};
  if (type < 0 || type > 2) return;
  for (auto& a : NodesDistrib.Data) a = {1.2, kCells[type], kSensitivity[type], 500.0};
  NodesDistrib.Isotropic = 1;
}

void CGridGenSettings::CopyFrom(const CGridGenSettings& o) {
  AutomaticGrid = o.AutomaticGrid;
  MaxStretchRatio = o.MaxStretchRatio;
  IsDefaultMaxStretchRatio = o.IsDefaultMaxStretchRatio;
  MaxAspectRatio = o.MaxAspectRatio;
  MinCellsInChannels = o.MinCellsInChannels;
  MinCellsInSolids = o.MinCellsInSolids;
  NodesDistrib = o.NodesDistrib;
  ATolerance = o.ATolerance;
  ETolerance = o.ETolerance;
  PreserveChannels = o.PreserveChannels;
  GenType = o.GenType;
  GrdType = o.GrdType;
}

bool CGridGenSettings::IsEqual(const CGridGenSettings& o) const {
  return MinCellsInChannels == o.MinCellsInChannels && MinCellsInSolids == o.MinCellsInSolids &&
         MaxStretchRatio == o.MaxStretchRatio && IsDefaultMaxStretchRatio == o.IsDefaultMaxStretchRatio &&
         MaxAspectRatio == o.MaxAspectRatio && IsDefaultMaxAspectRatio == o.IsDefaultMaxAspectRatio &&
         NodesDistrib == o.NodesDistrib && ATolerance == o.ATolerance && ETolerance == o.ETolerance &&
         PreserveChannels == o.PreserveChannels && MinGCSRecalc == o.MinGCSRecalc && GenType == o.GenType &&
         GrdType == o.GrdType && AutomaticGrid == o.AutomaticGrid;
}

void CGridGenSettings::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(AutomaticGrid);
    ar.writeI32(MinCellsInChannels);
    ar.writeI32(MinCellsInSolids);
    ar.writeF64(MaxAspectRatio);
    WriteTolerance(ar, ATolerance);
    ar.writeI32(PreserveChannels);
    ar.writeI32(NodesDistrib.Isotropic);
    WriteAxis(ar, NodesDistrib.Data[0]);
    if (NodesDistrib.Isotropic == 0) {
      WriteAxis(ar, NodesDistrib.Data[1]);
      WriteAxis(ar, NodesDistrib.Data[2]);
    }
    ar.writeI32(MinGCSRecalc);
    ar.writeI32(GenType);
    ar.writeI32(GrdType);
    ar.writeI32(IsDefaultMaxStretchRatio);
    ar.writeF64(MaxStretchRatio);
    ar.writeI32(IsDefaultMaxAspectRatio);
    WriteTolerance(ar, ETolerance);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s < 2) {
    SetDefaults();
    AutomaticGrid = 0;
    const std::int32_t isotropic = ar.readI32();
    NodesDistrib.Isotropic = 0;
    double max_cells = 500.0;
    for (auto& a : NodesDistrib.Data) {
      a.ChangeFactor = ar.readF64();
      a.CellSize = ar.readF64();
      a.ContextSensitivity = ar.readF64();
      a.MaxNumCells = s == 1 ? ar.readF64() : max_cells;
      max_cells = a.MaxNumCells;
    }
    if (isotropic != 0) {
      NodesDistrib.Data[1] = NodesDistrib.Data[2] = NodesDistrib.Data[0];
      NodesDistrib.Isotropic = 1;
    }
  } else {
    AutomaticGrid = ar.readI32();
    MinCellsInChannels = ar.readI32();
    MinCellsInSolids = ar.readI32();
    MaxAspectRatio = ar.readF64();
    ReadTolerance(ar, ATolerance);
    PreserveChannels = ar.readI32();
    NodesDistrib.Isotropic = ar.readI32();
    ReadAxis(ar, NodesDistrib.Data[0]);
    if (NodesDistrib.Isotropic == 0) {
      ReadAxis(ar, NodesDistrib.Data[1]);
      ReadAxis(ar, NodesDistrib.Data[2]);
    } else {
      NodesDistrib.Data[1] = NodesDistrib.Data[2] = NodesDistrib.Data[0];
    }
    for (double& v : ATolerance.Data) {
      if (v == 0.0) {
        v = 1e-6;
        ATolerance.Isotropic = 0;
      } else if (v < 1e-8) {
        v = 1e-8;
        ATolerance.Isotropic = 0;
      }
    }
    if (s >= 3 && s <= 6) ar.readF64();
  }
  if (s >= 4) {
    MinGCSRecalc = ar.readI32();
  } else {
    MinGCSRecalc = 0;
    GenType = 3;
    GrdType = 0;
  }
  if (s >= 5) {
    GenType = ar.readI32();
    GrdType = 0;
  }
  // An HTC zone keeps its type: the stored value counts from schema 6 on.
  if (s >= 6) GrdType = ar.readI32() != 0 ? 1 : 0;
  if (s >= 8) {
    IsDefaultMaxStretchRatio = ar.readI32();
    MaxStretchRatio = ar.readF64();
  } else {
    IsDefaultMaxStretchRatio = 1;
    MaxStretchRatio = 5.0;
    MaxAspectRatio = 100.0;
  }
  IsDefaultMaxAspectRatio = s >= 9 ? ar.readI32() : 1;
  if (s >= 10)
    ReadTolerance(ar, ETolerance);
  else
    SetIsotropicTolerance(ETolerance, 0.001);
  if (NodesDistrib.Isotropic != 0) {
    if (NodesDistrib.Data[0].CellSize <= 1.0) {
      const TNodesDistribAxis x = NodesDistrib.Data[0];
      for (auto& a : NodesDistrib.Data) a = {x.ChangeFactor, 20.0, x.ContextSensitivity, 500.0};
    }
  } else {
    for (auto& a : NodesDistrib.Data)
      if (a.CellSize <= 1.0) {
        a.CellSize = 20.0;
        a.MaxNumCells = 500.0;
      }
  }
  RequireStoredRanges(ar);
}

// What the generator is driven by, each within what it can build: a cell count of 1e300 is
// cast to an integer, a change factor below 1 shrinks the cells the wrong way. The failure is
// told as the zone's (its group names it).
void CGridGenSettings::RequireStoredRanges(const Archive& ar) const {
  constexpr double kL = common::kMaxModelLength, kCells = 1e6;
  std::vector<common::RangedValue> values{
      {{"Minimum cells in channels", 0, 1e3}, static_cast<double>(MinCellsInChannels)},
      {{"Minimum cells in solids", 0, 1e3}, static_cast<double>(MinCellsInSolids)},
      {{"Maximum stretch ratio", 1, 1e4}, MaxStretchRatio},
      {{"Maximum aspect ratio", 1, 1e6}, MaxAspectRatio},
  };
  static constexpr const char* kAnchor[3] = {"Anchor tolerance X", "Anchor tolerance Y", "Anchor tolerance Z"};
  static constexpr const char* kEditable[3] = {"Editable tolerance X", "Editable tolerance Y", "Editable tolerance Z"};
  static constexpr const char* kFactor[3] = {"Change factor X", "Change factor Y", "Change factor Z"};
  static constexpr const char* kCellSize[3] = {"Cells per size X", "Cells per size Y", "Cells per size Z"};
  static constexpr const char* kSensitivity[3] = {"Context sensitivity X", "Context sensitivity Y",
                                                  "Context sensitivity Z"};
  static constexpr const char* kMaxCells[3] = {"Maximum cells X", "Maximum cells Y", "Maximum cells Z"};
  for (std::size_t i = 0; i < 3; ++i) {
    const TNodesDistribAxis& a = NodesDistrib.Data[i];
    values.push_back({{kAnchor[i], 0, kL}, ATolerance.Data[i]});
    values.push_back({{kEditable[i], 0, kL}, ETolerance.Data[i]});
    values.push_back({{kFactor[i], 1, 100}, a.ChangeFactor});
    values.push_back({{kCellSize[i], 0, kCells}, a.CellSize});
    values.push_back({{kSensitivity[i], 0, 1}, a.ContextSensitivity});
    values.push_back({{kMaxCells[i], 0, kCells}, a.MaxNumCells});
  }
  common::RequireEachInRange(ar, "", values);
}

void CGridGenSettings::ToJson(Json& o) const {
  o["GenType"] = GenType;
  o["GrdType"] = GrdType;
  o["AutomaticGrid"] = AutomaticGrid;
  o["MinCellsInChannels"] = MinCellsInChannels;
  o["MinCellsInSolids"] = MinCellsInSolids;
  o["MaxAspectRatio"] = MaxAspectRatio;
  o["PreserveChannels"] = PreserveChannels;
  o["MinGCSRecalc"] = MinGCSRecalc;
  o["IsDefaultMaxStretchRatio"] = IsDefaultMaxStretchRatio;
  o["MaxStretchRatio"] = MaxStretchRatio;
  o["IsDefaultMaxAspectRatio"] = IsDefaultMaxAspectRatio;
  ToleranceToJson(o["ATolerance"], ATolerance);
  ToleranceToJson(o["ETolerance"], ETolerance);
  Json& d = o["NodesDistrib"];
  d["Isotropic"] = NodesDistrib.Isotropic;
  AxisToJson(d["Data0"], NodesDistrib.Data[0]);
  if (NodesDistrib.Isotropic == 0) {
    AxisToJson(d["Data1"], NodesDistrib.Data[1]);
    AxisToJson(d["Data2"], NodesDistrib.Data[2]);
  }
}

void CGridGenSettings::FromJson(const Json& o) {
  common::JsonGetInt(o, "GenType", GenType);
  common::JsonGetInt(o, "GrdType", GrdType);
  common::JsonGetInt(o, "AutomaticGrid", AutomaticGrid);
  common::JsonGetInt(o, "MinCellsInChannels", MinCellsInChannels);
  common::JsonGetInt(o, "MinCellsInSolids", MinCellsInSolids);
  common::JsonGetDouble(o, "MaxAspectRatio", MaxAspectRatio);
  common::JsonGetInt(o, "PreserveChannels", PreserveChannels);
  common::JsonGetInt(o, "MinGCSRecalc", MinGCSRecalc);
  common::JsonGetInt(o, "IsDefaultMaxStretchRatio", IsDefaultMaxStretchRatio);
  common::JsonGetDouble(o, "MaxStretchRatio", MaxStretchRatio);
  common::JsonGetInt(o, "IsDefaultMaxAspectRatio", IsDefaultMaxAspectRatio);
  Json m = common::JsonGetValue(o, "ATolerance");
  if (m.is_object()) ToleranceFromJson(m, ATolerance);
  m = common::JsonGetValue(o, "ETolerance");
  if (m.is_object()) ToleranceFromJson(m, ETolerance);
  m = common::JsonGetValue(o, "NodesDistrib");
  if (!m.is_object()) return;
  common::JsonGetInt(m, "Isotropic", NodesDistrib.Isotropic);
  const Json x = common::JsonGetValue(m, "Data0");
  if (!x.is_object()) {
    for (auto& a : NodesDistrib.Data) AxisFromJson(m, a);  // the flat form
    return;
  }
  AxisFromJson(x, NodesDistrib.Data[0]);
  if (NodesDistrib.Isotropic != 0) {
    NodesDistrib.Data[1] = NodesDistrib.Data[2] = NodesDistrib.Data[0];
    return;
  }
  for (int i = 1; i < 3; ++i) {
    const Json a = common::JsonGetValue(m, i == 1 ? "Data1" : "Data2");
    if (a.is_object()) AxisFromJson(a, NodesDistrib.Data[i]);
  }
}

}  // namespace modeller
