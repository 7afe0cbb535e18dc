#include "modeller/views/arrow_turn.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace modeller {

ArrowTurn TurnArrowTo(double x, double y, double z) {
  ArrowTurn turn;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length < 1e-15) return turn;
  turn.direction = {x / length, y / length, z / length};
  turn.angle = std::acos(std::clamp(turn.direction.z, -1.0, 1.0)) * 180 / std::numbers::pi;
  turn.axis = {-turn.direction.y, turn.direction.x, 0};
  if (turn.axis.x == 0 && turn.axis.y == 0) turn.axis = {1, 0, 0};
  return turn;
}

}  // namespace modeller
