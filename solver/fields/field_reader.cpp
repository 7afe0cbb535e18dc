#include "fields/field_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/bin_record_file.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_repairs.hpp"
#include "fields/field_versions.hpp"
#include "fields/grid_interpolation.hpp"
#include "fields/restart_elements.hpp"
#include "linear/amg_params.hpp"
#include "marking/marking_data.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr const char* kReadingFailed = "  Reading fields failed. Fields will be init.";

std::span<const double> faces_of(const OffsetVector<double>& axis, std::int32_t n) {
  return {&axis[0], static_cast<std::size_t>(n) + 1};
}

BlockGridAxes model_axes(std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  return {g.Ni[ib], g.Nj[ib], g.Nk[ib], faces_of(m.x, g.Ni[ib]), faces_of(m.y, g.Nj[ib]), faces_of(m.z, g.Nk[ib])};
}

// Smallest cell width along each axis over all blocks of the model.
std::array<double, 3> model_min_widths() {
  std::array<double, 3> w{HugeReal, HugeReal, HugeReal};
  const GridBlock& g = grid();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    const BlockGridAxes a = model_axes(b);
    const std::span<const double> axes[3] = {a.x, a.y, a.z};
    for (int d = 0; d < 3; ++d)
      for (std::size_t i = 1; i < axes[d].size(); ++i) w[d] = std::min(w[d], axes[d][i] - axes[d][i - 1]);
  }
  return w;
}

double min_width(const std::vector<double>& c, std::int32_t n) {
  double w = HugeReal;
  for (std::int32_t i = 1; i <= n; ++i) w = std::min(w, c[static_cast<std::size_t>(i)] - c[static_cast<std::size_t>(i - 1)]);
  return w;
}

// The stored grid differs when the counts differ or a face lies beyond half the smallest
// cell width from the model's.
bool grid_changed(const StoredGrid& s, const BlockGridAxes& m) {
  if (s.Ni != m.Ni || s.Nj != m.Nj || s.Nk != m.Nk) return true;
  const std::array<double, 3> model_w = model_min_widths();
  const std::vector<double>* stored[3] = {&s.x, &s.y, &s.z};
  const std::span<const double> model[3] = {m.x, m.y, m.z};
  const std::int32_t n[3] = {s.Ni, s.Nj, s.Nk};
  for (int d = 0; d < 3; ++d) {
    const double tol = 0.5 * std::min(model_w[static_cast<std::size_t>(d)], min_width(*stored[d], n[d]));
    for (std::int32_t i = 0; i <= n[d]; ++i) {
      const double sv = (*stored[d])[static_cast<std::size_t>(i)], mv = model[d][static_cast<std::size_t>(i)];
      if (mv > sv + tol || mv < sv - tol) return true;
    }
  }
  return false;
}

void close_input(FieldFileState& s) {
  if (s.in) s.in->close();
  s.in.reset();
}

// Ends a restart that does not fit the model: nothing staged is kept.
void give_up(FieldFileState& s) {
  close_input(s);
  s.takeover = RestartTakeOver{};
  task().FieldsReadFailed = true;
  console_line(kReadingFailed);
}

// A stored field holds numbers only: a NaN or an infinity taken as a temperature or a velocity
// keeps the passes from ever converging (the heat step's inner iterations ran without end).
template <class Real>
void require_finite(std::span<Real> values) {
  for (const Real v : values)
    if (!std::isfinite(v)) {
      console_line(Label_Line(4));
      console_line(" The field file holds a value that is not a number.");
      Error_Stop(40);
      return;
    }
}

// One stored field into the block's array: straight when the grid is unchanged, else through
// a work array of the stored size and the interpolation (the target's halo keeps its values).
void read_3d(RecordSource& in, const StoredGrid& sg, bool interpolate, std::int32_t ib, int file_field,
             const PoolView& target, std::vector<double>& work) {
  Set_Label("Sbr Read_3d");
  error_context().stop_on_io_error = true;
  const std::int64_t cells = Record_Count({sg.Ni + 2LL, sg.Nj + 2LL, sg.Nk + 2LL});
  Require_Records(in, cells);
  if (!interpolate) {
    Get_Reals(in, target.span());
    require_finite(target.span());
    return;
  }
  work.resize(static_cast<std::size_t>(cells));
  Get_Reals(in, work);
  require_finite(std::span<double>(work));
  const BlockGridAxes source{sg.Ni, sg.Nj, sg.Nk, sg.x, sg.y, sg.z};
  Interp_Field3d(source, work, model_axes(ib), target.span(), File_FieldPlacement(file_field));
}

void fill(const PoolView& f, double value) {
  const auto s = f.span();
  std::fill(s.begin(), s.end(), value);
}

// A stored real against the model's value: the file keeps single precision, so the model's
// value is rounded to it first (an unchanged 0.1 must match its stored self).
bool same_as_stored(double stored, double model) {
  return std::abs(stored - static_cast<double>(static_cast<float>(model))) <= CoordTol;
}

bool same_family(TurbulenceModel a, TurbulenceModel b) {
  auto family = [](TurbulenceModel m) {
    return is_sec_model(m) ? 34 : is_spalart_allmaras(m) ? 56 : code_of(m);
  };
  return family(a) == family(b);
}

}  // namespace

void Reinit_RestartTurbulence(const PoolView& tu) {
  const TaskParams& t = task();
  if (t.TurbModel == 2) {
    const double scale = t.Turb_level * t.V_scale;
    fill(tu, 1.5 * scale * scale);
  } else {
    fill(tu, t.Turb_level);
  }
}

RestartBlockArrays Pool_RestartArrays(std::int32_t ib) {
  RestartBlockArrays a;
  a.idCell = IntField(IntArray::idCell, ib);
  a.idFaceX = IntField(IntArray::idFaceX, ib);
  a.idFaceY = IntField(IntArray::idFaceY, ib);
  a.idFaceZ = IntField(IntArray::idFaceZ, ib);
  const DoubleArray order[kFileFieldCount] = {
      DoubleArray::p,      DoubleArray::delta_r, DoubleArray::u,      DoubleArray::v,      DoubleArray::w,
      DoubleArray::th,     DoubleArray::tu,      DoubleArray::distance, DoubleArray::rho, DoubleArray::cond_X,
      DoubleArray::cond_Y, DoubleArray::cond_Z,  DoubleArray::conv_X, DoubleArray::conv_Y, DoubleArray::conv_Z,
      DoubleArray::delta_p};
  for (int f = 0; f < kFileFieldCount; ++f) a.fields[static_cast<std::size_t>(f)] = Field(order[f], ib);
  return a;
}

void Read_Fields(std::int32_t ib) { Read_FieldsInto(ib, Pool_RestartArrays(ib)); }

void Read_Fields() { Read_Fields(grid().CurBlock); }

void Zero_SolidFaceVel(const RestartBlockArrays& a, std::int32_t ni, std::int32_t nj, std::int32_t nk) {
  const auto& u = a.fields[kF_u];
  const auto& v = a.fields[kF_v];
  const auto& w = a.fields[kF_w];
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (Code_Kind(a.idCell(i, j, k)) == kCellSolid) {
          u(i - 1, j, k) = u(i, j, k) = 0.0;
          v(i, j - 1, k) = v(i, j, k) = 0.0;
          w(i, j, k - 1) = w(i, j, k) = 0.0;
        }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (Code_Kind(a.idFaceX(i, j, k)) == kFacePlate) u(i, j, k) = 0.0;
        if (Code_Kind(a.idFaceY(i, j, k)) == kFacePlate) v(i, j, k) = 0.0;
        if (Code_Kind(a.idFaceZ(i, j, k)) == kFacePlate) w(i, j, k) = 0.0;
      }
}

namespace {

// Block 1 opens the file, reads its header and starts the take-over record; false when the file
// belongs to another model (nothing of it is taken over).
bool open_field_file(FieldFileState& s) {
  const GridBlock& g = grid();
  const TaskParams& t = task();
  s.takeover = RestartTakeOver{};
  s.takeover.blocks.resize(static_cast<std::size_t>(std::max(g.NBlocks, 0)));
  s.takeover.P_levelCur = t.P_gas;
  s.takeover.T_levelCur = t.T_ref;
  s.takeover.dPlevel_dt = t.P_gas_rate;
  s.takeover.HeatStepFactor = t.HeatTauFactor;
  s.legacy_regions = 0;
  s.in = std::make_shared<BinFileSource>();
  errno = 0;
  const int status = s.in->open(files().name(kInputFieldsFile));
  if (status != 0)
    Report_FileError(1, status, Open_Failure_Line("Input fields (restart) file", files().name(kInputFieldsFile), errno));
  const FieldFileHeader h = Read_FieldHeader(*s.in);
  s.FieldFileVersion = h.E;
  if (h.has_nblocks && h.nblocks != g.NBlocks) {
    give_up(s);
    return false;
  }
  return true;
}

// The block number in front of a block's data (files after the element-zero version); false when
// a later block's number is missing or another one (the rest of the file is not taken over).
bool read_block_number(FieldFileState& s, RecordSource& in, double E, std::int32_t ib) {
  if (E <= field_version::kNoElementZero) return true;
  if (ib == 1) {
    if (Get_Int(in) != 1) Report_IOError(1);
    return true;
  }
  std::int32_t stored_ib = 0;
  if (Try_Get_Int(in, stored_ib) != 0 || stored_ib != ib) {
    error_context().io_status = 0;
    give_up(s);
    return false;
  }
  return true;
}

// Stored radiating surfaces that no longer lie on the model's faces call for new view factors.
void check_stored_radiation(const BlockTakeOver& bt, const StoredGrid& sg, bool interpolated, std::int32_t ib) {
  StoredFaceGeometry geometry;
  geometry.interpolated = interpolated;
  geometry.grid = &sg;
  const std::array<double, 3> w = model_min_widths();
  const std::vector<double>* axes[3] = {&sg.x, &sg.y, &sg.z};
  const std::int32_t n[3] = {sg.Ni, sg.Nj, sg.Nk};
  for (int d = 0; d < 3; ++d) geometry.tol[d] = 0.5 * std::min(w[static_cast<std::size_t>(d)], min_width(*axes[d], n[d]));
  if (!Stored_RadiationFits(bt.elements, ib, geometry)) task().NewViewFactors = true;
}

// The run's values taken over from the stored parameter block.
void take_params(const StoredParams& sp, FieldFileState& s, std::int32_t ib) {
  const TaskParams& t = task();
  RestartTakeOver& to = s.takeover;
  to.V_scale = sp.entry[kP_VScale];
  if (sp.has_dPlevel_dt && !t.steady) {
    to.has_dPlevel_dt = true;
    to.dPlevel_dt = sp.entry[kP_dPlevel_dt];
  }
  if (sp.has_HeatStepFactor) {
    const double h = sp.entry[kP_HeatStepFactor];
    to.has_HeatStepFactor = true;
    to.HeatStepFactor = h;
    // Onto another grid the heat step starts more carefully, unless the multigrid heat solve is on.
    if (s.InterpFields && !amg::amg_params().set[2].use) to.HeatStepFactor = 0.1 * h <= 0.001 ? 0.001 : 0.1 * h;
  }
  to.model_time = t.ResetTimeHistory ? 0.0 : sp.entry[kP_ModelTime];
  if (ib == 1) to.StopTime_increase = to.model_time;
  to.IterNo = static_cast<std::int32_t>(sp.entry[kP_IterNo]);
}

// Reference levels of the file against the run's: a transient run or a sealed enclosure takes
// the file's pressure level, a steady run of an open one moves the pressures onto its own; a
// transient run takes the file's temperature level, a steady one moves the temperatures. The
// elements follow a level taken over when the restart is committed.
void match_levels(const RestartBlockArrays& a, const StoredParams& sp, const BlockGridAxes& mg, RestartTakeOver& to,
                  BlockTakeOver& bt) {
  const TaskParams& t = task();
  const double dP = sp.entry[kP_PLevel] - to.P_levelCur;
  const double dT = sp.entry[kP_TLevel] - to.T_levelCur;
  bt.stored_T_level = sp.entry[kP_TLevel];
  if (std::abs(dP) > CoordTol) {
    if (!t.steady || marking().EnclosureSealed) {
      to.P_levelCur = sp.entry[kP_PLevel];
    } else {
      const auto& p = a.fields[kF_p];
      for (int k = 1; k <= mg.Nk; ++k)
        for (int j = 1; j <= mg.Nj; ++j)
          for (int i = 1; i <= mg.Ni; ++i)
            if (Code_Kind(a.idCell(i, j, k)) != kCellSolid) p(i, j, k) += dP;
    }
  }
  if (std::abs(dT) > CoordTol) {
    if (t.steady) {
      for (PoolReal& v : a.fields[kF_th].span()) v = static_cast<PoolReal>(v + dT);
    } else {
      to.T_levelCur = sp.entry[kP_TLevel];
    }
  }
}

// The legacy per-block radiation matrix of old files, and whether the run may reuse the stored
// radiation data instead of computing new view factors.
void take_radiation_data(RecordSource& in, double E, const StoredParams& sp, RadiationModel stored_rad,
                         BlockTakeOver& bt, RestartTakeOver& to, std::int32_t ib) {
  TaskParams& t = task();
  const GridBlock& g = grid();
  std::vector<double> legacy_matrix;
  std::int64_t legacy_n = 0;
  if (E < field_version::kPerBlockRadMatrix && uses_view_factors(stored_rad)) {
    legacy_n = static_cast<std::int64_t>(bt.elements.count(kRADSRF)) + 2LL * bt.elements.count(kHOLE);
    const std::int64_t n2 = Record_Count({legacy_n, legacy_n});
    Require_Records(in, n2);
    legacy_matrix.resize(static_cast<std::size_t>(n2));
    Get_Reals(in, legacy_matrix);
  }
  if (!uses_view_factors(t.rad_model()) || t.NewViewFactors) return;
  const bool reusable = uses_view_factors(stored_rad) && same_as_stored(sp.entry[kP_PatchSizeExt], t.Patch_Size_Ext) &&
                        same_as_stored(sp.entry[kP_PatchSizeInt], t.Patch_Size_Int) &&
                        bt.elements.count(kRADSRF) == g.N_RADSRF[ib] && bt.elements.count(kHOLE) == g.N_HOLE[ib];
  if (!reusable) {
    t.NewViewFactors = true;
  } else if (!legacy_matrix.empty()) {
    // A stored matrix of another size than the run's cannot be reused.
    if (legacy_n != radiation_tables().RadMatrix.n) {
      t.NewViewFactors = true;
    } else {
      to.RadMatrix = legacy_matrix;
      to.has_RadMatrix = true;
    }
  }
}

// The wall record: wall temperatures and source coefficients, taken when the block and its
// walls are the model's.
void read_wall_record(RecordSource& in, const StoredGrid& sg, const BlockGridAxes& mg, RadiationModel stored_rad,
                      BlockTakeOver& bt, std::int32_t ib) {
  const std::int32_t nwall = Get_Int(in);
  if (nwall < 0) Report_IOError(1);
  const std::int64_t cells = Record_Count({sg.Ni + 2LL, sg.Nj + 2LL, sg.Nk + 2LL});
  Require_Records(in, cells + 3LL * nwall);
  Skip_Bytes(in, 4 * cells);
  const bool take = sg.Ni == mg.Ni && sg.Nj == mg.Nj && sg.Nk == mg.Nk && nwall == grid().NWall[ib];
  std::vector<double> values(3 * static_cast<std::size_t>(nwall));
  Get_Reals(in, values);
  require_finite(std::span<double>(values));
  if (take) {
    bt.wall_values = true;
    bt.Tw.resize(static_cast<std::size_t>(nwall));
    bt.Sc.resize(static_cast<std::size_t>(nwall));
    bt.Sp.resize(static_cast<std::size_t>(nwall));
    for (std::size_t e = 0; e < static_cast<std::size_t>(nwall); ++e) {
      bt.Tw[e] = values[3 * e];
      bt.Sc[e] = values[3 * e + 1];
      bt.Sp[e] = values[3 * e + 2];
    }
  }
  bt.clear_wall_coefficients = task().rad_model() != stored_rad;
}

// After the last block: the radiation matrix at the end of the file, then the take-over is
// committed.
void finish_file(FieldFileState& s, RecordSource& in, double E) {
  TaskParams& t = task();
  RestartTakeOver& to = s.takeover;
  if (E > field_version::kSecondFields && uses_view_factors(t.rad_model()) && !t.NewViewFactors) {
    const std::int64_t npatch = radiation_tables().RadMatrix.n;
    const std::int64_t n2 = Record_Count({npatch, npatch});
    if (n2 <= 0 || in.remaining() != 4 * n2) {
      // The stored matrix is not one of this run's size: compute it anew.
      t.NewViewFactors = true;
    } else {
      to.RadMatrix.resize(static_cast<std::size_t>(n2));
      Get_Reals(in, to.RadMatrix);
      require_finite(std::span<double>(to.RadMatrix));
      to.has_RadMatrix = true;
    }
  }
  close_input(s);
  Commit_RestartTakeOver();
}

}  // namespace

void Read_FieldsInto(std::int32_t ib, const RestartBlockArrays& a) {
  // The block being read is the current one (wall entries and repairs work on it).
  grid().CurBlock = ib;
  Select_Block(ib);
  Set_Label("Sbr Read_Fields");
  error_context().stop_on_io_error = true;
  FieldFileState& s = field_files();
  const GridBlock& g = grid();
  TaskParams& t = task();
  if (t.FieldsReadFailed) return;
  if (ib == 1 && !open_field_file(s)) return;
  if (!s.in) return;
  RecordSource& in = *s.in;
  const double E = s.FieldFileVersion;
  if (!read_block_number(s, in, E, ib)) return;

  // Stored grid and the comparison with the model's.
  const StoredGrid sg = Read_StoredGrid(in);
  const BlockGridAxes mg = model_axes(ib);
  s.InterpFields = grid_changed(sg, mg);
  if (s.InterpFields) console_line("  Interpolation fields.");
  BlockTakeOver& bt = s.takeover.blocks[static_cast<std::size_t>(ib - 1)];
  bt.interpolated = s.InterpFields;

  // Element section and parameter block.
  bt.elements = Read_StoredElements(in, E);
  check_stored_radiation(bt, sg, s.InterpFields, ib);
  const StoredParams sp = Read_StoredParams(in, E);
  const auto stored_rad = as_radiation_model(static_cast<std::int32_t>(sp.entry[kP_RadModel]));
  const auto stored_turb = as_turbulence_model(static_cast<std::int32_t>(sp.entry[kP_TurbModel]));
  take_params(sp, s, ib);
  RestartTakeOver& to = s.takeover;

  // First fields, on the run's reference levels.
  std::vector<double> work;
  for (int f : {kF_p, kF_delta_r, kF_u, kF_v, kF_w, kF_th})
    read_3d(in, sg, s.InterpFields, ib, f, a.fields[static_cast<std::size_t>(f)], work);
  match_levels(a, sp, mg, to, bt);
  bt.walls_from_field = stored_rad == RadiationModel::none || s.InterpFields;
  if (bt.walls_from_field && wall_table().blocks.contains(ib)) {
    const int ni = mg.Ni, nj = mg.Nj, nk = mg.Nk;
    Init_TwFromField({a.idCell.data(), ni, nj, nk}, {a.idFaceX.data(), ni, nj, nk}, {a.idFaceY.data(), ni, nj, nk},
                     {a.idFaceZ.data(), ni, nj, nk}, {a.fields[kF_th].data(), ni, nj, nk});
  }

  // Turbulence fields.
  if (has_transport_turbulence(stored_turb)) read_3d(in, sg, s.InterpFields, ib, kF_tu, a.fields[kF_tu], work);
  if (is_eddy_viscosity_model(stored_turb)) read_3d(in, sg, s.InterpFields, ib, kF_distance, a.fields[kF_distance], work);
  Set_Label("Sbr Read_3d");  // later failures carry the label of the field reader, as before
  // The new values need the velocity scale of the fields read, which the run measures once the
  // restart is committed (Take_RestartVelScale).
  if (is_turbulent(t.turb_model()) && !same_family(t.turb_model(), stored_turb)) bt.reinit_tu = true;
  if (is_eddy_viscosity_model(t.turb_model()) && (s.InterpFields || !is_eddy_viscosity_model(stored_turb))) t.InitTurbField = true;
  if (s.InterpFields) Zero_SolidFaceVel(a, mg.Ni, mg.Nj, mg.Nk);

  take_radiation_data(in, E, sp, stored_rad, bt, to, ib);

  // Second fields.
  if (E > field_version::kSecondFields) {
    for (int f : {kF_rho, kF_cond_X, kF_cond_Y, kF_cond_Z, kF_conv_X, kF_conv_Y, kF_conv_Z})
      read_3d(in, sg, s.InterpFields, ib, f, a.fields[static_cast<std::size_t>(f)], work);
    if (E > field_version::kDeltaP) read_3d(in, sg, s.InterpFields, ib, kF_delta_p, a.fields[kF_delta_p], work);
  }

  if (E > field_version::kWallRecord) read_wall_record(in, sg, mg, stored_rad, bt, ib);

  // Legacy closed-region record of the versions that carried it.
  if (E > field_version::kRegionRecordFirst && E < field_version::kRegionRecordLast) {
    if (ib == 1) s.legacy_regions = Get_Int(in);
    if (s.legacy_regions > 1) Skip_Bytes(in, 4 * Record_Count({sg.Ni, sg.Nj, sg.Nk}));
  }
  bt.read = true;

  if (ib == g.NBlocks) finish_file(s, in, E);
  // The restored fields brought into line with this run's bodies, walls and regions.
  Set_WallHaloT(a, ib);
  Set_FixedBodyT(a, ib);
  Set_RegionInitT(a, ib, to.model_time, to.T_levelCur);
  Zero_BodyVel(a, ib);
  if (ib == g.NBlocks) Zero_ModelField();
}

}  // namespace solver
