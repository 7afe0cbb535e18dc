// The object sections of a frame: per component of the current block one value record per
// selected variable, in the component table's order; then the cylinder pieces.
#include <cmath>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/node_common.hpp"
#include "results/plot_stream.hpp"
#include "results/record_walks.hpp"
#include "results/result_names.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

struct FlagArrays {
  DoubleArray a, b;
};

FlagArrays flag_arrays(int flag) {
  switch (flag) {
    case 1: return {DoubleArray::work_rb, DoubleArray::work_rb};
    case 2: return {DoubleArray::u, DoubleArray::u};
    case 3: return {DoubleArray::v, DoubleArray::v};
    case 4: return {DoubleArray::w, DoubleArray::w};
    case 5: return {DoubleArray::th, DoubleArray::th};
    case 6: return {DoubleArray::work_g, DoubleArray::work_g};
    case 7: return {DoubleArray::work_z, DoubleArray::work_z};
    case 8: return {DoubleArray::q_x, DoubleArray::q_x};
    case 9: return {DoubleArray::q_y, DoubleArray::q_y};
    case 10: return {DoubleArray::q_z, DoubleArray::q_z};
    case 11: return {DoubleArray::dd_u, DoubleArray::dd_v};
    default: return {DoubleArray::dd_w, DoubleArray::RHS_bb};
  }
}

double node_value(ConstPoolView A, int i, int j, int k) { return A(i - 1, j - 1, k - 1); }

// A box record: the low faces from A, the high faces from B.
void box_record(PlotStream& out, const NodeBox& box, ConstPoolView A, ConstPoolView B) {
  Walk_Box(box, [&](int face, int i, int j, int k) { out.put_real(node_value(face % 2 ? B : A, i, j, k)); });
}

// The two sides of a plate-like face element, node by node.
class PlateSides {
 public:
  PlateSides(const Component& c, int d) : c_(c), d_(d), ib_(c.block), code_(BlockCodes::current()) {}

  // Cell-layer pressure of one side at node (i, j, k) of the plane.
  double pressure(bool high, int i, int j, int k) const {
    ConstPoolView p = Field(DoubleArray::p);
    double sum = 0;
    int count = 0;
    cells(high, i, j, k, [&](int ci, int cj, int ck) {
      if (Code_Kind(code_.cell(ci, cj, ck)) == kCellSolid) return;
      sum += p(ci, cj, ck);
      ++count;
    });
    return count ? sum / count : 0.0;
  }

  double wall_temperature(bool high, int i, int j, int k) const {
    const int a = d_ - 1;
    int f[3] = {c_.node[0], c_.node[2], c_.node[4]};
    f[a] -= 1;  // face index of the plane; in-plane: the first cell of the range
    const std::int32_t word = code_.face(a, f[0], f[1], f[2]);
    if (Code_Kind(word) == kFacePlate && Code_Index(word) >= 1 && plates().nonConj_PLATE(Code_Index(word), ib_))
      return plates().T_PLATE(Code_Index(word), ib_) + task().T_ref;
    double sum = 0;
    int count = 0;
    const int side = 2 * a + (high ? 0 : 1);
    cells(high, i, j, k, [&](int ci, int cj, int ck) {
      if (code_.grd(ci, cj, ck) == -1) return;
      sum += Get_Tw(ci, cj, ck, side);
      ++count;
    });
    return count ? sum / count : 0.0;
  }

 private:
  // Cells of one side's layer that share node (i, j, k), within the element's range.
  template <typename Visit>
  void cells(bool high, int i, int j, int k, Visit visit) const {
    const int a = d_ - 1, b = (a + 1) % 3, c = (a + 2) % 3;
    const int node[3] = {i, j, k};
    const int layer = node[a] - 1 + (high ? 1 : 0);  // cell below the plane, or above it
    const int lo_b = c_.node[static_cast<std::size_t>(2 * b)], hi_b = c_.node[static_cast<std::size_t>(2 * b + 1)];
    const int lo_c = c_.node[static_cast<std::size_t>(2 * c)], hi_c = c_.node[static_cast<std::size_t>(2 * c + 1)];
    for (int u = std::max(node[b] - 1, lo_b); u <= std::min(hi_b - 1, node[b]); ++u)
      for (int v = std::max(node[c] - 1, lo_c); v <= std::min(hi_c - 1, node[c]); ++v) {
        int p[3];
        p[a] = layer, p[b] = u, p[c] = v;
        visit(p[0], p[1], p[2]);
      }
  }

  const Component& c_;
  int d_;
  std::int32_t ib_;
  BlockCodes code_;
};

int normal_of(const Component& c) { return std::abs(FaceElemList(c.entry, c.block).orient); }

void face_records(PlotStream& out, const Component& c) {
  const int d = normal_of(c);
  const bool plate = c.kind == kFacePlate, perf = c.kind == kFacePerf;
  const bool inner_fan = c.kind == kFaceFan && c.node[static_cast<std::size_t>(2 * (d - 1))] > 1 &&
                         c.node[static_cast<std::size_t>(2 * (d - 1))] <= BlockSize::current().n(d - 1);
  const PlateSides sides(c, d);
  std::int32_t var = 0;
  for (int flag : kRecordFlags) {
    if (!Plot_Flag(flag)) continue;
    ++var;
    if (flag == 5 && c.no_temperature) continue;
    out.put_int(var);
    const FlagArrays arr = flag_arrays(flag);
    ConstPoolView A = Node_Array(arr.a), B = Node_Array(arr.b);
    const int low_face = 2 * (d - 1), high_face = low_face + 1;
    auto two_sided = [&](auto side_value) {
      Walk_Box(c.node, [&](int face, int i, int j, int k) {
        out.put_real(side_value(face != low_face, i, j, k));
      });
    };
    if (flag == 1 && (plate || perf || inner_fan)) {
      two_sided([&](bool high, int i, int j, int k) { return sides.pressure(high, i, j, k); });
    } else if (plate && (flag == 2 || flag == 3 || flag == 4 || flag == 6 || flag == 7)) {
      Walk_Box(c.node, [&](int, int, int, int) { out.put_real(0.0); });
    } else if (flag == 5 && (plate || perf)) {
      two_sided([&](bool high, int i, int j, int k) { return sides.wall_temperature(high, i, j, k); });
    } else if (flag == 11 || flag == 13) {
      if (plate || perf) {
        Walk_Box(c.node, [&](int face, int i, int j, int k) {
          out.put_real(node_value(face == high_face ? B : A, i, j, k));
        });
      } else {
        const bool from_b = c.node[0] == 1;
        Walk_Box(c.node, [&](int, int i, int j, int k) { out.put_real(node_value(from_b ? B : A, i, j, k)); });
      }
    } else {
      box_record(out, c.node, A, A);
    }
  }
}

void box_object(PlotStream& out, const Component& c) {
  std::int32_t var = 0;
  for (int flag : kRecordFlags) {
    if (!Plot_Flag(flag)) continue;
    ++var;
    if (flag == 5 && c.no_temperature) continue;
    out.put_int(var);
    const FlagArrays arr = flag_arrays(flag);
    if (c.source == CompSource::Tri) {
      // Tri cells carry side B of the two-sided arrays.
      ConstPoolView A = Node_Array(arr.b);
      if (c.shape != 0)
        Walk_CutSolid(c.node, c.shape, [&](int i, int j, int k) { out.put_real(node_value(A, i, j, k)); });
      else
        box_record(out, c.node, A, A);
    } else {
      box_record(out, c.node, Node_Array(arr.a), Node_Array(arr.b));
    }
  }
}

}  // namespace

void Output_Objects(PlotStream& out) {
  Set_Label("Output_Objects");
  const std::int32_t ib = grid().CurBlock;
  for (const Component& c : component_table().list) {
    if (c.block != ib || c.records == 0) continue;
    if (c.source == CompSource::CylPiece || c.source == CompSource::Surface) continue;
    if (c.source == CompSource::Face)
      face_records(out, c);
    else
      box_object(out, c);
  }
}

void Output_CylinderPieces(PlotStream& out) {
  Set_Label("Output_CylinderPieces");
  const CylinderStore& cs = cylinders();
  for (const Component& c : component_table().list) {
    if (c.source != CompSource::CylPiece || c.records == 0) continue;
    const CylinderGrid& cyl = cs.CylinderGrids[static_cast<std::size_t>(c.entry - 1)];
    std::int32_t var = 0;
    for (int flag : kRecordFlags) {
      if (!Plot_Flag(flag)) continue;
      ++var;
      out.put_int(var);
      const int array = flag <= 10 ? flag - 1 : 4;  // h and y+ carry the temperature
      const std::vector<double>& values = cyl.fields[static_cast<std::size_t>(array)];
      Walk_CutSolid(c.node, c.shape, [&](int i, int j, int k) {
        const std::size_t at = static_cast<std::size_t>((i - 1) + cyl.nx * ((j - 1) + cyl.ny * (k - 1)));
        out.put_real(at < values.size() ? values[at] : 0.0);
      });
    }
  }
}

}  // namespace solver
