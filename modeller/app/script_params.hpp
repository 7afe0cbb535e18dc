// The scripted run's "param" command: a component's property-set parameter by the name its
// kind's parameter list gives it (case ignored), read in the current unit of its category or set
// from a value given in that unit (stored in SI), as a study or a dialog sets it; a value outside
// the field's range is refused with the dialogs' limit text. And its "size"
// command: the object's three sizes, typed as in the package mode bar's size fields; "place" its
// position in its container and "rename" its name, as the mode bar's other fields give them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

struct ParamCommandResult {
  bool ok = true;
  std::string text;  // the value read and its unit, or why the command failed
  // The value lies outside its field's range (text: the limit in the unit shown), as a dialog
  // refuses it; nothing changed.
  bool refused = false;
};

// `value` empty: the parameter is read.
ParamCommandResult RunParamCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& name,
                                   const std::optional<std::string>& value, const common::CUnitsTable& units);

// `sizes`: dx, dy and dz in the current length unit. The object becomes current and takes the
// size as one undoable step, or the command fails naming why.
ParamCommandResult RunSizeCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path,
                                  const std::array<std::string, 3>& sizes, const common::CUnitsTable& units);

// `position`: x, y and z of the object's origin in its container's frame, in the current length
// unit (as the mode bar's position fields); one undoable step, or the command fails naming why.
ParamCommandResult RunPlaceCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path,
                                   const std::array<std::string, 3>& position, const common::CUnitsTable& units);

// The object renamed as the objects manager renames it (a name taken by a sibling, empty or
// holding "/", "\\" or a quote is refused with the program's message).
ParamCommandResult RunRenameCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& name);

// An enclosure side's object moved onto another side ("x-min", "x-max", ... "z-max"), as the
// Control Bar's side choice moves it; refused for an object on no side or a side not named.
ParamCommandResult RunSideCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& side);

// The object turned by quarter turns ("1", "-1", "2", ...) about its container's axis "x", "y" or
// "z" through its own origin, as the Control Bar's turn buttons turn it.
ParamCommandResult RunTurnCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& axis,
                                  const std::string& turns);

}  // namespace modeller
