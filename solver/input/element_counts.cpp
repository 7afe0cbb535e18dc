#include "input/element_counts.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "elements/element_lists.hpp"
#include "errors/error_stop.hpp"
#include "input/content_check.hpp"
#include "input/grid_reader.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

using Table = BlockTable<std::int32_t> GridBlock::*;
using Max = std::int32_t GridBlock::*;

// The 20 element kinds of a block head that are read, checked and kept (in file order; the
// phase-change count and the boundary elements are handled in place).
struct CountLine {
  const char* name;
  Table count;
  Max max;
};

const CountLine kBeforeSolid[] = {
    {"N_PLATE", &GridBlock::N_PLATE, &GridBlock::MaxN_PLATE},
    {"N_PERF", &GridBlock::N_PERF, &GridBlock::MaxN_PERF},
    {"N_OPEN", &GridBlock::N_OPEN, &GridBlock::MaxN_OPEN},
    {"N_VENT", &GridBlock::N_VENT, &GridBlock::MaxN_VENT},
    {"N_FAN", &GridBlock::N_FAN, &GridBlock::MaxN_FAN},
    {"N_WALL", &GridBlock::N_WALL, &GridBlock::MaxN_WALL},
    {"N_HOLE", &GridBlock::N_HOLE, &GridBlock::MaxN_HOLE},
    {"N_SYMM", &GridBlock::N_SYMM, &GridBlock::MaxN_SYMM},
    {"N_CYCLIC", &GridBlock::N_CYCLIC, &GridBlock::MaxN_CYCLIC},
    {"N_RADSRF", &GridBlock::N_RADSRF, &GridBlock::MaxN_RADSRF},
    {"N_SOLID", &GridBlock::N_SOLID, nullptr},
};
const CountLine kAfterPcm[] = {
    {"N_POROUS", &GridBlock::N_POROUS, &GridBlock::MaxN_POROUS},
    {"N_TRICELL", &GridBlock::N_TRICELL, &GridBlock::MaxN_TRICELL},
    {"N_HSRC", &GridBlock::N_HSRC, &GridBlock::MaxN_HSRC},
    {"N_MSRC", &GridBlock::N_MSRC, &GridBlock::MaxN_MSRC},
    {"N_SBDOUT", &GridBlock::N_SBDOUT, &GridBlock::MaxN_SBDOUT},
    {"N_REGION", &GridBlock::N_REGION, &GridBlock::MaxN_REGION},
    {"N_TEC", &GridBlock::N_TEC, &GridBlock::MaxN_TEC},
    {"N_GRDBLK", &GridBlock::N_GRDBLK, &GridBlock::MaxN_GRDBLK},
};

// Reports a content check with its message and the block number, and stops (code 102).
[[noreturn]] void refuse(const std::string& text, std::int64_t block) { Refuse_Content(text, block, 5, true); }

void read_status(int status) { Check_Status(status, 1); }

bool above_limit(std::int64_t count) { return static_cast<std::uint32_t>(count) > static_cast<std::uint32_t>(kMaxElementIndex); }

class CountReader {
 public:
  CountReader(textio::FreeFormReader& in, std::int32_t ib) : in_(in), ib_(ib) {}

  std::int32_t read_checked(const char* name, const char* text = nullptr) {
    std::int32_t value = 0;
    read_status(in_.read(value));
    if (above_limit(value)) refuse(text ? text : std::string(" Wrong ") + name + " in block ", ib_);
    return value;
  }
  void read_kept(const CountLine& line) {
    GridBlock& g = grid();
    const std::string name = line.name;
    std::int32_t value = 0;
    if (name == "N_CYCLIC") {
      // Cyclic planes come in pairs, and only on the outer block's boundary.
      read_status(in_.read(value));
      if (value % 2 != 0 || (value > 0 && ib_ != 1)) refuse(" Not even number of CYCLIC", ib_);
      if (above_limit(value)) refuse(" Wrong N_CYCLIC in block ", ib_);
    } else {
      value = read_checked(line.name, name == "N_TEC" ? " Incorrect N_TEC in block " : nullptr);
    }
    (g.*line.count)[ib_] = value;
    if (line.max) g.*line.max = std::max(g.*line.max, value);
  }

 private:
  textio::FreeFormReader& in_;
  std::int32_t ib_;
};

bool begins_with(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

void get_Elms_Num() {
  Set_Label("Sbr get_Elms_Num");
  ErrorContext& context = error_context();
  context.stop_on_io_error = true;
  GridBlock& g = grid();
  for (auto* max : {&g.MaxN_SOLID, &g.MaxN_POROUS, &g.MaxN_FAN, &g.MaxN_OPEN, &g.MaxN_VENT, &g.MaxN_PERF,
                    &g.MaxN_PLATE, &g.MaxN_WALL, &g.MaxN_SYMM, &g.MaxN_CYCLIC, &g.MaxN_RADSRF, &g.MaxN_TRICELL,
                    &g.MaxN_HOLE, &g.MaxN_HSRC, &g.MaxN_MSRC, &g.MaxN_SBDOUT, &g.MaxN_REGION, &g.MaxN_TEC,
                    &g.MaxN_GRDBLK, &g.MaxN_BNDELEM, &g.MaxN_VSOLID, &g.MaxN_DELPHI, &g.MaxN_STUBBLK, &g.MaxN_VOLEL,
                    &g.MaxN_FACEEL, &g.MaxN_TRIEL, &g.MaxTableSize, &g.NSurfaces, &g.NStubBlocks, &g.NProbes})
    *max = 0;

  textio::FreeFormReader in(files().name(kElementsFile));
  if (!in.is_open()) {
    context.io_status = in.open_status();
    context.message = textio::fixed_width(" Impossible to open the Elements file.", 50);
    Check_IOStat_C(1, Open_Failure_Line("Elements file", files().name(kElementsFile), in.open_errno()));
  }
  Skip_Comments(in);
  std::int32_t version = 0;
  read_status(in.read(version));
  if (version != 34) {
    context.message = textio::fixed_width(" Incorrect versionNumber value.", 50);
    Check_IOStat_C(2);
  }

  std::vector<bool> seen(static_cast<std::size_t>(g.NBlocks) + 1, false);
  std::int32_t ib = 0;
  for (std::int32_t section = 1; section <= g.NBlocks; ++section) {
    Skip_Comments(in);
    std::string label;
    read_status(in.read(label));
    if (label.substr(0, 7) != "BEGINGB") {
      context.message = textio::fixed_width(" Begin label of the block not found.", 50);
      Check_IOStat_C(2);
    }
    read_status(in.read(ib));
    g.CurBlock = ib;
    if (ib < 1 || ib > g.NBlocks) {
      context.message = textio::fixed_width(" Wrong number of the block.", 50);
      Check_IOStat_C(2);
    }
    // A block read twice would leave another without its elements.
    if (seen[static_cast<std::size_t>(ib)]) refuse(" Repeated number of the block", ib);
    seen[static_cast<std::size_t>(ib)] = true;

    Skip_Comments(in);
    CountReader counts(in, ib);
    for (const CountLine& line : kBeforeSolid) counts.read_kept(line);
    const std::int32_t n_pcm = counts.read_checked("N_PCM");
    for (const CountLine& line : kAfterPcm) counts.read_kept(line);
    g.N_SOLID[ib] += g.N_TEC[ib] + n_pcm;
    const std::int32_t n_bndelem = counts.read_checked("N_BNDELEM");
    g.N_BNDELEM[ib] = n_bndelem;
    g.MaxN_SOLID = std::max(g.MaxN_SOLID, g.N_SOLID[ib] + n_bndelem);
    std::int32_t table_size = 0;
    read_status(in.read(table_size));
    if (table_size < 1) {
      context.message = textio::fixed_width(" Incorrect Max. Table Size value.", 50);
      Check_IOStat_C(2);
    }
    g.MaxTableSize = std::max(g.MaxTableSize, table_size);

    // The records themselves are read by the element input; here only some kinds are counted.
    for (std::string line;;) {
      read_status(in.read_line(line));
      if (line.size() > 80) line.resize(80);
      if (begins_with(line, "ENDGB")) break;
      if (begins_with(line, "VSOLID")) ++g.N_VSOLID[ib];
      else if (begins_with(line, "SURFACE")) ++g.NSurfaces;
      else if (begins_with(line, "STUBBLK")) ++g.N_STUBBLK[ib];
      else if (begins_with(line, "DELPHI")) {
        ++g.N_SOLID[ib];
        ++g.N_DELPHI[ib];
      }
    }
    if (ib == 1) g.N_SOLID[1] += hybrid_cells().NFullHybrid;
    if (above_limit(g.N_SOLID[ib])) refuse(" Wrong N_SOLID in block ", ib);
    g.MaxN_VSOLID = std::max(g.MaxN_VSOLID, g.N_VSOLID[ib]);
    g.MaxN_DELPHI = std::max(g.MaxN_DELPHI, g.N_DELPHI[ib]);
    g.MaxN_STUBBLK = std::max(g.MaxN_STUBBLK, g.N_STUBBLK[ib]);
    g.MaxN_SOLID = std::max(g.MaxN_SOLID, g.N_SOLID[ib]);
    g.NStubBlocks += g.N_STUBBLK[ib];

    if (ib == 1 && task().ReadSbdFile) {
      // Every boundary face of block 1 may receive a fan, an opening or a wall from the
      // sub-domain boundary data.
      const std::int64_t ni = g.Ni[1], nj = g.Nj[1], nk = g.Nk[1];
      const std::int64_t faces = 2 * (ni * nj + nj * nk + nk * ni);
      for (auto [table, max, name] : {std::tuple{&GridBlock::N_FAN, &GridBlock::MaxN_FAN, " Wrong N_FAN in block "},
                                      std::tuple{&GridBlock::N_OPEN, &GridBlock::MaxN_OPEN, " Wrong N_OPEN in block "},
                                      std::tuple{&GridBlock::N_WALL, &GridBlock::MaxN_WALL, " Wrong N_WALL in block "}}) {
        const std::int64_t grown = (g.*table)[1] + faces;
        if (grown > kMaxElementIndex) refuse(name, 1);
        (g.*table)[1] = static_cast<std::int32_t>(grown);
        g.*max = std::max(g.*max, (g.*table)[1]);
      }
    }
    g.N_VOLEL[ib] = g.N_SOLID[ib] + g.N_STUBBLK[ib] + g.N_POROUS[ib] + g.N_GRDBLK[ib] + 1;
    g.N_FACEEL[ib] = g.N_VENT[ib] + g.N_PERF[ib] + g.N_SYMM[ib] + g.N_HOLE[ib] + g.N_PLATE[ib] + g.N_RADSRF[ib] +
                     g.N_MSRC[ib] + g.N_CYCLIC[ib] + g.N_OPEN[ib] + g.N_FAN[ib] + g.N_WALL[ib];
    g.N_TRIEL[ib] = g.N_TRICELL[ib];
    g.MaxN_VOLEL = std::max(g.MaxN_VOLEL, g.N_BNDELEM[ib] + g.N_VOLEL[ib]);
    g.MaxN_FACEEL = std::max(g.MaxN_FACEEL, g.N_FACEEL[ib]);
    g.MaxN_TRIEL = std::max(g.MaxN_TRIEL, g.N_TRIEL[ib]);
  }

  Skip_Comments(in);
  std::int32_t probes = 0;
  read_status(in.read(probes));
  if (above_limit(probes)) refuse(" Wrong Number of PROBEs in block ", ib);
  g.NProbes = probes;
  g.HasMassSources = g.MaxN_MSRC != 0;
}

}  // namespace solver
