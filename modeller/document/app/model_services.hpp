// The hooks and kind registries the program's layers fill once at its start (the composition
// root on top), for code below them that may not know them: owned by the application's context,
// so each program, and each test that builds its own context, has its own set. Code reaches
// them through the document's context or is handed them; nothing here is process-wide.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace common {
template <class T>
class Ref;
class CUnitsTable;
}  // namespace common

namespace modeller {

class CKelviaDoc;
class CNodeObj;
struct RackRecord;
class CCoolMdl;
class CKelviaLib;
class CPcbLayout;
class CPropDlgBaseForm;
class ILayerImportSource;
struct FormHost;
class CPackageObj;
class CNewPcbObj;
class CNodeNotes;
class IModelDocument;
class CParentWindow;
class CPropertyPanel;
class CParametricObj;

// Runs the modal notes dialog on a node's notes; false when the dialog could not be created (a
// cancelled dialog is true).
using EditNotesHook = std::function<bool(CNodeNotes& notes, CParentWindow* parent)>;

// The layered board's property dialogs (a board group is no parametric kind, so it has its own
// pair): modal, true when closed with OK; modeless, null when it could not be made.
struct NewPcbDialogHooks {
  std::function<bool(CNewPcbObj& board, IModelDocument* document, CParentWindow* parent)> edit_properties;
  std::function<CPropertyPanel*(CNewPcbObj& board, IModelDocument* document, CParentWindow* parent)>
      create_property_panel;
};

// The open board-components library as the board dialogs reach it: its container (null: none
// open), its path and the file commands, run by the application.
struct PcbComponentsLibraryAccess {
  std::function<CKelviaLib*()> library;
  std::function<std::string()> path;
  std::function<void(int command)> run;
};

// The drawing-layer import dialog, modal over a board's dialog; `done` runs at its OK.
using LayerImportDone = std::function<void(const ILayerImportSource&)>;
using LayerImportDialogMaker = std::function<std::shared_ptr<CPropDlgBaseForm>(FormHost host, LayerImportDone done)>;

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

  // The model's dialogs, from the window layer (none: the object has no such dialog).
  EditNotesHook editNotes;
  // The package's property dialog (the enclosure dialog): modal, true when closed with OK.
  using PackageDialogHook = std::function<bool(CPackageObj& package, IModelDocument* document, CParentWindow* parent)>;
  PackageDialogHook packageDialog;
  NewPcbDialogHooks newPcbDialogs;

  // The parametric kinds' dialog forms by class name: the scripted run opens them without a
  // window and the windows bind them (a kind without one has no form).
  using ParametricFormMaker = std::function<std::unique_ptr<CPropDlgBaseForm>(CParametricObj& object, FormHost host)>;
  std::map<std::string, ParametricFormMaker, std::less<>> parametricForms;

  // The forms' windows and sections from layers above them.
  // The unit a data-centre dialog's "Library" button picks in the data-centre library for a kind
  // (dc_kinds); null when the user picked none. None: the button does nothing.
  std::function<const CCoolMdl*(std::int32_t kind)> dcLibraryPicker;
  // The application's board-components library for the board dialogs (none: the library dialog
  // shows "Project" alone).
  PcbComponentsLibraryAccess pcbComponentsLibrary;
  // The drawing-layer import of the layered board's dialog (none: its "Import" is disabled).
  LayerImportDialogMaker layerImportDialog;
  // The board dialog's Report page: the rich text of a board under its name, its values in
  // `units` (none: the page stays empty).
  using BoardReportText =
      std::function<std::string(const std::string& name, const CPcbLayout& layout, const common::CUnitsTable& units)>;
  BoardReportText boardReportText;
};

}  // namespace modeller
