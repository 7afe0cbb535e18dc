#include "fields/field_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_versions.hpp"
#include "state/model_codes.hpp"

namespace solver {
namespace {

using RT = RecordType;

void fail_io() {
  error_context().io_status = -1;
  Check_IOStat(1);
}

[[noreturn]] void format_stop(std::string_view text) {
  console_line(Label_Line(4));
  console_line(text);
  Error_Stop(40);
  throw SolverExit(Exit_Status_For(40));  // not reached: Error_Stop ends the run
}

void put_typed(RecordSink& sink, RT type, double value) {
  switch (type) {
    case RT::kInt: Put_Int(sink, static_cast<std::int32_t>(value)); break;
    case RT::kLogical: Put_Logical(sink, (static_cast<std::int64_t>(value) & 1) != 0); break;
    case RT::kReal: Put_Real(sink, value); break;
  }
}

// A stored real of the header or the grid is a number: a NaN or an infinity taken as a time
// step or a scale keeps the passes from ever converging.
double finite(double v) {
  if (!std::isfinite(v)) format_stop(" The field file holds a value that is not a number.");
  return v;
}

double get_typed(RecordSource& source, RT type) {
  if (type == RT::kReal) return finite(Get_Real(source));
  const std::int32_t v = Get_Int(source);
  return type == RT::kLogical ? (v != 0 ? 1.0 : 0.0) : static_cast<double>(v);
}

std::int32_t nonnegative(std::int32_t v) {
  if (v < 0) fail_io();
  return v;
}

constexpr RT kParamTypes[kParamEntries + 1] = {
    RT::kInt,
    /* 1*/ RT::kInt,  RT::kLogical, RT::kLogical, RT::kLogical, RT::kLogical, RT::kLogical, RT::kInt, RT::kLogical,
    /* 9*/ RT::kLogical, RT::kInt, RT::kReal, RT::kReal, RT::kReal, RT::kInt, RT::kInt, RT::kInt,
    /*17*/ RT::kReal, RT::kReal, RT::kInt, RT::kInt, RT::kReal, RT::kReal, RT::kReal, RT::kLogical,
    /*25*/ RT::kLogical, RT::kInt, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kInt, RT::kInt,
    /*33*/ RT::kLogical, RT::kLogical, RT::kLogical, RT::kLogical, RT::kLogical, RT::kLogical, RT::kReal, RT::kReal,
    /*41*/ RT::kReal, RT::kReal, RT::kLogical, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal,
    /*49*/ RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal,
    /*57*/ RT::kReal, RT::kInt, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal, RT::kReal,
    /*65*/ RT::kReal, RT::kInt};

int rows_of(const ValueArraySpec& desc, std::int32_t max_table) {
  return desc.fan_curve ? 2 * max_table : desc.rows;
}

}  // namespace

double Effective_FieldVersion(float stored) {
  return std::trunc(100.0 * static_cast<double>(stored) + 0.1) / 100.0 - 0.001;
}

RecordType Param_Type(int entry) { return kParamTypes[entry]; }

// tu is stored for a transported quantity, the wall distance for the eddy-viscosity models.
int Stored_FieldCount(std::int32_t turb_model) {
  const TurbulenceModel m = as_turbulence_model(turb_model);
  return is_eddy_viscosity_model(m) ? 16 : has_transport_turbulence(m) ? 15 : 14;
}

std::vector<ValueArraySpec> Kind_ValueArrays(int kind, double E, std::int32_t EV) {
  const ValueArraySpec R{RT::kReal, 1, false}, I{RT::kInt, 1, false}, L{RT::kLogical, 1, false},
      R2{RT::kReal, 2, false};
  auto reals = [&](int n) { return std::vector<ValueArraySpec>(static_cast<std::size_t>(n), R); };
  std::vector<ValueArraySpec> a;
  switch (kind) {
    case kFAN:
      a = {{RT::kReal, 2, true}, R, R, R, R, R, I};
      if (E > field_version::kFanExtraValue) a.push_back(R);
      break;
    case kOPEN: a = reals(4); break;
    case kVENT: a = reals(9); break;
    case kPERF:
      a = reals(6);
      if (EV > 3) a.push_back(L);
      break;
    case kPLATE: a = {L, R, R2, R2, R, R, R, R}; break;
    case kWALL:
      a = {I, R, R, R};
      if (E < field_version::kWallExtraValues) a.insert(a.end(), {R, R});
      break;
    case kRADSRF: a = {R}; break;
    case kSOLID:
      a = reals(8);
      a[0] = L;
      break;
    case kPOROUS:
      a = reals(12);
      a[0] = L;
      break;
    case kMSRC: a = reals(6); break;
    case kTEC:
      if (E > field_version::kCoolerValues) a = {R, R, I};
      break;
    case kHSRC:
      if (E > field_version::kHeatSourceValues) a = {R};
      break;
    default: break;  // SYMM, HOLE, GRDBLK, CYCLIC carry no values
  }
  return a;
}

// --- writing ---

void Write_FieldHeader(RecordSink& sink, std::string_view title, std::int32_t nblocks) {
  Put_Int(sink, 0);
  Put_Real(sink, kFieldWriterVersion);
  const std::size_t end = title.find_last_not_of(' ');
  Put_Str(sink, end == std::string_view::npos ? std::string_view{} : title.substr(0, std::min<std::size_t>(end + 1, 1024)));
  Put_Int(sink, nblocks);
}

void Write_BlockGrid(RecordSink& sink, std::int32_t ib, const StoredGrid& g) {
  Put_Int(sink, ib);
  Put_Int(sink, g.Ni);
  Put_Int(sink, g.Nj);
  Put_Int(sink, g.Nk);
  Put_Reals(sink, std::span<const double>(g.x).first(static_cast<std::size_t>(g.Ni + 2)));
  Put_Reals(sink, std::span<const double>(g.y).first(static_cast<std::size_t>(g.Nj + 2)));
  Put_Reals(sink, std::span<const double>(g.z).first(static_cast<std::size_t>(g.Nk + 2)));
}

void Write_ElementSection(RecordSink& sink, const StoredElements& el) {
  Put_Int(sink, kStoredKindCount);
  Put_Int(sink, kStoredElementsVersion);
  for (int k = 0; k < kStoredKindCount; ++k) Put_Int(sink, el.count(k));
  Put_Int(sink, el.MaxTable);
  Put_Int(sink, el.NVol);
  Put_Int(sink, el.NFace);
  // Each list array holds exactly N + 1 values, whatever the caller's vectors hold.
  auto put_list = [&](const std::vector<std::int32_t>& list, std::int32_t n) {
    for (std::int32_t e = 0; e <= n; ++e)
      Put_Int(sink, e < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(e)] : 0);
  };
  for (const auto& list : el.vol) put_list(list, el.NVol);
  for (const auto& list : el.face) put_list(list, el.NFace);
  const double E = Effective_FieldVersion(kFieldWriterVersion);
  for (int k = 0; k < kStoredKindCount; ++k) {
    const std::int32_t count = el.count(k);
    if (count == 0) continue;
    const auto specs = Kind_ValueArrays(k, E, kStoredElementsVersion);
    for (std::size_t a = 0; a < specs.size(); ++a) {
      const std::size_t n = static_cast<std::size_t>(rows_of(specs[a], el.MaxTable)) * static_cast<std::size_t>(count);
      const std::vector<double>* values =
          a < el.values[static_cast<std::size_t>(k)].size() ? &el.values[static_cast<std::size_t>(k)][a] : nullptr;
      for (std::size_t v = 0; v < n; ++v)
        put_typed(sink, specs[a].type, values && v < values->size() ? (*values)[v] : 0.0);
    }
  }
}

void Write_ParamBlock(RecordSink& sink, const StoredParams& params) {
  Put_Int(sink, kStoredTaskVersion);
  for (int e = 2; e <= kParamEntries; ++e) put_typed(sink, kParamTypes[e], params.entry[static_cast<std::size_t>(e)]);
}

void Write_3dValues(RecordSink& sink, std::span<const double> field) { Put_Reals(sink, field); }
void Write_3dValues(RecordSink& sink, std::span<const float> field) { Put_Reals(sink, field); }

void Write_WallRecord(RecordSink& sink, std::span<const std::int32_t> wall_index, std::span<const double> Tw,
                      std::span<const double> Sc, std::span<const double> Sp) {
  const std::size_t nwall = std::min({Tw.size(), Sc.size(), Sp.size()});
  Put_Int(sink, static_cast<std::int32_t>(nwall));
  Put_Ints(sink, wall_index);
  for (std::size_t e = 0; e < nwall; ++e) {
    Put_Real(sink, Tw[e]);
    Put_Real(sink, Sc[e]);
    Put_Real(sink, Sp[e]);
  }
}

void Write_RadMatrix(RecordSink& sink, std::span<const double> matrix) { Put_Reals(sink, matrix); }

// --- reading ---

FieldFileHeader Read_FieldHeader(RecordSource& source) {
  FieldFileHeader h;
  if (Get_Int(source) != 0) format_stop(" The field file is incorrect.");
  float stored = 0;
  error_context().io_status = source.read_bytes(&stored, 4);
  Check_IOStat(1);
  h.E = Effective_FieldVersion(stored);
  if (!(h.E <= kFieldNewestReadable)) format_stop(" Wrong version number in the field file");
  if (h.E > field_version::kHeaderText) Get_Str(source);
  if (h.E > field_version::kBlockCount) {
    h.has_nblocks = true;
    h.nblocks = Get_Int(source);
  }
  return h;
}

StoredGrid Read_StoredGrid(RecordSource& source) {
  StoredGrid g;
  g.Ni = Get_Int(source);
  g.Nj = Get_Int(source);
  g.Nk = Get_Int(source);
  if (g.Ni < 1 || g.Nj < 1 || g.Nk < 1) fail_io();
  Require_Records(source, Record_Count({g.Ni + 2LL}) + Record_Count({g.Nj + 2LL}) + Record_Count({g.Nk + 2LL}));
  for (auto [axis, n] : {std::pair{&g.x, g.Ni}, std::pair{&g.y, g.Nj}, std::pair{&g.z, g.Nk}}) {
    axis->resize(static_cast<std::size_t>(n) + 2);
    Get_Reals(source, *axis);
    for (const double v : *axis) finite(v);
  }
  return g;
}

StoredElements Read_StoredElements(RecordSource& source, double E) {
  StoredElements el;
  el.nc = nonnegative(Get_Int(source));
  el.EV = Get_Int(source);
  Require_Records(source, el.nc);
  el.counts.assign(static_cast<std::size_t>(el.nc), 0);
  for (auto& c : el.counts) c = nonnegative(Get_Int(source));
  // A file with fewer counts than the kinds it might hold reads the missing ones as 0.
  auto c = [&](int kind) { return static_cast<std::int64_t>(el.count(kind)); };
  if (E >= field_version::kSharedTableSize) el.MaxTable = nonnegative(Get_Int(source));
  if (E > field_version::kElementListSizes) {
    el.NVol = nonnegative(Get_Int(source));
    el.NFace = nonnegative(Get_Int(source));
  } else {
    std::int64_t nvol = c(kSOLID) + c(kPOROUS) + 1 + (E > field_version::kSecondFields ? c(kGRDBLK) : 0);
    std::int64_t nface = c(kMSRC) + c(kCYCLIC);
    for (int k = kFAN; k <= kRADSRF; ++k) nface += c(k);
    if (nvol > INT32_MAX - 1 || nface > INT32_MAX - 1) fail_io();
    el.NVol = static_cast<std::int32_t>(nvol);
    el.NFace = static_cast<std::int32_t>(nface);
  }
  Require_Records(source, Record_Count({8, el.NVol + 1LL}));
  for (auto& list : el.vol) {
    list.resize(static_cast<std::size_t>(el.NVol) + 1);
    Get_Ints(source, list);
  }
  Require_Records(source, Record_Count({8, el.NFace + 1LL}));
  for (auto& list : el.face) {
    list.resize(static_cast<std::size_t>(el.NFace) + 1);
    Get_Ints(source, list);
  }
  const bool element_zero = !(E > field_version::kNoElementZero);  // older files hold element 0 too
  for (int k = 0; k < kStoredKindCount; ++k) {
    const std::int32_t count = el.count(k);
    if (count == 0) continue;
    if (k == kFAN && E < field_version::kOwnFanTableSize) el.MaxTable = nonnegative(Get_Int(source));
    const std::int64_t stored_elements = count + (element_zero ? 1 : 0);
    for (const ValueArraySpec& desc : Kind_ValueArrays(k, E, el.EV)) {
      const std::int64_t rows = rows_of(desc, el.MaxTable);
      Require_Records(source, Record_Count({rows, stored_elements}));
      std::vector<double> values(static_cast<std::size_t>(rows * count));
      for (std::int64_t r = 0; r < rows; ++r) {
        if (element_zero) get_typed(source, desc.type);
        for (std::int32_t e = 0; e < count; ++e)
          values[static_cast<std::size_t>(r * count + e)] = get_typed(source, desc.type);
      }
      el.values[static_cast<std::size_t>(k)].push_back(std::move(values));
    }
  }
  return el;
}

StoredParams Read_StoredParams(RecordSource& source, double E) {
  StoredParams p;
  p.has_dPlevel_dt = E > field_version::kPressureRate;
  p.has_HeatStepFactor = E > field_version::kWallRecord;
  for (int e = 1; e <= kParamEntries; ++e) {
    if ((e == kP_dPlevel_dt && !p.has_dPlevel_dt) || (e == kP_HeatStepFactor && !p.has_HeatStepFactor)) continue;
    p.entry[static_cast<std::size_t>(e)] = get_typed(source, kParamTypes[e]);
  }
  return p;
}

}  // namespace solver
