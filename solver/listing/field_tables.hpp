// The field section of the listing for the current block at a results output: the heading,
// the plane tables of every listing plane, and after the last block the radiation imbalance.
// Values are shown in the task's unit system; the arrays stay in SI.
#pragma once

#include "listing/plane_selection.hpp"
#include "state/work_arrays.hpp"

namespace solver {

// The current block's arrays the field tables read, as the output preparation leaves them.
struct ListingFields {
  ConstCodeView cell_code, face_x, face_y, face_z;
  ConstPoolView pressure, u, v, w, temperature, tke, visc_ratio;
  ConstPoolView yplus_x, yplus_y, yplus_z;  // stressX, stressY, stressZ as prepared
  ConstPoolView htc_x, htc_y, htc_z;        // bwh, bsh, buh
};

// The arrays of the current block from the pools.
ListingFields Current_ListingFields();

// The fields of one axis's planes.
PlaneFields Plane_Fields(const ListingFields& fields, PlaneAxis axis);

// With printFields: unless a save request is pending, "   Fields:" after two empty lines, the
// tables of every listing plane (an orientation with an all-layers plane prints every layer of
// the block for each of its planes) and one empty line; after the last block with radiation
// model 2, the radiation imbalance line.
void Print_Fields(const ListingFields& fields, MainWorkArrays& work);

// The heading, the plane tables and the closing empty line, without the tests of printFields and
// of the save request.
void Print_FieldPlanes(const ListingFields& fields, MainWorkArrays& work);

}  // namespace solver
