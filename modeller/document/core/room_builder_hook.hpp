// The room builder of the data-centre objects, which live in a layer above: it rebuilds the
// room's raised floor and ceiling for the document's room settings. Registered at start-up; a
// resize of the model runs it while the room has a raised floor or a drop ceiling.
#pragma once

#include <functional>

namespace modeller {

class CKelviaDoc;

// `room_size` (0, 0, 0): the present size; `previous_floor`: the floor height the objects inside
// the room stand on now.
using RoomBuilder = std::function<void(CKelviaDoc& doc, const double room_size[3], double previous_floor)>;
void SetRoomBuilder(RoomBuilder builder);
const RoomBuilder& GetRoomBuilder();

}  // namespace modeller
