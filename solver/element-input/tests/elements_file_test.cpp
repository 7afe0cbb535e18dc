// The whole elements file: a model with an element of every kind read without an input
// error, and single-edit malformed variants with their exact reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>

#include "element-input/input_state.hpp"
#include "elements/arb_props.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "model_fixture.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_trackers.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver::element_input {
namespace {

using namespace solver::testing;
using testing::BlockSetup;
using testing::ModelSetup;
using testing::run_model;
using testing::every_kind_model;

bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(ElementsFile, EveryKindIsReadWithoutInputError) {
  const auto result = run_model(every_kind_model());
  ASSERT_EQ(result.status, -1) << result.console;
  EXPECT_EQ(result.console, "");
  EXPECT_EQ(error_context().input_error_count, 0);

  const auto& g = grid();
  // Block 1: the block, four solid bodies (solid, PCM, package, cooler), the porous body,
  // the zonal grid block and the stub block.
  EXPECT_EQ(input_state().count[static_cast<int>(Kind::SOLID)], 1);  // block 2's, read last
  EXPECT_EQ(VolElemList(1, 1).kind, kVolBlock);
  EXPECT_EQ(VolElemList(1, 1).iEnd, 4);
  EXPECT_EQ(solids().linkId(1, 1), 12);
  EXPECT_EQ(solids().type_SOLID(2, 1), 5);
  EXPECT_DOUBLE_EQ(solids().TSolidus_PCM(2, 1), 328);
  EXPECT_EQ(solids().idDelphi_SOLID(3, 1), 1);
  EXPECT_EQ(g.NInComposite[1], 1);  // the package body
  EXPECT_EQ(coolers().iSolid_TEC(1, 1), 4);
  // Face list in file order: fan, open, vent, perf, plate, wall, symm, two cyclic, hole, msrc, radsrf.
  const std::int32_t kinds[] = {kFaceFan,  kFaceOpen,   kFaceVent,   kFacePerf, kFacePlate, kFaceWall,
                                kFaceSymm, kFaceCyclic, kFaceCyclic, kFaceHole, kFaceMsrc,  kFaceRadsrf};
  for (int e = 1; e <= 12; ++e) EXPECT_EQ(FaceElemList(e, 1).kind, kinds[e - 1]) << e;
  EXPECT_EQ(FaceElemList(9, 1).elem, 2);
  EXPECT_EQ(holes().iFace_HOLE(1, 1), 10);
  EXPECT_DOUBLE_EQ(radiation_tables().RadBlockValues[0], 0.9);  // the surface's emissivity
  EXPECT_TRUE(fans().isEncl_FAN(1, 1));
  EXPECT_DOUBLE_EQ(heat_sources().Power_HSRC(1, 1), 10.0 / (0.25 * 0.25 * 0.25));
  EXPECT_DOUBLE_EQ(trackers().SumIn, 0.0);  // block 2, read last, has no heat source
  // Grid-block records: block 2 lies in block 1's cells 3..4; the stub record follows.
  EXPECT_EQ(zonal().GrdBlk[2].parent, 1);
  EXPECT_EQ(zonal().GrdBlk[2].gType, 1);
  EXPECT_EQ(zonal().GrdBlk[3].gType, 3);
  EXPECT_EQ(zonal().GrdBlk[3].extra, 2);
  // Probes go to the containing block with the shortest side.
  EXPECT_EQ(probes().block(1), 2);
  EXPECT_EQ(probes().block(2), 1);
  EXPECT_EQ(surfaces()(1).NTriangles_SURFACE, 1);
  EXPECT_DOUBLE_EQ(surfaces()(1).Triangles_SURFACE[0].CoordX2, 1.0);
  EXPECT_EQ(arb_props().size(), 1u);
  EXPECT_DOUBLE_EQ(arb_props()[0].Power, 4.0);
}

TEST(ElementsFile, ListingEchoesTheElements) {
  const auto result = run_model(every_kind_model());
  ASSERT_EQ(result.status, -1) << result.console;
  const std::string& l = result.listing;
  for (const char* line : {
           "        C O M P O N E N T S ",
           " SOLID #001; Solid 1",
           " PCM #002; Wax",
           " FAN  Fan 1",
           " i-position =    0",
           " X-position [m] =   0.0000E+00",
           " Constant Velocity [m/s] =  2.000E+00",
           " GAUGE Gauge A",
           " SYMM  Mirror",
           " CYCLIC Period B",
           " RADSRF Lid",
           " Surface emissivity = 9.000E-01",
           " HSRC  Chip",
           " Volume Heat Sourse ",
           "   Specific heat source power [W/m^3] =  6.400E+02",
           " WALL  Floor",
           " Temperature [K] = 3.131E+02",
           " GRDBLK #  1;",
           "        Block Number:     2",
           " STUBBLK #  1;",
           " SBDOUT  Sub",
           " File name for output: sub.sbd",
           " Air Filter On  ",
           " TRICELL #001; Wedge",
           "  Cube without tetrahedron with a Triangular Base",
           " PROBE",
           " Index          =    0",
           " X-position [m] =   7.5000E-01",
       })
    EXPECT_TRUE(has_line(l, line)) << "missing: [" << line << "]";
  if (std::getenv("DUMP_LISTING")) std::cout << l;

}

}  // namespace
}  // namespace solver::element_input

namespace solver::element_input {
namespace {

HybridCell stand_alone_cell(int i, int j, int k, int prop) {
  HybridCell cell;
  cell.kind = 5;
  cell.i = i, cell.j = j, cell.k = k;
  cell.propId = prop;
  cell.volume = 0.25 * 0.25 * 0.25;
  return cell;
}

// A plane heat source echoes its normal axis first, then the other two: indexes in axis order,
// coordinates in turn after the normal (here y, then z and x); a volume source all three in order.
TEST(ElementsFile, HeatSourceEchoFollowsItsShape) {
  ModelSetup m;
  append(m.blocks[0].records, hsrc_record(1, "PY", {1, 3, 2, 2, 1, 4}));
  append(m.blocks[0].records, hsrc_record(2, "V", {1, 2, 2, 4, 1, 3}));
  const auto result = run_model(m);
  ASSERT_EQ(result.status, -1) << result.console;
  const std::string plane =
      " j-position =    2\n"
      " iMin =    1   iMax =    3\n"
      " kMin =    1   kMax =    4\n"
      "\n"
      " Y-position [m] =   5.0000E-01\n"
      "\n"
      "  zMin [m] =   2.5000E-01\n"
      "  zMax [m] =   1.0000E+00\n"
      "\n"
      "  xMin [m] =   2.5000E-01\n"
      "  xMax [m] =   7.5000E-01\n";
  const std::string volume =
      " iMin =    1   iMax =    2\n"
      " jMin =    2   jMax =    4\n"
      " kMin =    1   kMax =    3\n"
      "\n"
      " xMin [m] =   2.5000E-01\n"
      " xMax [m] =   5.0000E-01\n"
      "\n"
      " yMin [m] =   5.0000E-01\n"
      " yMax [m] =   1.0000E+00\n"
      "\n"
      " zMin [m] =   2.5000E-01\n"
      " zMax [m] =   7.5000E-01\n";
  EXPECT_NE(result.listing.find(plane), std::string::npos) << result.listing;
  EXPECT_NE(result.listing.find(volume), std::string::npos) << result.listing;
}

TEST(ElementsFile, StandAloneHybridCellsBecomeOneCellSolidsWithTheirProperties) {
  testing::ModelSetup m;
  m.printFields = false;
  solver::testing::append(m.blocks[0].records, solver::testing::solid_record(1, "Solid", {1, 1, 1, 1, 1, 1}));
  m.hybrid = {stand_alone_cell(2, 3, 4, 9), stand_alone_cell(4, 4, 4, 77)};
  solver::testing::append(m.arbprops, solver::testing::arbprop_record(9, 2));
  const auto result = testing::run_model(m);
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& s = solids();
  // Solid 1 is the SOLID section; 2 and 3 the hybrid cells in file order.
  EXPECT_EQ(hybrid_cells().records[0].solidIdx, 2);
  EXPECT_EQ(hybrid_cells().records[1].solidIdx, 3);
  EXPECT_EQ(VolElemList(3, 1).iBeg, 2);
  EXPECT_EQ(VolElemList(3, 1).kEnd, 4);
  EXPECT_TRUE(s.inComposite(2, 1));
  EXPECT_NEAR(s.vol_SOLID(2, 1), 0.015625, 1e-15);
  EXPECT_NEAR(s.area_SOLID(2, 1), 0.375, 1e-15);
  // Record 9: conjugate with three zero conductivities -> all three bits and held.
  EXPECT_EQ(s.type_SOLID(2, 1), 2 | kSolidZeroLamX | kSolidZeroLamY | kSolidZeroLamZ);
  EXPECT_TRUE(s.nonConj_SOLID(2, 1));
  EXPECT_DOUBLE_EQ(s.rhoTbl_SOLID(2, 2, 1, 1), 1200);
  EXPECT_EQ(hybrid_cells().records[0].propId, 1);
  EXPECT_DOUBLE_EQ(hybrid_cells().records[0].density, 1200);
  // The cell whose record is missing keeps its id and gets nothing.
  EXPECT_EQ(hybrid_cells().records[1].propId, 77);
  EXPECT_NEAR(arb_props()[0].Volume, 0.015625, 1e-15);
}

TEST(ElementsFile, AStandAloneHybridCellOfAnotherKindStops) {
  testing::ModelSetup m;
  m.printFields = false;
  HybridCell cell = stand_alone_cell(1, 1, 1, 9);
  cell.kind = 3;
  m.hybrid = {cell};
  const auto result = testing::run_model(m);
  EXPECT_EQ(result.status, 66);
  EXPECT_NE(result.console.find(" >>>>> Internal solver error #  66"), std::string::npos);
}

}  // namespace
}  // namespace solver::element_input
