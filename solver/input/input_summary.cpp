// The input data summary of the listing: what the run will do, in fixed wording, in SI or
// British units.
#include <cmath>
#include <ostream>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/task_derived.hpp"
#include "media/moist_air.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

using textio::E;
using textio::F;
using textio::I;

class Summary {
 public:
  explicit Summary(std::ostream& out) : out_(out) {}
  // A line after `empty` empty lines.
  void line(const std::string& text, int empty = 0) {
    for (int n = 0; n < empty; ++n) out_ << '\n';
    out_ << text << '\n';
  }
  // A line written with a status check: a failed write stops the run with code 33.
  void checked_line(const std::string& text, const char* item) {
    out_ << text << '\n';
    if (!out_) {
      console_line(Label_Line(1));
      console_line(" Input error on item " + std::string(item));
      Error_Stop(33);
    }
  }
  // Values five to a line, each line two blanks and up to five fields.
  void values(const std::vector<double>& v, int width, int decimals) {
    for (std::size_t n = 0; n < v.size(); n += 5) {
      std::string text = "  ";
      for (std::size_t k = n; k < v.size() && k < n + 5; ++k) text += E(v[k], width, decimals);
      line(text);
    }
  }

 private:
  std::ostream& out_;
};

void medium(Summary& s, const TaskParams& t, const UnitTable& u) {
  const MoistAirState& air = moist_air();
  if (t.medium() == MediumType::gas) {
    s.line("      GAS PROPERTIES", 2);
    s.line(" Molar Mass =" + E(t.MM_GAS, 10, 3), 1);
  } else if (t.medium() == MediumType::fluid) {
    s.line("      FLUID PROPERTIES", 2);
  } else {
    s.line(t.medium() == MediumType::water ? " Medium type is water." : " Medium type is vacuum.", 1);
    return;
  }
  if (!t.Only_Dyn)
    s.line(" Specific Heat Capacity " + u.uSpecificHeat.label + " =" + E(air.Cp_ref * u.uSpecificHeat.factor, 10, 3));
  s.line(" Density " + u.uDensity.label + " =" + E(t.Rho_ref * u.uDensity.factor, 10, 3));
}

void reference(Summary& s, const TaskParams& t) {
  const MoistAirState& air = moist_air();
  s.line("      REFERENCE PARAMETERS", 2);
  if (t.Siunit) {
    s.line(" Reference Temperature [K] =" + E(t.T_level, 10, 3), 1);
    s.line(" Reference Pressure [Pa] =" + E(t.P_level, 10, 3));
    s.line(" Reference Dynamic Viscosity [kg/(m*sec)] =" + E(air.Mu_ref, 10, 3));
    s.line(" Reference Kinematic Viscosity [m^2/s] =" + E(air.Mu_ref / t.Rho_ref, 10, 3));
    if (!t.Only_Dyn) s.line(" Reference Heat Conductivity [W/(m*K)]=" + E(air.Lam_ref, 10, 3));
  } else {
    s.line(" Reference Temperature [F] =" + E(Temp_Out(false, t.T_level), 10, 3), 1);
    s.line(" Reference Pressure [psi] =" + E(1.4504e-4 * t.P_level, 10, 3));
    s.line("Reference Dynamic Viscosity [lbf*sec/ft^2]=" + E(0.020886 * air.Mu_ref, 10, 3));
    s.line(" Reference Kinematic Viscosity [ft^2/hr] =" + E(38750.07 * air.Mu_ref / t.Rho_ref, 10, 3));
    if (!t.Only_Dyn) s.line("Reference Heat Conductivity[BTU/(ft*hr*F)]=" + E(0.5777945 * air.Lam_ref, 10, 3));
  }
  s.line(t.Siunit ? "      Gravity Acceleration [m/s^2] :" : "      Gravity Acceleration [ft/s^2] :", 2);
  const double g = t.Siunit ? 1.0 : 3.2808;
  s.line("");
  s.line(" g_x =" + E(t.g_x * g, 10, 3));
  s.line(" g_y =" + E(t.g_y * g, 10, 3));
  s.line(" g_z =" + E(t.g_z * g, 10, 3));
}

void turbulence(Summary& s, const TaskParams& t) {
  if (!t.turbul) return;
  s.line("                  TURBULENCE MODEL: ", 2);
  const std::string prandtl = " Turbulent Prandtl Number =" + E(t.Pr_t, 10, 3);
  auto eddy_viscosity = [&] {
    if (t.Siunit)
      s.line(" Initial Eddy Viscosity [m^2/sec)] =" + E(t.Turb_level, 10, 3));
    else
      s.line(" Initial Eddy Viscosity [ft^2/hr] =" + E(38750.07 * t.Turb_level, 10, 3));
  };
  switch (t.turb_model()) {
    case TurbulenceModel::algebraic_subgrid:
      s.line(" Algebraic Subgrid Model ", 1);
      s.line(" Model Empiric Constant =" + F(t.Turb_AM_C, 6, 3), 1);
      s.line(prandtl, 1);
      eddy_viscosity();
      break;
    case TurbulenceModel::differential_subgrid:
      s.line(" Differential Subgrid Model ", 2);
      s.line(" Model Empiric Constant =" + F(t.Turb_kM_C, 6, 3), 1);
      s.line(prandtl, 1);
      s.line(" Initial Turbulence Energy, % =" + E(t.Turb_level, 10, 3), 1);
      break;
    case TurbulenceModel::eddy_viscosity:
    case TurbulenceModel::spalart_allmaras:
    case TurbulenceModel::eddy_viscosity_walls:
    case TurbulenceModel::spalart_allmaras_walls:
      s.line(!uses_wall_functions(t.turb_model()) ? " Eddy Viscosity Model w/o Wall Funct."
                                                  : " Eddy Viscosity Model with Wall Funct.",
             1);
      s.line(prandtl, 1);
      eddy_viscosity();
      break;
    default:
      break;
  }
}

void scheme(Summary& s, const TaskParams& t) {
  s.line(" NUMERICAL METHOD AND SCHEME PARAMETERS: ", 2);
  if (t.Project) {
    s.line(" Projection Method (Project = TRUE)", 1);
    s.line(" Prescribed Convergence Precision", 1);
    s.line(" for Poisson Equation (IntIterPrec) =" + E(t.IntIterPrec, 9, 2));
  } else {
    s.line(" Artificial Compressibility Method (Project = FALSE)", 1);
  }
  s.line(t.implPredict ? " Implicit Scheme (implPredict = TRUE)" : " Explicit Scheme (implPredict = FALSE)", 1);
  s.line(t.second ? " The Second Order in Space Scheme (second = TRUE)"
                  : " The First Order in Space Scheme (second = FALSE)",
         1);
  s.line(t.bDerv3 ? " The Second Order Approximation of the Second Type BC (bDerv3 = TRUE)"
                  : " The First Order Approximation of the Second Type BC (bDerv3 = FALSE)",
         1);
  s.line(t.bExtr3 ? " Linear Extrapolation for Boundary Values (bExtr3 = TRUE)"
                  : " Zero Gradient Condition for Boundary Values (bExtr3 = FALSE)",
         1);
  if (t.steady) {
    s.line(" Specified Maximum Number of Iterations (MIter) =" + I(t.MIter, 5), 1);
    if (std::fabs(t.CurNum_0 - t.CurNum_1) > 1.0e-4) {
      s.line(" Initial (Minimum) Courant Number (CurNum_0) =" + E(t.CurNum_0, 9, 2), 1);
      s.line(" Final (Maximum) Courant Number (CurNum_1) =" + E(t.CurNum_1, 9, 2));
      s.line(" The Iteration Number (CurItr_0) from which the Courant Number Starts Linearly  Growing =" +
                 I(t.CurItr_0, 5),
             1);
      s.line(" The Iteration Number (CurItr_1) till which the Courant Number is Linearly Increasing =" +
             I(t.CurItr_1, 5));
    } else {
      s.line(" Courant Number (CurNum_0) =" + E(t.CurNum_0, 9, 2), 1);
    }
    s.line(t.tauLocal ? " Local Choice of the Time Step (tauLocal = TRUE)"
                      : " Global Choice of the Time Step (tauLocal = FALSE)",
           1);
    s.line(t.CheckMethod != 0 ? " Averaged Residual Value is Used for Convergence Check (CheckMethod = 1)"
                              : " Maximum Residual Value is Used for Convergence Check (CheckMethod = 0)",
           1);
    s.line(" Prescribed Global Convergence Precision (ConvergPrec) =" + E(t.ConvergPrec, 9, 2));
    s.line(" Prescribed Convergence Precision for Heat Transfer Equation (prec_heat) =" + E(t.Prec_heat, 9, 2), 1);
    s.line(" Time-step factor for the air =" + E(t.MIterHeatBlk, 9, 2), 1);
    s.line(" Time-step factor for Solids =" + E(t.Time_Mult, 9, 2), 1);
    if (std::fabs(t.V_scale) > 1.0e-8) {
      if (t.Siunit)
        s.line(" Velocity Scale [m/s] =" + E(t.V_scale, 10, 3), 1);
      else
        s.line(" Velocity Scale [ft/s] =" + E(3.2808 * t.V_scale, 10, 3), 1);
    } else {
      s.line(" Automatic Velocity Scale ", 1);
    }
  } else {
    s.line(" The Moment untill which the Unsteady Problem Should be Solved (Time StopTime) =" + E(t.StopTime, 9, 2),
           1);
    s.line(" Time Step Values [s] =", 1);
    for (std::size_t n = 0; n + 1 < t.tSteps.size(); n += 2) s.line(E(t.tSteps[n], 9, 2) + E(t.tSteps[n + 1], 9, 2));
  }
  if (is_eddy_viscosity_model(t.turb_model())) s.line(" Demping Constant for Turbulent Model=" + F(t.Demp_Sec, 6, 3), 1);
  if (!t.Project) {
    s.line("Artificial Compressibility Parameters:", 1);
    s.line(" B =" + E(t.B_mult, 10, 3));
  }
}

void grid_section(Summary& s, const UnitTable& u) {
  GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    Select_Block(ib);
    const BlockMetrics& m = g.metrics[ib];
    s.line("               GRID PARAMETERS:", 2);
    s.line("               Block #:" + I(ib, 5));
    const struct {
      const char* count;
      const char* faces;
      const char* cells;
      const OffsetVector<double>* x;
      std::int32_t n;
    } axes[3] = {{" Nx =", " X-Faces Coordinates ", " X-Cells Coordinates ", &m.x, g.Ni[ib]},
                 {" Ny =", " Y-Faces Coordinates ", " Y-Cells Coordinates ", &m.y, g.Nj[ib]},
                 {" Nz =", " Z-Faces Coordinates ", " Z-Cells Coordinates ", &m.z, g.Nk[ib]}};
    for (const auto& a : axes) {
      s.line(std::string(a.count) + I(a.n, 5), 1);
      s.line("");
      std::vector<double> faces, cells;
      for (long i = 0; i <= a.n; ++i) faces.push_back((*a.x)[i] * u.uLength.factor);
      for (long i = 1; i <= a.n; ++i) cells.push_back(((*a.x)[i - 1] + (*a.x)[i]) / 2 * u.uLength.factor);
      s.line(std::string(a.faces) + u.uLength.label + ":");
      s.values(faces, 13, 4);
      s.line(std::string(a.cells) + u.uLength.label + ":");
      s.values(cells, 13, 5);
    }
  }
}

void output(Summary& s, const TaskParams& t) {
  const OutputSections& o = output_sections();
  s.line("            OUTPUT PARAMETERS: ", 1);
  s.line(t.ReadFields ? " Restart Case ( ReadFields = TRUE )" : " New Case (ReadFields = FALSE)", 1);
  s.line(t.writeFields ? " Save a Restart File ( writeFields = TRUE )"
                       : " Results of the Current Run are not Saved (writeFields = FALSE)",
         1);
  if (t.steady) s.line(" Frequency of Saving the Restart File (SaveFrqn) =" + I(t.SaveFrqn, 5), 1);
  s.line(" Computed Fields are Printed in Listing (printFields = TRUE)", 1);
  s.line(t.preGraphics ? " Computed Fields are Written in the Graphic File (preGraphics = TRUE)"
                       : " Computed Fields are not Written in the Graphic File (preGraphics = FALSE)",
         1);
  s.line(t.Calc_HTC ? " Heat Transfer Coefficients are Printed in Listing (Calc_HTC = TRUE)"
                    : " Heat Transfer Coefficients are not Printed in Listing (Calc_HTC = FALSE)",
         1);
  if (t.preGraphics) s.line(" Plot Volume  ", 1);
  s.line(" Output Listing Planes  ", 1);
  Set_Label("Sbr get_OutTime");
  const struct {
    const char* head;
    std::int32_t all;
    const char* each;
  } dirs[3] = {{" i-position  ", o.AllPlanesX, "   i = "},
               {" j-position  ", o.AllPlanesY, "   j = "},
               {" k-position  ", o.AllPlanesZ, "   k = "}};
  for (int d = 0; d < 3; ++d) {
    s.line(dirs[d].head, 1);
    if (dirs[d].all == 1) {
      s.checked_line("   All Planes  ", "<Parameters of a plane>");
      continue;
    }
    for (std::int32_t n = 0; n < o.NumPlanes; ++n)
      if (o.ListPlaneDir[n] == d + 1)
        s.checked_line(dirs[d].each + I(o.ListPlanePos[n], 8), "<Parameters of a plane>");
  }
  if (!t.steady) {
    s.line(" Out Time for Unsteady Problem ", 1);
    for (std::int32_t n = 1; n <= o.OutTimeCount; ++n)
      s.checked_line("   Time (" + I(n, 6) + ") =" + E(o.OutTime[n], 10, 3), "<Time of output>");
  }
}

}  // namespace

void Write_InputSummary(std::ostream& out) {
  const TaskParams& t = task();
  const UnitTable& u = units();
  Summary s(out);
  s.line("            " "   I N P U T  D A T A ", 2);
  s.line("            " "PROBLEM CHARACTERISTICS: ", 2);
  s.line(" 3D Problem (ThreeDim = TRUE)", 1);
  s.line(t.steady ? " Steady Problem (steady = TRUE)" : " Unsteady Problem (steady = FALSE)", 1);
  s.line(t.turbul ? " Turbulent  Flow (turbul = TRUE)" : " Laminar  Flow (turbul = FALSE)", 1);
  if (t.Only_Dyn)
    s.line(" No Heat Transfer ", 1);
  else
    s.line(t.Radiation ? " Heat transfer with Thermal Radiation (Radiation = TRUE)"
                       : " Heat transfer without Thermal Radiation (Radiation = FALSE)",
           1);
  medium(s, t, u);
  reference(s, t);
  turbulence(s, t);
  scheme(s, t);
  grid_section(s, u);
  output(s, t);
}

}  // namespace solver
