// The model and state codes of the task items and block records, with the questions the
// solver asks of them. The stored values are those of the task, field and element files, so
// the enumerators carry them explicitly; files keep storing the plain integers.
#pragma once

#include <cstdint>

namespace solver {

// "TurbModel": 0..6.
enum class TurbulenceModel : std::int32_t {
  laminar = 0,
  algebraic_subgrid = 1,         // constant Turb_AM_C, no transported quantity
  differential_subgrid = 2,      // transported subgrid kinetic energy
  eddy_viscosity = 3,            // one-equation eddy-viscosity model
  eddy_viscosity_walls = 4,      // the same with wall functions
  spalart_allmaras = 5,
  spalart_allmaras_walls = 6,
};

constexpr TurbulenceModel as_turbulence_model(std::int32_t code) { return static_cast<TurbulenceModel>(code); }
constexpr std::int32_t code_of(TurbulenceModel m) { return static_cast<std::int32_t>(m); }

constexpr bool is_turbulent(TurbulenceModel m) { return m != TurbulenceModel::laminar; }
// Any model keeps turbulent stresses (stressX..stressZ).
constexpr bool has_turbulent_stresses(TurbulenceModel m) { return is_turbulent(m); }
// The model transports a turbulence quantity in tu (and adds a residual for it).
constexpr bool has_transport_turbulence(TurbulenceModel m) { return code_of(m) >= 2; }
// The one-equation eddy-viscosity models (3..6): they need wall distances and an initial field.
constexpr bool is_eddy_viscosity_model(TurbulenceModel m) { return code_of(m) >= 3 && code_of(m) <= 6; }
constexpr bool is_sec_model(TurbulenceModel m) {
  return m == TurbulenceModel::eddy_viscosity || m == TurbulenceModel::eddy_viscosity_walls;
}
constexpr bool is_spalart_allmaras(TurbulenceModel m) {
  return m == TurbulenceModel::spalart_allmaras || m == TurbulenceModel::spalart_allmaras_walls;
}
constexpr bool uses_wall_functions(TurbulenceModel m) {
  return m == TurbulenceModel::algebraic_subgrid || m == TurbulenceModel::differential_subgrid ||
         m == TurbulenceModel::eddy_viscosity_walls || m == TurbulenceModel::spalart_allmaras_walls;
}
constexpr bool is_valid(TurbulenceModel m) { return code_of(m) >= 0 && code_of(m) <= 6; }

// "SolState" of a steady run: moves forward 0, 1, 2, 3 (the instructions file may set 2 or 3).
enum class SolutionState : std::int32_t {
  flow_start = 0,     // flow only, heat not yet started
  flow_and_heat = 1,  // heat joined the flow
  heat_off = 2,       // heat settled, the flow is brought to convergence
  heat_on = 3,        // flow settled, heat solved to the end
};
constexpr SolutionState as_solution_state(std::int32_t code) { return static_cast<SolutionState>(code); }
constexpr std::int32_t code_of(SolutionState s) { return static_cast<std::int32_t>(s); }
// The heat equation is solved in this state.
constexpr bool solves_heat(SolutionState s) { return s == SolutionState::flow_and_heat || s == SolutionState::heat_on; }

// "mediumType": 1..4.
enum class MediumType : std::int32_t { gas = 1, fluid = 2, water = 3, vacuum = 4 };
constexpr MediumType as_medium_type(std::int32_t code) { return static_cast<MediumType>(code); }
constexpr std::int32_t code_of(MediumType m) { return static_cast<std::int32_t>(m); }
constexpr bool is_valid(MediumType m) { return code_of(m) >= 1 && code_of(m) <= 4; }

// "Rad_Model": 0..2.
enum class RadiationModel : std::int32_t { none = 0, exchange_lines = 1, radiosity = 2 };
constexpr RadiationModel as_radiation_model(std::int32_t code) { return static_cast<RadiationModel>(code); }
constexpr std::int32_t code_of(RadiationModel m) { return static_cast<std::int32_t>(m); }
constexpr bool is_valid(RadiationModel m) { return code_of(m) >= 0 && code_of(m) <= 2; }
// Radiosity works on a view-factor matrix that is computed or taken over from a restart.
constexpr bool uses_view_factors(RadiationModel m) { return m == RadiationModel::radiosity; }

// Grid type of a block's record (the grid-block element's type; 3 marks a stub record).
enum class GridType : std::int32_t { none = 0, zonal = 1, passive = 2, stub = 3 };
constexpr GridType as_grid_type(std::int32_t code) { return static_cast<GridType>(code); }
constexpr std::int32_t code_of(GridType g) { return static_cast<std::int32_t>(g); }

// Objective-function codes: which element statistic a function combines, and how.
enum class ObjectiveCode : std::int32_t {
  min_temperature = 0,
  max_temperature = 1,
  mean_surface_temperature = 2,
  min_surface_temperature = 3,
  max_surface_temperature = 4,
  min_pressure = 5,
  max_pressure = 6,
  cooler_cold_side = 7,
  cooler_hot_side = 8,
};
constexpr ObjectiveCode as_objective_code(std::int32_t code) { return static_cast<ObjectiveCode>(code); }
constexpr std::int32_t code_of(ObjectiveCode c) { return static_cast<std::int32_t>(c); }
constexpr bool takes_minimum(ObjectiveCode c) {
  return c == ObjectiveCode::min_temperature || c == ObjectiveCode::min_surface_temperature ||
         c == ObjectiveCode::min_pressure;
}
constexpr bool takes_maximum(ObjectiveCode c) {
  return c == ObjectiveCode::max_temperature || c == ObjectiveCode::max_surface_temperature ||
         c == ObjectiveCode::max_pressure;
}
constexpr bool is_temperature_statistic(ObjectiveCode c) { return code_of(c) >= 0 && code_of(c) <= 4; }
constexpr bool is_pressure_statistic(ObjectiveCode c) {
  return c == ObjectiveCode::min_pressure || c == ObjectiveCode::max_pressure;
}
constexpr bool is_cooler_side(ObjectiveCode c) {
  return c == ObjectiveCode::cooler_cold_side || c == ObjectiveCode::cooler_hot_side;
}

}  // namespace solver
