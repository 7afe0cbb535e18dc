// The channel model of a finned or pinned heat sink resolved as a porous body: geometry in,
// porous resistance and volumetric heat-exchange coefficient out.
#pragma once

namespace solver {

struct HeatSinkGeometry {
  double Lf = 0.0;         // length along the flow, m
  double H = 0.0;          // fin height, m
  double W = 0.0;          // sink width across the fins, m
  int fins = 0;            // fins (or pin rows across the flow)
  double t = 0.0;          // fin (pin) thickness, m
  bool pins = false;       // rectangular pins instead of plate fins
  int pins_per_row = 0;    // pins along the flow
  double t_pin = 0.0;      // second pin dimension, m
};

struct HeatSinkResult {
  double kFlt = 0.0;   // viscous (Darcy) coefficient, m^2; 1e20 for none
  double cFlt = 0.0;   // inertial coefficient per length, 1/m
  double hSink = 0.0;  // Nusselt number x wetted area per volume / flow length, 1/m^2
};

// The gap between neighbouring fins.
double HeatSink_Gap(const HeatSinkGeometry& g);
// The coefficients at approach velocity U with the medium's density, viscosity and Prandtl
// number (laminar below a length Reynolds number of 350000).
HeatSinkResult HeatSink_Coefficients(const HeatSinkGeometry& g, double U, double rho, double mu, double Pr);

}  // namespace solver
