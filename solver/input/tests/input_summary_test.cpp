// The listing's banner, unit line and input data summary.
#include "input_fixture.hpp"
#include "state/output_units.hpp"

namespace solver::testing {
namespace {

class Summary : public ::testing::Test {
 protected:
  std::vector<std::string> listing_of(const CaseSpec& desc) {
    const Captured r = run_input(folder, desc, Stage::kTask);
    EXPECT_FALSE(r.stopped) << r.out;
    // The task stage holds the listing; its file is made once every input is read.
    EXPECT_TRUE(files().listing.held());
    EXPECT_FALSE(std::filesystem::exists(folder.file("task.lst")));
    const std::string text = files().listing.held_text();
    files().listing.close();
    return lines_of(text);
  }
  static CaseSpec fluid_case() {
    CaseSpec desc = minimal_case();
    desc.task.printFields = true;
    desc.task.mediumType = 2;
    desc.task.mu_FLUID = {{293.15, 1.0e-3}};
    desc.task.lam_FLUID = {{293.15, 0.6}};
    desc.task.Rho_FLUID = {{293.15, 1000.0}};
    desc.task.Cp_GAS = 4180.0;
    return desc;
  }
  RunFolder folder;
};

bool contains(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST_F(Summary, NoListingWithoutPrintFields) {
  CaseSpec desc = minimal_case();
  run_input(folder, desc, Stage::kTask);
  EXPECT_FALSE(std::filesystem::exists(folder.file("task.lst")));
  EXPECT_EQ(units().uLength.label, "[m]");  // the units are set all the same
}

TEST_F(Summary, BannerUnitLineAndProblemInSiUnits) {
  const auto lines = listing_of(fluid_case());
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "     \xC9" + std::string(34, '\xCD') + "\xBB");
  EXPECT_EQ(lines[2], "     \xBA      Kelvia, Version 21.36       \xBA");
  EXPECT_EQ(lines[3].size(), 5u + 36u);
  EXPECT_EQ(lines[4], "     \xC8" + std::string(34, '\xCD') + "\xBC");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "       Si units");
  const std::vector<std::string> head{"",
                                      "",
                                      "               I N P U T  D A T A ",
                                      "",
                                      "",
                                      "            PROBLEM CHARACTERISTICS: ",
                                      "",
                                      " 3D Problem (ThreeDim = TRUE)",
                                      "",
                                      " Steady Problem (steady = TRUE)",
                                      "",
                                      " Laminar  Flow (turbul = FALSE)",
                                      "",
                                      " Heat transfer without Thermal Radiation (Radiation = FALSE)",
                                      "",
                                      "",
                                      "      FLUID PROPERTIES",
                                      " Specific Heat Capacity [J/(kg*K)] = 4.180E+03",
                                      " Density [kg/m^3] = 1.000E+03",
                                      "",
                                      "",
                                      "      REFERENCE PARAMETERS",
                                      "",
                                      " Reference Temperature [K] = 2.931E+02",
                                      " Reference Pressure [Pa] = 1.013E+05",
                                      " Reference Dynamic Viscosity [kg/(m*sec)] = 1.000E-03",
                                      " Reference Kinematic Viscosity [m^2/s] = 1.000E-06",
                                      " Reference Heat Conductivity [W/(m*K)]= 6.000E-01",
                                      "",
                                      "",
                                      "      Gravity Acceleration [m/s^2] :",
                                      "",
                                      " g_x = 0.000E+00",
                                      " g_y =-9.810E+00",
                                      " g_z = 0.000E+00"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 7 + head.size()), head);
  EXPECT_TRUE(contains(lines, {"", " Specified Maximum Number of Iterations (MIter) =    5", "",
                               " Courant Number (CurNum_0) = 1.00E+00", "",
                               " Local Choice of the Time Step (tauLocal = TRUE)", "",
                               " Averaged Residual Value is Used for Convergence Check (CheckMethod = 1)",
                               " Prescribed Global Convergence Precision (ConvergPrec) = 1.00E-03"}));
  EXPECT_TRUE(contains(lines, {"", " Automatic Velocity Scale "}));
  EXPECT_TRUE(contains(lines, {"", " Projection Method (Project = TRUE)", "", " Prescribed Convergence Precision",
                               " for Poisson Equation (IntIterPrec) = 1.00E-04"}));
  EXPECT_TRUE(contains(lines, {"", " k-position  ", "   All Planes  "}));
  EXPECT_TRUE(contains(lines, {"", " Frequency of Saving the Restart File (SaveFrqn) =  100"}));
}

TEST_F(Summary, GridLinesFiveValuesToALine) {
  CaseSpec desc = fluid_case();
  desc.grid.blocks[0].x = uniform_faces(0.0, 0.7, 7);
  const auto lines = listing_of(desc);
  EXPECT_TRUE(contains(lines, {"", "", "               GRID PARAMETERS:", "               Block #:    1", "",
                               " Nx =    7", "", " X-Faces Coordinates [m]:",
                               "     0.0000E+00   1.0000E-01   2.0000E-01   3.0000E-01   4.0000E-01",
                               "     5.0000E-01   6.0000E-01   7.0000E-01", " X-Cells Coordinates [m]:",
                               "    5.00000E-02  1.50000E-01  2.50000E-01  3.50000E-01  4.50000E-01",
                               "    5.50000E-01  6.50000E-01", "", " Ny =    2"}));
}

TEST_F(Summary, BritishUnitsTransientAndTurbulence) {
  CaseSpec desc = fluid_case();
  desc.task.Siunit = false;
  desc.task.steady = false;
  desc.task.tSteps = {{0.0, 0.1}, {10.0, 0.5}, {20.0, 1.0}};
  desc.task.out_times = {5.0, 10.0};
  desc.task.TurbModel = 4;
  desc.task.Turb_level = 1e-4;
  const auto lines = listing_of(desc);
  EXPECT_TRUE(contains(lines, {"", "       British units"}));
  EXPECT_TRUE(contains(lines, {"", " Reference Temperature [F] = 6.800E+01"}));
  EXPECT_TRUE(contains(lines, {" Density [lb/ft^3] = 6.243E+01"}));
  EXPECT_TRUE(contains(lines, {"", "      Gravity Acceleration [ft/s^2] :", "", " g_x = 0.000E+00",
                               " g_y =-3.218E+01"}));
  EXPECT_TRUE(contains(lines, {"", "", "                  TURBULENCE MODEL: ", "",
                               " Eddy Viscosity Model with Wall Funct.", "", " Turbulent Prandtl Number = 9.000E-01",
                               " Initial Eddy Viscosity [ft^2/hr] = 3.875E+00"}));
  EXPECT_TRUE(contains(lines, {"", " Time Step Values [s] =", " 0.00E+00 1.00E-01", " 1.00E+01 5.00E-01",
                               " 2.00E+01 1.00E+00", "", " Demping Constant for Turbulent Model= 0.500"}));
  EXPECT_TRUE(contains(lines, {"", " Out Time for Unsteady Problem ", "   Time (     1) = 5.000E+00",
                               "   Time (     2) = 1.000E+01"}));
  EXPECT_TRUE(contains(lines, {" X-Faces Coordinates [ft]:", "     0.0000E+00   1.6404E+00   3.2808E+00"}));
}

TEST_F(Summary, MediaWithoutPropertyLines) {
  CaseSpec desc = minimal_case();
  desc.task.printFields = true;
  desc.task.mediumType = 3;
  auto lines = listing_of(desc);
  EXPECT_TRUE(contains(lines, {"", " Medium type is water.", "", "", "      REFERENCE PARAMETERS"}));
  desc.task.mediumType = 1;
  desc.task.Only_Dyn = true;
  lines = listing_of(desc);
  EXPECT_TRUE(contains(lines, {"", " No Heat Transfer ", "", "", "      GAS PROPERTIES", "",
                               " Molar Mass = 2.896E+01", " Density [kg/m^3] = 1.204E+00"}));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Heat Conductivity") != std::string::npos; }),
            0);
}

}  // namespace
}  // namespace solver::testing
