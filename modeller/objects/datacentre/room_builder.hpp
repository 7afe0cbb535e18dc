// The room builder: the raised floor and the drop ceiling of the document's room settings as two
// components of fixed ids in the model's interior, the room's objects lifted onto a new floor
// height, and the CRACs, racks and cooling devices rebuilt for the room.
#pragma once

namespace modeller {

class CKelviaDoc;

// `room_size` not (0, 0, 0): the model takes that size first (one step of its own, in which the
// builder runs for the present room); `previous_floor`: the floor height the objects inside the
// room stand on now. Ends with at most one floor and one ceiling.
void BuildRoom(CKelviaDoc& doc, const double room_size[3], double previous_floor);

// The free-area ratio and loss coefficient of a leaky floor or ceiling (percent open, thickness):
// the ratio held below 1, which the solver requires.
struct LeakySheet {
  double openRatio, lossCoefficient;
};
LeakySheet LeakageOf(double percent_open, double thickness);

}  // namespace modeller
