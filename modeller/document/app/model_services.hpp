// The hooks and kind registries the program's layers fill once at its start (the composition
// root on top), for code below them that may not know them: owned by the application's context,
// so each program, and each test that builds its own context, has its own set. Code reaches
// them through the document's context or is handed them; nothing here is process-wide.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace modeller {

class CKelviaDoc;

struct ModelServices {
  // Rebuilds the data-centre room's raised floor and ceiling for the document's room settings:
  // `room_size` (0, 0, 0) keeps the present size; `previous_floor` is the floor height the
  // objects inside the room stand on now. None: a resize leaves the room's floor and ceiling.
  using RoomBuilder = std::function<void(CKelviaDoc& doc, const double room_size[3], double previous_floor)>;
  RoomBuilder roomBuilder;

  // A reader of the first program versions' raw format, tried before the archive: true when the
  // file is of its format (read, or an archive error thrown), false when not. None: only
  // archives are read.
  using OldProjectReader = std::function<bool(CKelviaDoc& doc, std::FILE* file, const std::string& path)>;
  OldProjectReader oldProjectReader;
};

}  // namespace modeller
