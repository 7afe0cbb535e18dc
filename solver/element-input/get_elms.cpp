#include "element-input/get_elms.hpp"

#include <memory>
#include <string>

#include "element-input/element_file.hpp"
#include "element-input/element_kinds.hpp"
#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/input_state.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/readers.hpp"
#include "elements/triangles.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

constexpr int kHeaderCountLines = 22;

// The block head's count of a kind in block ib (the counting pass's value), or -1 when the
// kind has no count of its own in the head.
std::int32_t head_count(Kind kind, std::int32_t ib) {
  auto& g = grid();
  switch (kind) {
    case Kind::SOLID: return g.N_SOLID[ib];
    case Kind::VSOLID: return g.N_VSOLID[ib];
    case Kind::DELPHI: return g.N_DELPHI[ib];
    case Kind::POROUS: return g.N_POROUS[ib];
    case Kind::GRDBLK: return g.N_GRDBLK[ib];
    case Kind::STUBBLK: return g.N_STUBBLK[ib];
    case Kind::TRICELL: return g.N_TRICELL[ib];
    case Kind::FAN: return g.N_FAN[ib];
    case Kind::OPEN: return g.N_OPEN[ib];
    case Kind::VENT: return g.N_VENT[ib];
    case Kind::PERF: return g.N_PERF[ib];
    case Kind::PLATE: return g.N_PLATE[ib];
    case Kind::WALL: return g.N_WALL[ib];
    case Kind::SYMM: return g.N_SYMM[ib];
    case Kind::CYCLIC: return g.N_CYCLIC[ib];
    case Kind::HOLE: return g.N_HOLE[ib];
    case Kind::HSRC: return g.N_HSRC[ib];
    case Kind::MSRC: return g.N_MSRC[ib];
    case Kind::RADSRF: return g.N_RADSRF[ib];
    case Kind::SBDOUT: return g.N_SBDOUT[ib];
    case Kind::REGION: return g.N_REGION[ib];
    case Kind::TEC: return g.N_TEC[ib];
    default: return -1;
  }
}

// Kinds whose block-1 count the counting pass enlarges for sub-domain boundary elements.
bool enlarged_in_block_one(Kind kind) { return kind == Kind::FAN || kind == Kind::OPEN || kind == Kind::WALL; }

void reset_block_counters(std::int32_t ib) {
  auto& s = input_state();
  s.count.fill(0);
  s.NFaceElem = 0;
  s.NTriElem = 0;
  N_VarThermal(ib) = 0;
  N_SolidType3(ib) = 0;
  trackers().SumIn = 0;
  trackers().SumOut = 0;
}

std::string kind_name(Kind kind) {
  for (int i = 0; i < kind_table_size(); ++i)
    if (kind_table()[i].kind == kind) return std::string(kind_table()[i].keyword);
  return "?";
}

// After a block's "ENDGB": every kind must have as many sections as its head announced.
void check_block_counts(std::int32_t ib) {
  Set_Label("Sbr get_Elms");
  const auto& s = input_state();
  for (int k = 0; k < kKindCount; ++k) {
    const Kind kind = static_cast<Kind>(k);
    if (kind == Kind::PCM || kind == Kind::SURFACE || kind == Kind::ENDGB) continue;
    const std::int32_t expected = head_count(kind, ib);
    if (expected < 0) continue;
    if (ib == 1 && task().ReadSbdFile && enlarged_in_block_one(kind)) continue;
    if (s.count[k] < expected) {
      console_line(Label_Line(2));
      console_line(" Block" + textio::I(ib, 5) + ": " + textio::I(s.count[k], 0) + " " + kind_name(kind) +
                   " sections, the block head counts " + textio::I(expected, 0));
      Error_Stop(39);
    }
  }
}

void read_block(ElementFile& file) {
  auto& g = grid();
  auto& s = input_state();
  file.skip_comments();
  file.skip_line();  // the begin label
  std::int32_t ib = 0;
  file.try_read_int(ib);
  Check_IOStat(1);
  if (ib < 1 || ib > g.NBlocks) stop_with(2, " Wrong number of the block.", 102);
  g.CurBlock = ib;
  Select_Block(ib);
  s.NVolElem = 0;
  start_volume_list();
  error_context().stop_on_io_error = true;
  file.skip_comments();
  for (int line = 0; line < kHeaderCountLines; ++line) file.skip_line();
  reset_block_counters(ib);

  for (;;) {
    file.skip_comments();
    std::string word;
    error_context().io_status = file.reader().read(word);
    Check_IOStat(1);
    const std::string keyword = section_keyword(word);
    const std::optional<Kind> kind = match_keyword(keyword);
    if (!kind) {
      Set_Label("Sbr get_Elms");
      console_line(Label_Line(2));
      console_line(" Unknown element name: " + keyword);
      Error_Stop(37);
    }
    if (*kind == Kind::ENDGB) break;
    for (int i = 0; i < kind_table_size(); ++i)
      if (kind_table()[i].kind == *kind) kind_table()[i].reader();
    Set_Label("Sbr get_Elms");
  }
  if (ib == 1) Add_HybridSolids();  // block 1's solid count also holds its stand-alone hybrid cells
  Set_Label("Sbr get_Elms");
  check_block_counts(ib);
  g.N_VOLEL[ib] -= N_GrdBlkNoVol(ib);
}

}  // namespace

std::int32_t& N_GrdBlkNoVol(std::int32_t ib) { return grid().N_Extra1[ib]; }
std::int32_t& N_VarThermal(std::int32_t ib) { return grid().N_Extra2[ib]; }
std::int32_t& N_SolidType3(std::int32_t ib) { return grid().N_Extra3[ib]; }
std::int32_t& N_HiddenElem(std::int32_t ib) { return grid().NInComposite[ib]; }

std::int32_t table_capacity() { return grid().MaxTableSize > 0 ? grid().MaxTableSize : 0; }

std::int32_t next_element_index(int kind_index) {
  const Kind kind = static_cast<Kind>(kind_index);
  auto& s = input_state();
  const std::int32_t ib = grid().CurBlock;
  const std::int32_t n = ++s.count[kind_index];
  const std::int32_t limit = head_count(kind, ib);
  if (limit >= 0 && n > limit) {
    Input_Error("More " + kind_name(kind) + " sections than the block head counts (" + textio::I(limit, 0) + ")");
    error_context().input_error_count = 50;
    Error_Stop(39);
  }
  return n;
}

void get_Elms() {
  auto& s = input_state();
  auto& context = error_context();
  Set_Label("Sbr get_Elms");
  context.stop_on_io_error = true;
  if (s.elements_file.empty()) s.elements_file = files().name(kElementsFile);
  // Attach the run's listing before the first echo, or the section header never reaches it.
  if (s.listing == nullptr && files().listing.is_open()) s.listing = &files().listing;
  if (task().printFields) {
    echo_blank();
    echo_blank();
    echo_line("        C O M P O N E N T S ");
  }
  textio::FreeFormReader reader(s.elements_file);
  if (!reader.is_open()) {
    context.io_status = reader.open_status();
    context.message = " Impossible to open the Elements file.";
    Check_IOStat_C(1, Open_Failure_Line("Elements file", s.elements_file, reader.open_errno()));
  }
  ElementFile file(reader);
  FileScope scope(file);
  file.skip_comments();
  file.skip_line();  // the version line
  s.grdblk_count = 0;
  s.stubblk_count = 0;
  s.LastGrdBlk = 0;

  for (std::int32_t pass = 1; pass <= grid().NBlocks; ++pass) read_block(file);

  Set_Label("Sbr get_Elms");
  context.stop_on_io_error = true;
  file.skip_comments();
  file.skip_line();  // the probe count
  for (std::int32_t p = 1; p <= grid().NProbes; ++p) {
    Set_Label("Sbr get_Elms");
    context.stop_on_io_error = true;
    file.skip_comments();
    get_PROBE();
  }
  Read_ArbProps();
  Set_Label("Sbr get_Elms");
  if (surfaces().counter != grid().NSurfaces) {
    console_line(Label_Line(2));
    console_line(" " + textio::I(surfaces().counter, 0) + " SURFACE sections, the counting pass found " +
                 textio::I(grid().NSurfaces, 0));
    Error_Stop(39);
  }

  if (context.input_error_count != 0) {
    context.input_error_count = 50;
    Error_Stop(context.last_input_error_code);
  }
  Derive_RunSettings();
  if (task().printFields) {
    echo_blank();
    echo_blank();
    echo_blank();
  }
}

}  // namespace solver::element_input
