// Tri-cells (non-rectangular solid pieces in a box of cells), triangulated surfaces carried
// into the results, and probes (points whose values the run records).
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/numeric_constants.hpp"
#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/probes.hpp"
#include "elements/triangles.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {

void get_TRICELL() {
  begin_reader("get_TRICELL", " TRICELL #");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::TRICELL));
  const std::int32_t t = new_tri_entry(n);
  const std::int32_t ib = grid().CurBlock;
  auto& tc = tricells();
  auto& file = current_file();
  ElementHead head;
  read_id_and_names(head, "<ID Tricell>", "<Name TriCell>", "<Name TriCell>");
  set_tri_names(t, head.name, head.name2);
  tc.linkId(n, ib) = component_number(head.name2, "<Name TriCell>");
  const IndexBox b = file.read_box("<Block bound indexes>");
  set_tri_box(t, b);
  if (!box_in_block(b)) stop_with(2, numbered_line(n, "Incorrect bounds of the TriCell"), 38);

  const std::int32_t type = file.read_int("type_TRICELL");
  if (type < 1 || type > 7) Input_Error("Incorrect type_TRICELL");
  const std::int32_t id1 = file.read_int("id_TRICELL");
  tc.type_TRICELL(n, ib) = type;
  tc.id_TRICELL(n, ib) = id1;
  if (type != 5) {
    const std::int32_t id2 = file.read_int("id_TRICELL");
    tc.id2_TRICELL(n, ib) = id2;
    const bool one_cell = b[0] == b[1] && b[2] == b[3] && b[4] == b[5];
    if (type == 1) {
      if ((b[0] != b[1] && id1 != 1) || (b[2] != b[3] && id1 != 2) || (b[4] != b[5] && id1 != 3))
        Input_Error("Incorrect bounds of the TriCell");
      if (id1 < 1 || id1 > 3 || id2 < 1 || id2 > 4) Input_Error("Incorrect id_TRICELL");
    } else if (type == 2) {
      if (!one_cell) Input_Error("Incorrect bounds of the TriCell");
      if (id1 != 0 || id2 < 1 || id2 > 8) Input_Error("Incorrect id_TRICELL");
    } else if (type == 3) {
      if (!one_cell) Input_Error("Incorrect bounds of the TriCell");
      if (id1 < 1 || id1 > 3 || id2 < 1 || id2 > 8) Input_Error("Incorrect id_TRICELL");
    }
    if (type != 7) {
      const double lx = file.read_real("X Lambda TRICELL");
      const double ly = file.read_real("Y Lambda TRICELL");
      const double lz = file.read_real("Z Lambda TRICELL");
      tc.lam_TRICELL_X(n, ib) = lx;
      tc.lam_TRICELL_Y(n, ib) = ly;
      tc.lam_TRICELL_Z(n, ib) = lz;
      if (lx == 0 && ly == 0 && lz == 0) tc.noLam_TRICELL(n, ib) = true;
    }
  }
  Tricell_Orient(n, ib);

  if (!echo_on()) return;
  echo_heading(" TRICELL #" + textio::I(n, 3, 3) + "; ", head.name);
  echo_volume_position(b);
  echo_blank();
  echo_line("       TYPE ");
  echo_line("  " + std::string(Tricell_TypeName(type)));
  echo_line("  Id1 =" + i5(id1) + "  Id2 =" + i5(tc.id2_TRICELL(n, ib)));
}

void get_SURFACE() {
  begin_reader("get_SURFACE", " SURFACE #");
  auto& store = surfaces();
  const std::int32_t p = ++store.counter;
  auto& file = current_file();
  // The counting pass found fewer SURFACE sections: there is no record for this one.
  if (p > static_cast<std::int32_t>(store.records.size())) {
    Input_Error("More SURFACE sections than the counting pass found");
    error_context().input_error_count = 50;
    Error_Stop(39);
  }
  SurfaceRecord& rec = store(p);
  rec.block_SURFACE = grid().CurBlock;
  rec.ID_SURFACE = file.read_int("<ID Surface>");
  set_element_id(rec.ID_SURFACE);
  const std::string name = file.read_text("<Name Surface>", 255);
  rec.Name_SURFACE = name;
  set_element_name(name);
  const std::string name2 = file.read_text("<Name Surface>", 255);
  rec.Name2_SURFACE = name2;
  rec.linkId = component_number(name2, "<Name Surface>");
  const IndexBox b = file.read_box("<Block bound indexes>");
  set_box_members(rec, b);
  rec.PID_SURFACE = file.read_int("PID_SURFACE");
  rec.CutFieldCP = file.read_logical("CutFieldCP");
  rec.NTriangles_SURFACE = file.read_int("NTriangles_SURFACE");
  // Values are read before the arrays are made, so a count larger than the file can hold ends
  // at the file's end rather than in a huge allocation.
  std::vector<SurfaceTriangle> triangles;
  for (std::int32_t k = 1; k <= rec.NTriangles_SURFACE; ++k) {
    SurfaceTriangle tri;
    for (double* value : {&tri.NormalX, &tri.NormalY, &tri.NormalZ, &tri.CoordX1, &tri.CoordY1, &tri.CoordZ1,
                          &tri.CoordX2, &tri.CoordY2, &tri.CoordZ2, &tri.CoordX3, &tri.CoordY3, &tri.CoordZ3})
      *value = file.read_real("<Triangle SURFACE>");
    triangles.push_back(tri);
  }
  std::vector<SurfaceEdge> edges;
  if (input_state().file_version > 25) {
    rec.NEdges_SURFACE = file.read_int("NEdges_SURFACE");
    for (std::int32_t k = 1; k <= rec.NEdges_SURFACE; ++k) {
      SurfaceEdge edge;
      for (double* value :
           {&edge.CoordX1, &edge.CoordY1, &edge.CoordZ1, &edge.CoordX2, &edge.CoordY2, &edge.CoordZ2})
        *value = file.read_real("<Edge SURFACE>");
      edges.push_back(edge);
    }
  } else {
    rec.NEdges_SURFACE = 0;
  }
  Surface_CreateArrays(rec);
  std::copy(triangles.begin(), triangles.end(), rec.Triangles_SURFACE.begin());
  std::copy(edges.begin(), edges.end(), rec.Edges_SURFACE.begin());
}

void get_PROBE() {
  begin_reader("get_PROBE", " PROBE #");
  error_context().stop_on_io_error = true;
  auto& s = input_state();
  const std::int32_t p = ++s.probe_count;
  set_element_id(-3);
  auto& file = current_file();
  file.skip_line();  // the line "PROBE"
  auto& table = probes();
  const std::string name = file.read_text("<Name PROBE>", 180);
  set_element_name(name);
  const std::int32_t index = file.read_int("<index>");
  const auto& g = grid();
  const auto& main_block = g.metrics[1];
  const double x = file.read_real("<x coord>");
  if (x < main_block.x[0] || x > main_block.x[g.Ni[1]]) Input_Error(" Incorrect position");
  const double y = file.read_real("<y coord>");
  if (y < main_block.y[0] || y > main_block.y[g.Nj[1]]) Input_Error(" Incorrect position");
  const double z = file.read_real("<z coord>");
  if (z < main_block.z[0] || z > main_block.z[g.Nk[1]]) Input_Error(" Incorrect position");
  const std::int32_t vars = file.read_int("<vars flag>");
  const bool has_room = table.index.exists() && table.index.contains({static_cast<long>(p)});
  if (has_room) {
    table.name(p) = name;
    table.index(p) = index;
    table.varsFlag(p) = vars;
    table.x(p) = x;
    table.y(p) = y;
    table.z(p) = z;
  }

  if (echo_on()) {
    echo_blank();
    echo_blank();
    echo_line(" PROBE");
    echo_line(" COORDINATES: ");
    echo_line(" Index          =" + i5(index));
    echo_line(" Vars           =" + i5(vars));
    echo_blank();
    echo_line(" X-position [m] =" + e13_4(x));
    echo_line(" Y-position [m] =" + e13_4(y));
    echo_line(" Z-position [m] =" + e13_4(z));
  }

  double best = HugeReal;
  std::int32_t found = 0;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    auto& records = zonal().GrdBlk;
    if (records.contains(b) && records[b].grid_type() == GridType::passive) continue;
    grid().CurBlock = b;
    Select_Block(b);
    const auto& m = g.metrics[b];
    const double x0 = m.x[0], x1 = m.x[g.Ni[b]], y0 = m.y[0], y1 = m.y[g.Nj[b]], z0 = m.z[0], z1 = m.z[g.Nk[b]];
    if (x0 <= x && x <= x1 && y0 <= y && y <= y1 && z0 <= z && z <= z1) {
      const double size = std::min({x1 - x0, y1 - y0, z1 - z0});
      if (size < best) {
        found = b;
        best = size;
      }
    }
  }
  grid().CurBlock = g.NBlocks + 1;
  if (has_room) table.block(p) = found;
  if (found == 0) {
    console_line(" Not found block for probe #" + textio::I(index, 12));
    Error_Stop(39);
  }
}

}  // namespace solver::element_input
