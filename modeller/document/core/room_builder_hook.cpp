#include "modeller/document/core/room_builder_hook.hpp"

namespace modeller {

namespace {
RoomBuilder& Builder() {
  static RoomBuilder builder;
  return builder;
}
}  // namespace

void SetRoomBuilder(RoomBuilder builder) { Builder() = std::move(builder); }
const RoomBuilder& GetRoomBuilder() { return Builder(); }

}  // namespace modeller
