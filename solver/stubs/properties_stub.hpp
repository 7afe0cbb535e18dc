// PLACEHOLDER (properties, radiation and thermal elements not built yet): the services the
// run calls, on the current block unless noted. The properties area replaces these here.
#pragma once

namespace solver {

// Reference state of the medium set by Calc_MoistAir beside task().Rho_ref.
struct MoistAirState {
  double M_mix = 0.0;   // molar mass of the (moist) gas, kg/kmol
  double X_vap = 0.0;   // vapour mass fraction
  double Cp_ref = 1.0, Mu_ref = 1.0, Lam_ref = 1.0;
};
MoistAirState& moist_air();

void Calc_MoistAir();               // model-wide
double GetRhoWater(double T);       // density of water at T (K)
void Calc_ElemRho();                // inflow densities of the current block
void Calc_FluidProps();
void Calc_GasPressure();
void Calc_ResistCoef();
void Calc_Conductivity();
void Calc_ElemCoef();
void Calc_TEC();
void Calc_TimeStep();
void Calc_VentGeom();
void Init_UnitOrCopy();
void Interp_TimeTable();            // model-wide
void Print_CFL();                   // model-wide
void Rad_Exch_Lines();
void Rad_Radiosity();
void Rad_ViewFactors();             // model-wide
void Solv_TC_Alg();                 // model-wide
void Update_BndElems();
void Update_ThermElems();
void Write_HoleReport();            // model-wide
// Residual maxima of the pass into the residual table (model-wide).
void Calc_MaxRHS();

}  // namespace solver
