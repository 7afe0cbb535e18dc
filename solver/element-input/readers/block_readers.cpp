// Nested grid blocks and stub blocks (records of where each block lies) and sub-domain
// outputs (boxes whose boundary data are written after the run).
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/subdomain_outputs.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

// Block number, box and its checks of both kinds; `number` is the running number g or s.
IndexBox read_block_box(std::int32_t number) {
  IndexBox box{};
  int status = 0;
  textio::FreeFormReader& in = current_file().reader();
  for (int pair = 0; pair < 3 && status == 0; ++pair) {
    std::string line;
    status = in.read_line(line);
    if (status == 0) status = parse_2i8(line, box[2 * pair], box[2 * pair + 1]);
  }
  if (status != 0) stop_with(1, element_line(number, "<Block bound indexes>"), 101);
  if (!box_in_block(box)) stop_with(2, numbered_line(number, "Incorrect bounds of the GridBlock"), 102);
  return box;
}

std::int32_t read_block_number() {
  std::int32_t value = 0;
  current_file().try_read_int(value);
  Check_IOStat(1);
  if (value < 1 || value > grid().NBlocks) stop_with(1, element_line(value, "<Block bound indexes>"), 101);
  return value;
}

GrdBlkRecord* block_record(std::int32_t m) {
  auto& records = zonal().GrdBlk;
  return records.contains(m) ? &records[m] : nullptr;
}

void fill_record(GrdBlkRecord& record, const IndexBox& box, std::int32_t type) {
  record.parent = grid().CurBlock;
  set_box_members(record, box);
  record.gType = type;
}

void echo_block_head(const char* word, std::int32_t number, const IndexBox& box) {
  echo_blank();
  echo_blank();
  echo_line(std::string(word) + textio::I(number, 3) + ";");
  echo_volume_position(box);
}

}  // namespace

void get_GRDBLK() {
  begin_reader("get_GRDBLK", " GRDBLK #");
  auto& s = input_state();
  next_element_index(static_cast<int>(Kind::GRDBLK));
  const std::int32_t g = ++s.grdblk_count;
  error_context().stop_on_io_error = true;
  set_element_id(-1);
  set_element_name("GRDBLK");
  const std::int32_t n = read_block_number();
  std::int32_t type = 0;
  current_file().try_read_int(type);
  Check_IOStat(1);
  if (as_grid_type(type) != GridType::passive) {
    s.LastGrdBlk = n;
    if (as_grid_type(type) == GridType::zonal && task().rad_model() == RadiationModel::exchange_lines) {
      console_line(Label_Line(2));
      console_line(" Zonal grid can be used with None or");
      console_line(" Advanced Radiation Model.");
      Error_Stop(34);
    }
  }
  const IndexBox box = read_block_box(g);
  const std::int32_t ib = grid().CurBlock;
  if (as_grid_type(type) == GridType::zonal) {
    const std::int32_t e = new_volume_entry(kVolGrdblk, n);
    set_volume_box(e, box);
  } else {
    ++N_GrdBlkNoVol(ib);
  }
  if (GrdBlkRecord* record = block_record(n)) fill_record(*record, box, type);
  if (!echo_on()) return;
  echo_block_head(" GRDBLK #", g, box);
  echo_blank();
  echo_line("        Block Number: " + i5(n));
  echo_line("        Block Type: " + i5(type));
}

void get_STUBBLK() {
  begin_reader("get_STUBBLK", " STUBBLK #");
  auto& s = input_state();
  error_context().stop_on_io_error = true;
  set_element_id(-1);
  set_element_name("STUBBLK");
  next_element_index(static_cast<int>(Kind::STUBBLK));
  const std::int32_t stub = ++s.stubblk_count;
  const std::int32_t own = read_block_number();
  const IndexBox box = read_block_box(stub);
  const std::int32_t e = new_volume_entry(kVolStubblk, stub);
  set_volume_box(e, box);
  if (GrdBlkRecord* record = block_record(grid().NBlocks + stub)) {
    fill_record(*record, box, code_of(GridType::stub));
    record->extra = own;
  }
  if (!echo_on()) return;
  echo_block_head(" STUBBLK #", stub, box);
  echo_line("        Block Own Number: " + i5(own));
}

void get_SBDOUT() {
  begin_reader("get_SBDOUT", " SBDOUT #");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::SBDOUT));
  const std::int32_t ib = grid().CurBlock;
  auto& o = sbdouts();
  auto& file = current_file();
  ElementHead head;
  read_id_and_names(head, "<ID Sbdout>", "<Name SBDOUT>", "<Name SBDOUT>", 256);
  o.ID_SBDOUT(n, ib) = head.id;
  o.Name_SBDOUT(n, ib) = head.name;
  o.Name2_SBDOUT(n, ib) = head.name2;
  // The output file's sides and nodes reach one cell beyond the box, so the box must lie inside
  // the block's cells: a lower index of 0 would reach below the ghost layer.
  const IndexBox b = current_file().read_box("<bound indexes>");
  if (!box_in_block(b)) Input_Error("Incorrect bounds of the SubDomain");
  set_box_fields(o, n, ib, b);
  std::string path;
  file.try_read_line(path);
  Check_InputItem("<File name SBDOUT>");
  const std::string_view trimmed_path = textio::trim_right(path);
  // A longer path would be cut to a different file name: refused rather than shortened.
  if (trimmed_path.size() > 255) Input_Error(" File name is longer than 255 characters");
  else if (trimmed_path.empty()) Input_Error(" File name must be specified");
  o.FileName_SBDOUT(n, ib) = textio::fixed_width(path, 255);

  if (!echo_on()) return;
  echo_heading(" SBDOUT  ", head.name);
  echo_blank();
  echo_line(" Submodel Boundary Data Object");
  echo_blank();
  echo_volume_position(b);
  echo_blank();
  echo_line(" File name for output: " + trimmed(o.FileName_SBDOUT(n, ib).view()));
}

}  // namespace solver::element_input
