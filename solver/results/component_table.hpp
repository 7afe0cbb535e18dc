// The component table of the result file: one entry per model object that the viewer shows,
// built with every header from the element lists, with its type, names, grid, node box, and the
// numbers of result pairs and value records that every frame carries for it. The header's list
// and every frame section walk this one table, so they cannot disagree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

class PlotStream;

enum class CompSource : std::int32_t { Solid, Porous, Face, Tri, Sbdout, Hsrc, VSolid, Delphi, CylPiece, Surface };

struct Component {
  std::int32_t type = 0, subkind = 0;
  std::string name, link;
  std::int32_t grid = 0;              // file grid id
  std::array<std::int32_t, 6> node{};  // box in the grid's own node numbers 1..N+1, trimmed
  std::array<std::int32_t, 6> file{};  // box as written (trimmed numbering)
  std::int32_t pairs = 0, records = 0;
  CompSource source = CompSource::Solid;
  std::int32_t block = 0;     // block of a block component or surface
  std::int32_t elem = 0;      // element index in its kind (list entry for faces: see entry)
  std::int32_t entry = 0;     // list entry (face and tri components), cylinder number
  std::int32_t kind = 0;      // face kind, or piece number of a cylinder piece
  std::int32_t shape = 0;     // tri-cell configuration code written as a cut solid; 0 a box
  bool no_temperature = false;  // no record for flag 5
};

struct ComponentTable {
  std::vector<Component> list;
};

ComponentTable& component_table();

// Node range of block ib along axis a (0 x, 1 y, 2 z) that the file carries: 1 + s(low) ..
// N + 1 - s(high), s the block's side-layer flags.
std::array<std::int32_t, 2> Trimmed_NodeRange(std::int32_t ib, int axis);
// Clamps a node box of block ib to the trimmed range.
std::array<std::int32_t, 6> Trim_NodeBox(std::int32_t ib, std::array<std::int32_t, 6> box);
// Low side-layer flag of block ib along an axis (the file's node shift).
std::int32_t Side_Shift(std::int32_t ib, int axis);
// Record count of a node box by the flat-box rule: 0 when flat along two or more axes.
bool Flat_AlongTwo(const std::array<std::int32_t, 6>& box);

// Builds the table for the current element store and plot flags (after Output_VarList).
void Build_ComponentTable();
// The watts heat source n of block ib dissipates now (the value the result file carries).
double Heat_Source_Watts(std::int32_t n, std::int32_t ib);
// Writes the component list of the header from the table.
void Output_Components(PlotStream& out);

}  // namespace solver
