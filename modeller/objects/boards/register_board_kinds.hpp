// Makes the circuit-board kinds known to the program: their archive classes (so that projects
// holding boards load) and the lookup through which the grid's board cells find a board.
// Called once at the program's start, beside the parametric kinds, and by test mains.
#pragma once

namespace modeller {

void RegisterBoardKinds();

}  // namespace modeller
