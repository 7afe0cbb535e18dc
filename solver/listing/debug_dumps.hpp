// Debugging aids of the solver: text dumps of arrays, scalars and the interface lists of the
// current block or of all blocks. No step of a run calls them; a developer drops a call in
// where a value needs looking at. Every dump that takes a file name appends to that file (so
// successive dumps accumulate) and closes it again; a file that cannot be written ends the run.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "state/array_pools.hpp"

namespace solver {

// An array over (i1..i2, j1..j2, k1..k2), i fastest.
struct DumpArray3D {
  std::span<const double> values;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0, k1 = 0, k2 = 0;
  double at(int i, int j, int k) const;
  bool holds(int i, int j, int k) const { return i >= i1 && i <= i2 && j >= j1 && j <= j2 && k >= k1 && k <= k2; }
};

// Two empty lines and the title; one line per element, i outermost, k innermost: i, j, k I5,
// the value E15.7.
void Dump_Array3D_List(const std::string& file, std::string_view title, const DumpArray3D& a);
// Per k = 0 .. k2 - 1 the title with " (k=" I2 ")", then per j = 0 .. j2 - 1 the values at
// i = 0 .. i2 - 1 (E10.2, 99 a line); indices below the array's lower bounds are left out.
void Dump_Array3D_K(const std::string& file, std::string_view title, const DumpArray3D& a);
// Per j = 0 .. j2 the title with " (j=" I2 ")", then per k = 0 .. k2 the values at i = 0 .. i2.
void Dump_Array3D_J(const std::string& file, std::string_view title, const DumpArray3D& a);

// Slices of a field of the current block, each under the header title, " (i=" I2 "),",
// " Iter =" I5, ", Blk = " I5, with rows of E11.3 (99 a line).
void Dump_Field_I(const std::string& file, std::string_view title, ConstPoolView field);  // rows j, values k
void Dump_Field_J(const std::string& file, std::string_view title, ConstPoolView field);  // rows k, values i
void Dump_Field_K(const std::string& file, std::string_view title, ConstPoolView field);  // rows j, values i
// Dump_Field_J onto a stream already open (the multi-array dumps below).
void Dump_Field_J2(std::ostream& out, std::string_view title, ConstPoolView field);
// Dump_Field_J of an integer field, values I8.
void Dump_IntField_J(const std::string& file, std::string_view title, FieldView<const std::int32_t> field);
// An empty line, the title with the value E13.4, an empty line.
void Dump_Scalar(const std::string& file, std::string_view title, double value);
// The current block's zonal interface list: per entry n, i, j, k I5, the axis letter A3, the
// side I5 and the inactive flag L1, the first partner continuing the line and every further one
// on its own: seven blanks, the record number and the neighbour block and cell I5, the weight
// and the two coefficients E12.4.
void Dump_IfaceList(const std::string& file);
// The zonal cell links of every block: per link the neighbour block, the array number I4, the
// neighbour position and the axis mark I12, seventeen integers I4 (sign, i, j, k, no-blend,
// both boxes) and eight reals E13.5 (both points, both weights); a link without a neighbour
// block as "oBlk == 0" with its number.
void Dump_ZonalCells(const std::string& file);
// The array "zero" of every block as Dump_Field_J2 slices into a-beg.txt (which = 1) or a-end.txt.
void Dump_ZeroArrays(std::int32_t which);
// The heat equation's coefficients, right-hand side and temperature scale of every block.
void Dump_HeatCoefs(const std::string& file);
// The flow through the six faces of a cell box of the current block: per face the block, the
// axis letter, the face index, the area and the area-weighted mean velocity; an empty record last.
void Print_BoxFaceFlow(std::ostream& out, int i1, int i2, int j1, int j2, int k1, int k2);

}  // namespace solver
