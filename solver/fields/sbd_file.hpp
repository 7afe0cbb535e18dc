// Sub-domain boundary files: the writer that stores, for a box of cells of a finished run,
// the flow state on the box's six sides and the temperature at every node of each side (after
// a byte copy of the modeller's stub file), and the reader that takes such a file apart for a
// later run of the sub-model, with the bilinear evaluation on a side's face.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/offset_vector.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

inline constexpr std::int32_t kSbdVersion = 2;

// A box of cells i1..i2, j1..j2, k1..k2 (lo, hi by axis 0 x, 1 y, 2 z) and its file.
struct SbdBox {
  std::array<std::int32_t, 3> lo{}, hi{};
  std::string file_name;
};

// What the writer reads of the current block.
struct SbdBlockView {
  std::array<std::int32_t, 3> n{};                     // Ni, Nj, Nk
  std::array<const OffsetVector<double>*, 3> faces{};  // face coordinates -1..N+1
  FieldView<std::int32_t> idCell;
  std::array<FieldView<std::int32_t>, 3> idFace;       // x, y, z faces
  std::array<PoolView, 3> vel;                // u, v, w
  PoolView p, th, tu;
  // Wall temperature of face s (0 -x, 1 +x, 2 -y, 3 +y, 4 -z, 5 +z) of a cell.
  std::function<double(int i, int j, int k, int face)> wall_temperature;
  double P_levelCur = 0, T_levelCur = 0;
  std::int32_t TurbModel = 0;
  std::string stub_name;  // copied in front of the data; skipped when absent or empty
};

// Writes the files of the block's boxes, one after the other. A box reaching outside the
// block's cells is refused with a message and no file; the others are written.
void Write_SbdFiles(const std::vector<SbdBox>& boxes, const SbdBlockView& block);

// The data part of a sub-domain boundary file.
struct SbdData {
  std::int32_t version = 0;
  std::array<std::int32_t, 3> n{};             // cells of the box along x, y, z
  std::array<std::vector<float>, 3> faces;     // plane coordinates, shifted to start at 0
  std::array<std::vector<float>, 3> centres;   // 1..N at [0..N-1]
  double Pref = 0, Tref = 0;
  std::int32_t TurbModel = 0;
  // Per side (1..6: x low, x high, y low, y high, z low, z high), along the side's two axes
  // (Na, Nb cells): the face-cell values of each slot at a, b in 1..N, zero at 0 and N+1, and
  // the node temperatures at a, b in 0..N.
  std::array<std::array<std::vector<double>, 5>, 7> cells;  // [side][slot]
  std::array<std::vector<double>, 7> nodes;                  // [side]

  std::int32_t side_cells(int side, int which) const;  // Na (which 1) or Nb (which 2)
  double& cell(int side, int slot, int a, int b);
  double cell(int side, int slot, int a, int b) const;
  double& node(int side, int a, int b);
  double node(int side, int a, int b) const;
};
// Face-cell value slots, in stored order.
enum SbdSlot : int { kSbdP = 0, kSbdU = 1, kSbdV = 2, kSbdW = 3, kSbdQ = 4 };

// The two axes of a side with normal axis a (0 x, 1 y, 2 z), in cyclic order.
inline int Side_Axis1(int normal) { return (normal + 1) % 3; }
inline int Side_Axis2(int normal) { return (normal + 2) % 3; }

// Reads a sub-domain boundary file for the routine whose label is recorded. A file that
// still carries the stub in front is recognised by its data part; one whose data cannot be
// found stops the run like a file that ends early (101); a version above 2 stops with 55.
SbdData Read_SbdFile(const std::string& name);

// Bilinear weights of a point (pa, pb) over ascending coordinate lists ca(1..Na), cb(1..Nb);
// outside a list the nearest edge row or corner. Value = w00 V(A-1,B-1) + w10 V(A,B-1)
// + w01 V(A-1,B) + w11 V(A,B). A and B keep the caller's value only for a NaN coordinate.
struct FaceWeights {
  std::int32_t A = 1, B = 1;
  double w00 = 0, w10 = 0, w01 = 0, w11 = 0;
};
void Face_InterpWeights(double pa, double pb, const std::vector<float>& ca, const std::vector<float>& cb,
                        FaceWeights& w);

// Values of side `side` (1..6) at the point (pa, pb) of the side's plane (box coordinates):
// p, u, v, w, q from the face cells (pressure corners of exactly zero count as missing), the
// node temperature T relative to the file's Tref.
struct SbdPointValues {
  double p = 0, u = 0, v = 0, w = 0, q = 0, T = 0;
};
SbdPointValues Sbd_PointValues(const SbdData& data, int side, double pa, double pb);

}  // namespace solver
