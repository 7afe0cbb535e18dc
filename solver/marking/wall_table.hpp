// Wall temperature Tw and the heat-flow coefficients Sc, Sp (flow = Sp (Tw + T_ref) + Sc) of
// the six faces of every cell that can border a body or a face element: the block's outer
// layer, the cells just inside and outside every volume element and both sides of every face
// element. AllocateWallVars builds the table at start-up; the heat and radiation steps, the
// initial state, restarts, the listing and the monitor read and write it through the accessors.
#pragma once

#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// Face numbers of a cell's six entries.
enum WallFace : int { kFaceMinusX = 0, kFacePlusX, kFaceMinusY, kFacePlusY, kFaceMinusZ, kFacePlusZ };

struct BlockWalls {
  std::vector<std::int32_t> index;  // first entry of each cell (0..Ni+1, 0..Nj+1, 0..Nk+1), 0 for none
  OffsetVector<double> Tw, Sc, Sp;  // entries 1..NWall
  int ni = 0, nj = 0, nk = 0;
  FieldView<std::int32_t> Index() { return {index.data(), ni, nj, nk}; }
};

struct WallTable {
  BlockTable<BlockWalls> blocks;
};

WallTable& wall_table();
void reset_wall_table();

void AllocateWallVars();

// Accessors on the current block (CurBlock) unless a block is given.
double Get_Tw(int i, int j, int k, int s);
double Get_Sc(int i, int j, int k, int s);
double Get_Sp(int i, int j, int k, int s);
// Get_Sc and Get_Sp of one face with one look-up of its cell.
void Get_ScSp(int i, int j, int k, int s, double& sc, double& sp);
// Asks for the cache lines of the wall values (Tw, Sc, Sp) of face s of cell (i, j, k) ahead of
// their reading; nothing where the cell has no entries. The heat step's lines read their end
// faces' values after the inner faces, and the table's entries, in the order it was marked, are
// seldom in the caches by then (two or three misses a line end on the medium enclosure).
void Prefetch_WallValues(int i, int j, int k, int s);
double Get_WallFlux(int i, int j, int k, int s);
double Get_WallFlux(int i, int j, int k, int s, std::int32_t ib);
void Get_WallIface(int i, int j, int k, std::int32_t ib, int i2, int j2, int k2, std::int32_t ib2, int s, double& sp,
                   double& sc);
// The entry of face s of cell (i, j, k) of the current block (stops as Get_Tw where the cell has
// none) and the wall temperature of an entry: for readers that visit the same faces every pass.
std::int32_t Tw_Entry(int i, int j, int k, int s);
double Tw_OfEntry(std::int32_t entry);
// Stores a wall temperature; outside heat-only runs one store moves it by at most 1000 K.
void Set_Tw(int i, int j, int k, int s, double t);
// Set_Tw where the cell has wall entries, nothing (and false) where it has none: one look-up of
// the cell for the face walks that store every face they pass.
bool Set_TwWhereEntries(int i, int j, int k, int s, double t);
// Set_TwWhereEntries for the faces of one walk over the current block, with the block's table
// and the run's kind found once for the walk rather than at every face. Valid while the table
// and the current block stay as they were when it was formed.
class TwWriter {
 public:
  TwWriter();
  bool set(int i, int j, int k, int s, double t) const;
  // The same temperature on two faces of one cell (s1 stored first), with one look-up of the
  // cell: a line one cell long across a layer stores both its ends' faces.
  bool set_both(int i, int j, int k, int s1, int s2, double t) const;

 private:
  BlockWalls* walls_;
  bool heat_only_;
};
void Set_Sc(int i, int j, int k, int s, double value);
void Set_Sp(int i, int j, int k, int s, double value);
// Adds sign * T_ref to every Tw of the current block.
void Shift_Tw(double sign);
// Kelvin to Fahrenheit (direction 1) and back (any other) for the listing, British units only.
void Convert_Tw(int direction);
// Wall temperatures of the current block from a cell temperature field after a restart.
void Init_TwFromField(FieldView<const std::int32_t> cell, FieldView<const std::int32_t> face_x,
                      FieldView<const std::int32_t> face_y, FieldView<const std::int32_t> face_z,
                      ConstPoolView T);
// True when cell (i, j, k) of the current block has wall entries.
bool Has_WallEntries(int i, int j, int k);

}  // namespace solver
