#include "fields/field_writer.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "binio/bin_file.hpp"
#include "errors/error_stop.hpp"
#include "fields/bin_record_file.hpp"
#include "fields/field_file_state.hpp"
#include "fields/grid_interpolation.hpp"
#include "state/file_table.hpp"
#include "state/model_codes.hpp"

namespace solver {
namespace {

void check(int status) {
  error_context().io_status = status;
  Check_IOStat(1);
}

// Moves the existing copies one number up: the last one is dropped, except that a single
// copy is never deleted before its successor exists (the rename into place replaces it).
void rotate_copies(const std::vector<std::string>& names) {
  const auto keep = static_cast<std::int32_t>(names.size());
  std::int32_t existing = 0;
  while (existing < keep && Bin_Exists(names[static_cast<std::size_t>(existing)]) == 0) ++existing;
  for (std::int32_t n = existing; n >= 1; --n) {
    if (n == keep) {
      if (keep > 1) Bin_Delete(names[static_cast<std::size_t>(n - 1)]);
    } else {
      Bin_Rename(names[static_cast<std::size_t>(n - 1)], names[static_cast<std::size_t>(n)]);
    }
  }
}

void start_pass(FieldFileState& s, std::string_view title, std::int32_t nblocks) {
  if (s.out) {  // an unfinished pass: its partial file is of no use
    s.out->close();
    Bin_Delete(s.out_temp_name);
  }
  s.out_final_name = files().output_fields_name;
  s.out_temp_name = s.out_final_name + ".tmp";
  Check_Replaceable(s.out_final_name, 1);
  Check_Replaceable(s.out_temp_name, 1);
  s.out = std::make_shared<BinFileSink>();
  check(s.out->open(s.out_temp_name));
  Write_FieldHeader(*s.out, title, nblocks);
}

void finish_pass(FieldFileState& s, std::span<const double> rad_matrix) {
  if (!rad_matrix.empty()) Write_RadMatrix(*s.out, rad_matrix);
  const int closed = s.out->close();
  s.out.reset();
  check(closed);
  const std::vector<std::string>& copies = files().FieldFileNames;
  if (s.rotation_pending && !copies.empty() && s.out_final_name == copies.front()) {
    rotate_copies(copies);
    s.rotation_pending = false;
  }
  Check_Replaceable(s.out_final_name, 1);
  std::error_code ec;
  std::filesystem::rename(s.out_temp_name, s.out_final_name, ec);  // replaces the old file at once
  if (ec) {
    // The complete new file stays under its temporary name; nothing is lost.
    check(-1);
  }
  s.out_temp_name.clear();
}

}  // namespace

std::int32_t File_FieldPlacement(int field) {
  switch (field) {
    case kF_u: case kF_cond_X: case kF_conv_X: return kFaceX;
    case kF_v: case kF_cond_Y: case kF_conv_Y: return kFaceY;
    case kF_w: case kF_cond_Z: case kF_conv_Z: return kFaceZ;
    default: return kCellCentred;
  }
}

void Write_FieldBlock(const FieldBlockRecord& rec, std::int32_t nblocks, std::string_view title,
                      std::span<const double> rad_matrix) {
  Set_Label("Sbr Write_Fields");
  error_context().stop_on_io_error = true;
  FieldFileState& s = field_files();
  if (rec.ib == 1) start_pass(s, title, nblocks);
  if (!s.out) check(-1);  // a block without a pass begun at block 1

  Write_BlockGrid(*s.out, rec.ib, rec.grid);
  Write_ElementSection(*s.out, rec.elements);
  Write_ParamBlock(*s.out, rec.params);

  const auto turb_model = as_turbulence_model(static_cast<std::int32_t>(rec.params.entry[kP_TurbModel]));
  const std::size_t cells = static_cast<std::size_t>(rec.grid.Ni + 2) * static_cast<std::size_t>(rec.grid.Nj + 2) *
                            static_cast<std::size_t>(rec.grid.Nk + 2);
  Set_Label("Sbr Write_3d");
  for (int f = 0; f < kFileFieldCount; ++f) {
    if ((f == kF_tu && !has_transport_turbulence(turb_model)) || (f == kF_distance && !is_eddy_viscosity_model(turb_model)))
      continue;
    const auto& field = rec.fields[static_cast<std::size_t>(f)];
    if (field.size() < cells) check(-1);  // a field that does not cover the block
    Write_3dValues(*s.out, field.first(cells));
  }
  Set_Label("Sbr Write_Fields");
  Write_WallRecord(*s.out, rec.wall_index, rec.Tw, rec.Sc, rec.Sp);
  if (rec.ib == nblocks) finish_pass(s, rad_matrix);
}

}  // namespace solver
