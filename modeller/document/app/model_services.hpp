// The hooks and kind registries the program's layers fill once at its start (the composition
// root on top), for code below them that may not know them: owned by the application's context,
// so each program, and each test that builds its own context, has its own set. Code reaches
// them through the document's context or is handed them; nothing here is process-wide.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace common {
template <class T>
class Ref;
}

namespace modeller {

class CKelviaDoc;
class CNodeObj;
struct RackRecord;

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

  // A built rack of a copied table's row (sizes, airflow, temperature, cable cutout, equipment)
  // at the origin; null: none made. None: the rack import is disabled.
  using RackMaker = std::function<common::Ref<CNodeObj>(CKelviaDoc& doc, const RackRecord& record)>;
  RackMaker rackMaker;

  // Opens the objects library's synchronisation dialog for `follow_up` (a code of
  // sync_follow_ups); `then` runs when it closes, by OK or Cancel (not when an emptied project
  // closed it). True when it opened; false when there is nothing to synchronise (the caller then
  // runs its command at once). None (a run without windows): never opens.
  using SyncDialogOpener = std::function<bool(CKelviaDoc& doc, int follow_up, std::function<void()> then)>;
  SyncDialogOpener syncDialog;
};

}  // namespace modeller
