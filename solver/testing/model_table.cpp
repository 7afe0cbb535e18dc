#include "testing/model_table.hpp"

#include <array>
#include <utility>

namespace solver::testing {
namespace {

// A heated model: air as the ideal gas of the task, gravity along -y.
FlowCase air_box(std::array<double, 3> size, std::array<int, 3> cells, bool gravity = true) {
  FlowCase c(size, cells);
  c.gas();
  if (gravity) c.gravity({0.0, -9.81, 0.0});
  return c;
}

const std::vector<std::pair<double, double>> kSmallFan = {{10.0, 0.0}, {0.0, 2e-4}};
const std::vector<std::pair<double, double>> kDuctFan = {{20.0, 0.0}, {0.0, 1e-3}};

FlowCase fan_box() {
  FlowCase c = air_box({0.1, 0.1, 0.1}, {10, 10, 10}, false);
  c.inner_fan(0, 0.05, {0, 0.03, 0.03}, {0.1, 0.06, 0.06}, fan_curve(kSmallFan), 1);
  c.patch(kSideXHigh, {0, 0.03, 0.03}, {0.1, 0.06, 0.06}, opening(0.0));
  return c;
}

// A fan in the low x side blows over a heated board (a solid with 5 W) through a perforated
// grille and out of a vent in the high x side.
FlowCase cooled_enclosure() {
  FlowCase c = air_box({0.2, 0.1, 0.1}, {12, 8, 8});
  c.patch(kSideXLow, {0, 0.025, 0.025}, {0, 0.075, 0.075}, fan_curve(kDuctFan));
  c.patch(kSideXHigh, {0, 0.025, 0.025}, {0, 0.075, 0.075}, vent(0.0, 2.0));
  c.solid({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}).heat_source({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}, 5.0);
  c.perforated_plate(0, 0.15, 0.002, 100.0, 1e10);
  return c;
}

// A sealed box: an inner fan stirs the air round a heated part; no opening.
FlowCase recirculating_box() {
  FlowCase c = air_box({0.1, 0.1, 0.1}, {10, 10, 10});
  c.inner_fan(0, 0.05, {0, 0.04, 0.03}, {0.1, 0.07, 0.06}, fan_curve(kSmallFan), 1);
  c.solid({0.07, 0.01, 0.03}, {0.09, 0.03, 0.07}).heat_source({0.07, 0.01, 0.03}, {0.09, 0.03, 0.07}, 2.0);
  return c;
}

// A duct over a heat sink: a heated base with four fins (solids), fed by a fan, out through an
// opening.
FlowCase heat_sink_duct() {
  FlowCase c = air_box({0.2, 0.05, 0.05}, {16, 10, 10});
  c.side(kSideXLow, fan_velocity(1.0)).side(kSideXHigh, opening(0.0));
  c.solid({0.06, 0.0, 0.0}, {0.14, 0.01, 0.05}).heat_source({0.06, 0.0, 0.0}, {0.14, 0.01, 0.05}, 10.0);
  for (int f = 0; f < 4; ++f) {
    const double z = 0.005 + 0.01 * f;
    c.solid({0.06, 0.01, z}, {0.14, 0.035, z + 0.005});
  }
  return c;
}

// A filter (porous block, permeability 1e-6 m2, quadratic coefficient 100 / m) across a duct
// between a fan and an opening: a light mesh of under a pascal at the fan's flow.
FlowCase filter_duct(double permeability = 1e-6) {
  FlowCase c({0.2, 0.05, 0.05}, {16, 8, 8});
  c.gas();
  c.side(kSideXLow, fan_curve(kDuctFan)).side(kSideXHigh, opening(0.0));
  c.porous({0.08, 0.0, 0.0}, {0.12, 0.05, 0.05}, permeability, 100.0, 1);
  return c;
}

// A fan in the high x side draws the air out of a box that takes it in through an opening in
// the low x side, past a heated block.
FlowCase exhaust_box() {
  FlowCase c = air_box({0.15, 0.1, 0.1}, {12, 8, 8});
  SideSpec out = fan_curve(kDuctFan);
  out.outward = true;
  c.patch(kSideXHigh, {0, 0.0375, 0.0375}, {0, 0.0625, 0.0625}, out);
  c.patch(kSideXLow, {0, 0.0125, 0.0125}, {0, 0.0875, 0.0875}, opening(0.0));
  c.solid({0.05, 0.0, 0.04}, {0.08, 0.04, 0.07}).heat_source({0.05, 0.0, 0.04}, {0.08, 0.04, 0.07}, 3.0);
  return c;
}

// A plane channel with its low wall 10 K above the air, under turbulence model `model`.
FlowCase heated_channel(int model) {
  const double height = 0.05, nu = 1.8e-5 / 1.2, velocity = 1e4 * nu / height;
  FlowCase c({0.5, height, 0.01}, {24, 12, 2});
  c.fluid(1.2, 1.8e-5);
  // Models 3 and 5 resolve the wall layer; the others want their first cell further out.
  c.faces(1, wall_graded_faces(height, 12, model == 3 || model == 5 ? 4e-4 : 2e-3));
  const double level = model >= 3 ? 3.0 * nu : model == 2 ? 0.05 : 0.0;
  SideSpec in = fan_velocity(velocity);
  in.turbulence = level;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, heated_wall(10.0)).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(model, model == 1 ? 0.0 : level);
  return c;
}

// A closed box heated by a 2 W block; the walls exchange radiation (view-factor model).
FlowCase radiating_box() {
  FlowCase c = air_box({0.1, 0.1, 0.1}, {8, 8, 8});
  c.solid({0.0375, 0.0, 0.0375}, {0.0625, 0.025, 0.0625}).heat_source({0.0375, 0.0, 0.0375}, {0.0625, 0.025, 0.0625}, 2.0);
  c.radiation_sides(0.9);
  c.task().Rad_Model = 2;
  c.task().Patch_Size_Ext = c.task().Patch_Size_Int = 0.05;
  return c;
}

// A refined nested block round a heated part in a duct.
FlowCase nested_part() {
  FlowCase c = air_box({0.16, 0.08, 0.08}, {16, 8, 8});
  c.side(kSideXLow, fan_velocity(0.5)).side(kSideXHigh, opening(0.0));
  c.nested({0.05, 0.0, 0.01}, {0.11, 0.04, 0.07}, 2).into_nested(1);
  c.solid({0.07, 0.0, 0.03}, {0.09, 0.02, 0.05}).heat_source({0.07, 0.0, 0.03}, {0.09, 0.02, 0.05}, 2.0);
  return c;
}

}  // namespace

const std::vector<TableModel>& model_table() {
  static const std::vector<TableModel> models = {
      {"fan_box", fan_box, 400},
      {"cooled_enclosure", cooled_enclosure, 800},
      {"recirculating_box", recirculating_box, 800},
      {"heat_sink_duct", heat_sink_duct, 800},
      {"filter_duct", [] { return filter_duct(); }, 800},
      {"stiff_filter_duct", [] { return filter_duct(1e-7); }, 800},
      {"exhaust_box", exhaust_box, 800},
      {"channel_model1", [] { return heated_channel(1); }, 1500},
      {"channel_model2", [] { return heated_channel(2); }, 1500},
      {"channel_model3", [] { return heated_channel(3); }, 1500},
      {"channel_model4", [] { return heated_channel(4); }, 1500},
      {"channel_model5", [] { return heated_channel(5); }, 1500},
      {"channel_model6", [] { return heated_channel(6); }, 1500},
      {"radiating_box", radiating_box, 800},
      {"nested_part", nested_part, 800},
  };
  return models;
}

}  // namespace solver::testing
