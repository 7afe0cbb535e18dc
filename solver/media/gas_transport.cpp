#include "media/gas_transport.hpp"

#include <cmath>

#include "media/moist_air.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Water vapour in the gas model.
constexpr double kVapourM = 18.0, kVapourSigma = 2.641, kVapourEpsk = 809.1, kVapourCp = 2000.0;
constexpr double kR = 8314.34;

// Chapman-Enskog viscosity of a pure gas.
double pure_viscosity(double M, double sigma, double epsk, double T) {
  return 2.6697e-6 * std::sqrt(M * T) / (sigma * sigma * CollisionIntegral(T, epsk));
}

// Eucken factor of a gas of molar mass M and specific heat Cp.
double eucken(double Cp, double M) { return 0.115 + 0.354 * Cp * M / kR; }

}  // namespace

double CollisionIntegral(double T, double epsk) {
  const double t = T / epsk;
  if (t > 5.5) return 1.157 * std::pow(t, -0.1472);
  const double x = std::log(t);
  return 1.5883268 + x * (-0.7949629 + x * (0.28896971 + x * (0.02679945 + x * (-0.052694092 + 0.010213004 * x))));
}

double GetMuWater(double T) { return 2.4055e-5 * std::exp(571.6629341595365 / (T - 139.7)); }

double GetLamWater(double T, double rho) {
  const double t = T / 647.26, r = rho / 317.7;
  const double lam0 = std::sqrt(t) * (0.0102811 + t * (0.0299621 + t * (0.0156146 - 0.00422464 * t)));
  const double lam1 = -0.39707 + 0.400302 * r + 1.06 * std::exp(-0.171587 * (r + 2.39219) * (r + 2.39219));
  const double dT = std::fabs(t - 1.0) + 0.00308976;
  const double Q = 2.0 + 0.0822994 / std::pow(dT, 0.6);
  const double S = t >= 1.0 ? 1.0 / dT : 10.0932 / std::pow(dT, 0.6);
  const double lam2 = (0.0701309 / std::pow(t, 10) + 0.011852) * std::pow(r, 1.8) * std::exp(0.642857 * (1.0 - std::pow(r, 2.8))) +
                      0.00169937 * S * std::pow(r, Q) * std::exp((Q / (1.0 + Q)) * (1.0 - std::pow(r, 1.0 + Q))) -
                      1.02 * std::exp(-4.11717 * std::pow(t, 1.5) - 6.17937 / std::pow(r, 5));
  return lam0 + lam1 + lam2;
}

GasTransport Gas_Transport(const GasData& gas, double T, double Cp, bool vacuum) {
  const double M = gas.M, Y = gas.Y;
  const double mu_g = pure_viscosity(M, gas.sigma, gas.epsk, T);
  // (15/4)(R/M) mu for a monatomic gas, times the Eucken factor of the polyatomic one.
  double lam_g = 3.75 * kR / M * mu_g;
  if (gas.euken) lam_g *= eucken(Cp, M);
  // Dry gas: the mixing rule below gives the pure gas's values to the bit (the vapour terms are
  // 0 times finite and the gas weight 0); the vapour's collision integral and the weights' powers
  // are most of a call, made for every cell each pass.
  if (Y == 0.0) return {mu_g, vacuum ? 0.0 : lam_g};
  const double mu_v = pure_viscosity(kVapourM, kVapourSigma, kVapourEpsk, T);
  const double lam_v = 3.75 * kR / kVapourM * mu_v * eucken(kVapourCp, kVapourM);

  // Wilke's mixing rule in mass fractions; the conductivity takes the same weights times 1.065.
  const double r = kVapourM / M;
  const double Wv = (1.0 - Y) * r * std::pow(1.0 + std::sqrt(mu_v / mu_g) * std::pow(M / kVapourM, 0.25), 2) /
                    std::sqrt(8.0 * (1.0 + r));
  const double Wg = Y / r * std::pow(1.0 + std::sqrt(mu_g / mu_v) * std::pow(kVapourM / M, 0.25), 2) /
                    std::sqrt(8.0 * (1.0 + 1.0 / r));
  GasTransport out;
  out.mu = Y * mu_v / (Y + Wv) + (1.0 - Y) * mu_g / ((1.0 - Y) + Wg);
  out.lam = vacuum ? 0.0 : Y * lam_v / (Y + 1.065 * Wv) + (1.0 - Y) * lam_g / ((1.0 - Y) + 1.065 * Wg);
  return out;
}

GasData Main_GasData() {
  const TaskParams& t = task();
  return {t.MM_GAS, t.param_pf, t.d_stolk, t.Euken, moist_air().X_vap};
}

GasTransport Main_GasTransport(double th) {
  const TaskParams& t = task();
  return Gas_Transport(Main_GasData(), Max_Running(t.T_ref + th), t.Cp_GAS, t.Vacuum || t.medium() == MediumType::vacuum);
}

}  // namespace solver
