// Parts placed on a layered board: resistor models, cylinders and contact resistances, heat
// sinks on a component's top, the move of a component to the board's other face, and the
// refresh of the board's thermal vias. The commands do the undo steps and notifications.
#pragma once

#include <cstdint>

#include "common/model-base/transform.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;
class CNewPcbObj;
class CNodeObj;

// The placement of a part standing on the board solid's top face, in the board's frame.
common::CTransform BoardTopPlacement(CNewPcbObj& board);

enum PcbPartType : std::int32_t { kPcbResistor = 0, kPcbCylinder = 1, kPcbContactResistance = 2 };

// A new part on the board's top face, or on `attach`'s top when given; with the board as the
// parent the attached component and the part are assembled into one complex object. Null when
// it cannot be placed (unknown type, a parent outside the board).
CCompObj* CreatePcbPart(CNewPcbObj& board, std::int32_t type, CCompObj* attach, CKelviaDoc* document);
// Commands cmd::kInsertPlateFinHeatSink (plate fins), cmd::kInsertPinFinHeatSink (pin fins), cmd::kInsertRadialHeatSink
// (radial): a heat sink fitted to the component's footprint, on its top face. Null for other commands or a parent
// outside the board.
CNodeObj* CreatePcbHeatSink(CNewPcbObj& board, CCompObj& component, std::int32_t command, CKelviaDoc* document);
// "Change Side": with `check_only`, whether the component lies against one face of the board
// with its thickness along the board's; without, the move (done whether it touches or not).
bool FlipComponentSide(CNewPcbObj& board, bool check_only, CNodeObj* component, CNodeObj* container);

}  // namespace modeller
