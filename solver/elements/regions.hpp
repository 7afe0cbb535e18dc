// Fluid REGION records per element and block (their own medium: gas, tabulated fluid or
// water), the per-group fields and work records, and the region look-ups: Find_Region,
// Region_MediumCp, Region_Cp, Region_DensityById and Setup_Regions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/offset_vector.hpp"
#include "state/kind_allocator.hpp"

namespace solver {

// Work record of the pressure solution of one region group: seventeen 3-D arrays over the
// group's bounding box plus one cell layer; created by the cell marking, filled by the solver.
struct RegionWork {
  RegionWork() {}  // user-provided: works around a compiler fault with the aggregate form
  std::array<StoreArray<double, 3>, 17> arrays;
};

struct RegionStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_REGION, iMin, iMax, jMin, jMax, kMin, kMax, iRef_REGION, jRef_REGION, kRef_REGION;
  ElemField<Text<180>> Name_REGION, Name2_REGION;
  ElemField<double> C_REGION, lam_REGION, rhoRef_REGION, MM_REGION;
  ElemField<Logical> Euken_REGION;
  ElemField<double> d_stolk_REGION, param_pf_REGION, RelHumidity_REGION, VapFrac_REGION, Cp_REGION, Mass_REGION,
      VolCell_REGION, Diag_REGION, T_init_REGION;
  ElemField<std::int32_t> NrhoTbl_REGION, NmuTbl_REGION, mType_REGION;
  ElemField<RegionWork> Work_REGION;
  PointTable rho_REGION, mu_REGION;
  // Group id of every region (1..NRegionGroups), set by the cell marking.
  ElemField<std::int32_t> RegionGroup_REGION;
  // Number of region groups per block (1..NBlocks), set by the cell marking.
  BlockTable<std::int32_t> NRegionGroups;

  template <typename V>
  void fields(V&& v) {
    v(ID_REGION, -1, kPerElement);
    for (auto* f : {&iMin, &iMax, &jMin, &jMax, &kMin, &kMax, &iRef_REGION, &jRef_REGION, &kRef_REGION})
      v(*f, 0, kPerElement);
    v(Name_REGION, Text<180>::unset(), kPerElement);
    v(Name2_REGION, Text<180>::unset(), kPerElement);
    for (auto* f : {&C_REGION, &lam_REGION, &rhoRef_REGION, &MM_REGION}) v(*f, 0.0, kPerElement);
    v(Euken_REGION, false, kPerElement);
    for (auto* f : {&d_stolk_REGION, &param_pf_REGION, &RelHumidity_REGION, &VapFrac_REGION, &Cp_REGION,
                    &Mass_REGION, &VolCell_REGION, &Diag_REGION, &T_init_REGION})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&NrhoTbl_REGION, &NmuTbl_REGION, &mType_REGION}) v(*f, 0, kPerElement);
    v(Work_REGION, RegionWork{}, kPerElement);
    v(rho_REGION, 0.0, kTable2);
    v(mu_REGION, 0.0, kTable2);
    v(RegionGroup_REGION, 0, kPerElement);
  }
};

RegionStore& regions();

void AllocateRegions();
// Index of the first region of the current block whose box holds cell (i, j, k), or 0.
std::int32_t Find_Region(std::int32_t i, std::int32_t j, std::int32_t k);
// Specific heat of the medium of region n of the current block.
double Region_MediumCp(std::int32_t n);
// Specific heat of the fluid in cell (i, j, k) of the current block.
double Region_Cp(std::int32_t i, std::int32_t j, std::int32_t k);
// Density of region group g's medium at reference conditions; 1.0 when no region carries g.
double Region_DensityById(std::int32_t g);
// The region of every cell of the current block, from the region boxes, for Find_Region;
// Setup_Regions builds it. Until then Find_Region searches the boxes.
void Build_RegionMap();
// Reference fluid cell of every region group of the current block from the cell code words
// idCell (0..Ni+1, 0..Nj+1, 0..Nk+1, i fastest); builds the block's region map first.
void Setup_Regions(std::span<const std::int32_t> idCell);

}  // namespace solver
