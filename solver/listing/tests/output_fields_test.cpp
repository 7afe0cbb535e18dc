#include <gtest/gtest.h>

#include <cmath>

#include "listing/output_fields.hpp"
#include "listing/tests/listing_model.hpp"
#include "testing/pool_tolerance.hpp"

namespace solver {
namespace {

using testing::build_listing_model;

// Inside the output window: cell-centre velocities (ghosts keep the face values), absolute
// temperatures, the viscosity ratio and y+ = (d/2) sqrt(tau rho) / mu with the ghost layers of
// the shear taken from their neighbours; the fixed solid's six faces at its temperature.
TEST(OutputFields, PreparedQuantities) {
  build_listing_model(true);
  Field(DoubleArray::rho)(2, 2, 1) = 1.2;
  Field(DoubleArray::mu_GAS)(2, 2, 1) = 1.8e-5;
  Field(DoubleArray::mu)(2, 2, 1) = 9.0e-5;
  Field(DoubleArray::stressY)(2, 2, 1) = 0.04;
  Prepare_OutputFields();
  EXPECT_EQ(Field(DoubleArray::u)(2, 1, 1), 1.5);
  EXPECT_EQ(Field(DoubleArray::u)(0, 1, 1), 0.0);  // ghost keeps its face value
  EXPECT_EQ(Field(DoubleArray::w)(1, 1, 2), 4.5);
  EXPECT_EQ(Field(DoubleArray::th)(0, 0, 0), 300.0);
  EXPECT_EQ(Field(DoubleArray::th)(3, 2, 1), 332.0);
  EXPECT_DOUBLE_EQ(Field(DoubleArray::mu)(2, 2, 1), 4.0);
  EXPECT_NEAR(Field(DoubleArray::stressY)(2, 2, 1), 0.005 * std::sqrt(0.04 * 1.2) / 1.8e-5,
              testing::stored_tolerance(0.005 * std::sqrt(0.04 * 1.2) / 1.8e-5));
  // stressX(i) = 4e-4 i^2 -> y+ = 10 i; the ghost i = 0 took cell 1's shear, i = 5 cell 4's.
  EXPECT_DOUBLE_EQ(Field(DoubleArray::stressX)(0, 1, 1), 10.0);
  EXPECT_DOUBLE_EQ(Field(DoubleArray::stressX)(5, 1, 1), 40.0);
  // Cell (4, 1, 2) is the box's last z layer: all its faces but the inner z face are box faces.
  for (int s : {0, 1, 2, 3, 5}) EXPECT_EQ(Get_Tw(4, 1, 2, s), testing::kSolidTemperature) << s;
  EXPECT_EQ(Get_Tw(4, 1, 2, kFaceMinusZ), 300.0 + 40 + 4 + 0.1);
  EXPECT_EQ(Get_Tw(3, 1, 1, kFacePlusX), 300.0 + 10 + 3 + 0.1);  // beside the solid: shifted only
  Restore_OutputFields();
  EXPECT_EQ(Field(DoubleArray::stressX)(0, 1, 1), 0.0);  // ghost layers of the shear end at 0
  EXPECT_NEAR(Field(DoubleArray::stressY)(2, 2, 1), 0.04, testing::pool_tolerance(0.04, 1e-15));
  EXPECT_EQ(Field(DoubleArray::mu)(2, 2, 1), testing::as_stored(9.0e-5));
  EXPECT_EQ(Get_Tw(4, 1, 2, kFaceMinusY), testing::kSolidTemperature - 300.0);  // the fixed value stays
}

// Task switches and guarded cells: only the flow (temperatures read the reference level), only
// heat (velocities and viscosity untouched), no turbulence model, zero density.
TEST(OutputFields, SwitchesAndGuards) {
  {
    build_listing_model(true);
    task().Only_Dyn = true;
    Prepare_OutputFields();
    EXPECT_EQ(Field(DoubleArray::th)(2, 2, 2), 300.0);
    Restore_OutputFields();
    EXPECT_EQ(Field(DoubleArray::th)(2, 2, 2), 22.0);
  }
  {
    build_listing_model(true);
    task().Only_Heat = true;
    Field(DoubleArray::aux_flow1)(1, 1, 1) = -7.0;
    Prepare_OutputFields();
    EXPECT_EQ(Field(DoubleArray::u)(2, 1, 1), 2.0);
    EXPECT_EQ(Field(DoubleArray::mu)(2, 1, 1), testing::as_stored(1e-5 * (1 + 2)));
    EXPECT_EQ(Field(DoubleArray::aux_flow1)(1, 1, 1), -7.0);
  }
  {
    build_listing_model(true);
    task().TurbModel = 0;
    Prepare_OutputFields();
    EXPECT_EQ(Field(DoubleArray::stressX)(2, 1, 1), testing::as_stored(4e-4 * 4));
    EXPECT_EQ(Field(DoubleArray::mu)(2, 1, 1), testing::as_stored(1e-5 * (1 + 2)));
  }
  {
    build_listing_model(true);
    Field(DoubleArray::rho)(2, 1, 1) = 0.0;
    Prepare_OutputFields();
    EXPECT_EQ(Field(DoubleArray::stressX)(2, 1, 1), testing::as_stored(4e-4 * 4));
    EXPECT_EQ(Field(DoubleArray::mu)(2, 1, 1), testing::as_stored(1e-5 * (1 + 2)));
    Restore_OutputFields();
    EXPECT_EQ(Field(DoubleArray::stressX)(2, 1, 1), testing::as_stored(4e-4 * 4));
  }
}

// Only SOLIDs of type 1 and 3 fix their faces.
TEST(OutputFields, ConjugateSolidsKeepTheirWalls) {
  for (const std::int32_t type : {2, 5, 3}) {
    build_listing_model(true);
    solids().type_SOLID(1, 1) = type;
    Set_SolidWallTemps();
    EXPECT_EQ(Get_Tw(4, 1, 1, kFaceMinusZ), type == 3 ? testing::kSolidTemperature - 300.0 : 40.0 + 4 + 0.1) << type;
  }
}

}  // namespace
}  // namespace solver
