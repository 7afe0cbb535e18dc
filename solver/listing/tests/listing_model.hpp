// Test support of the listing tests: a small model with its fields set directly, a listing
// file in a temporary folder, and the frame writer counted.
//
// One block of 4 x 3 x 2 cells of 1 cm; a type-1 SOLID (fixed at 350 K) in cells i = 4, j = 1,
// k = 1..2; a PLATE on x face 2 over j = 2..3; reference level 300 K, ambient 293.15 K; the
// turbulence model 2 (y+ and k tables). Fields as stored by the solver:
//   p = 100 i + 10 j + k, face velocities u = i, v = 2 j, w = 3 k, th = 10 i + j (relative),
//   tu = i / 2, rho = 1, mu_GAS = 1e-5, mu = 1e-5 (1 + i), wall shear 4e-4 i^2 (x), 4e-4 j^2 (y),
//   4e-4 k^2 (z), h: bwh = 5 i + j, bsh = 5 j + k, buh = 5 k + i;
//   wall temperature of face s of a cell 10 s + i + 0.1 (relative).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "stores/output_sections.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {

inline constexpr double kSolidTemperature = 350.0;  // absolute

// Every cell of the current block's array, ghost layers included.
template <typename View, typename Value>
void fill(View f, Value value) {
  for (int k = 0; k <= f.nk() + 1; ++k)
    for (int j = 0; j <= f.nj() + 1; ++j)
      for (int i = 0; i <= f.ni() + 1; ++i) f(i, j, k) = value(i, j, k);
}

inline void set_listing_task(bool si) {
  TaskParams& t = task();
  t.Siunit = si;
  t.printFields = true;
  t.preGraphics = false;
  t.TurbModel = 2;
  t.Calc_HTC = true;
  t.Rad_Model = 2;
  t.T_level = t.T_ref = 300.0;
  t.th_inf = 293.15 - 300.0;
  t.MinAllowT = 100.0;
  t.steady = false;
}

// The unit table of the task's system (building a model resets it with the element store).
inline void set_listing_units() { Set_Units(task().Siunit); }

// Listing planes: x all layers, y 2, z 1; all 16 flags.
inline void set_listing_planes() {
  OutputSections& s = output_sections();
  s.ListVars.fill(true);
  s.NumPlanes = 3;
  s.ListPlaneDir = {1, 2, 3};
  s.ListPlanePos = {0, 2, 1};
  s.AllPlanesX = 1;
  s.AllPlanesY = s.AllPlanesZ = 0;
}

inline void build_listing_model(bool si) {
  Renew_RunModules();
  set_listing_task(si);
  set_listing_planes();
  TestModel()
      .block({even_faces(4, 0.01), even_faces(3, 0.01), even_faces(2, 0.01)})
      .count(&GridBlock::N_VOLEL, 1, 2)
      .count(&GridBlock::N_FACEEL, 1, 1)
      .count(&GridBlock::N_SOLID, 1, 1)
      .count(&GridBlock::N_PLATE, 1, 1)
      .build();
  // Entry 1 is the block itself; entry 2 the solid; the plate on x face 2 over j 2..3, k 1..2.
  VolElem& block = VolElemList(1, 1);
  block.iBeg = 1, block.iEnd = 4, block.jBeg = 1, block.jEnd = 3, block.kBeg = 1, block.kEnd = 2;
  block.kind = kVolBlock;
  VolElem& solid = VolElemList(2, 1);
  solid.iBeg = solid.iEnd = 4, solid.jBeg = solid.jEnd = 1, solid.kBeg = 1, solid.kEnd = 2;
  solid.kind = kVolSolid, solid.elem = 1;
  solids().type_SOLID(1, 1) = 1;
  solids().T_SOLID(1, 1) = kSolidTemperature - 300.0;
  FaceElem& plate = FaceElemList(1, 1);
  plate.orient = 1, plate.plane = 2, plate.aMin = 2, plate.aMax = 3, plate.bMin = 1, plate.bMax = 2;
  plate.kind = kFacePlate, plate.elem = 1;
  set_listing_units();
  AllocateWallVars();
  grid().CurBlock = 1;
  Select_Block(1);

  fill(IntField(IntArray::idCell), [](int i, int j, int k) {
    if (i == 0 || i == 5 || j == 0 || j == 4 || k == 0 || k == 3) return kGhostCellWord;
    return i == 4 && j == 1 ? Make_Code(kCellSolid, 1) : 0;
  });
  fill(IntField(IntArray::idFaceX), [](int i, int j, int k) {
    return i == 2 && j >= 2 && j <= 3 && k >= 1 && k <= 2 ? Make_Code(kFacePlate, 1) : 0;
  });
  auto set = [](DoubleArray a, auto value) { fill(Field(a), value); };
  set(DoubleArray::p, [](int i, int j, int k) { return 100.0 * i + 10.0 * j + k; });
  set(DoubleArray::u, [](int i, int, int) { return 1.0 * i; });
  set(DoubleArray::v, [](int, int j, int) { return 2.0 * j; });
  set(DoubleArray::w, [](int, int, int k) { return 3.0 * k; });
  set(DoubleArray::th, [](int i, int j, int) { return 10.0 * i + j; });
  set(DoubleArray::tu, [](int i, int, int) { return 0.5 * i; });
  set(DoubleArray::rho, [](int, int, int) { return 1.0; });
  set(DoubleArray::mu_GAS, [](int, int, int) { return 1e-5; });
  set(DoubleArray::mu, [](int i, int, int) { return 1e-5 * (1 + i); });
  set(DoubleArray::stressX, [](int i, int, int) { return 4e-4 * i * i; });
  set(DoubleArray::stressY, [](int, int j, int) { return 4e-4 * j * j; });
  set(DoubleArray::stressZ, [](int, int, int k) { return 4e-4 * k * k; });
  set(DoubleArray::bwh, [](int i, int j, int) { return 5.0 * i + j; });
  set(DoubleArray::bsh, [](int, int j, int k) { return 5.0 * j + k; });
  set(DoubleArray::buh, [](int i, int, int k) { return 5.0 * k + i; });
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 4; ++i)
        if (Has_WallEntries(i, j, k))
          for (int s = 0; s < 6; ++s) Set_Tw(i, j, k, s, 10.0 * s + i + 0.1);
  radiation_tables().RadBalanceTotal = 12.5;
}

// The main program's plane work arrays for the model.
inline MainWorkArrays& listing_work() {
  MainWorkArrays& w = work_arrays();
  const GridBlock& g = grid();
  w.FaceWorkX.assign({0, 0, 1}, {g.Nj[1] + 1, g.Nk[1] + 1, g.NBlocks});
  w.FaceWorkY.assign({0, 0, 1}, {g.Ni[1] + 1, g.Nk[1] + 1, g.NBlocks});
  w.FaceWorkZ.assign({0, 0, 1}, {g.Ni[1] + 1, g.Nj[1] + 1, g.NBlocks});
  return w;
}

// The listing opened in a temporary folder for the test's lifetime.
class ListingFile {
 public:
  // The output's result frame and field file go beside the listing: with no name the frame was
  // written into the test program's working folder as "_0.00000E+00_sec" and left there.
  ListingFile() {
    files().listing.open(folder_.file("case.lst"));
    files().names[kResultFile] = folder_.file("case.plt").string();
    files().names[kOutputFieldsFile] = folder_.file("case.fld").string();
  }
  ~ListingFile() { files().listing.close(); }
  std::string text() {
    files().listing.flush();
    return folder_.read("case.lst");
  }
  const numkit::testing::TempFolder& folder() const { return folder_; }

 private:
  numkit::testing::TempFolder folder_{"listing-test"};
};

}  // namespace solver::testing
