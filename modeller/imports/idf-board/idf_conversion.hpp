// A loaded IDF board and its selected rows into a layered board: the board group sized after
// every board extrusion, the vias when asked, and one part per selected, placed row (a solid
// cylinder for a round part, else a resistor-model IC package), on its side of the board.
#pragma once

#include <string>
#include <vector>

#include "modeller/imports/idf-board/board_outline.hpp"
#include "modeller/imports/idf-board/idf_rows.hpp"

namespace modeller {

class CNewPcbObj;
class IModelDocument;

struct IdfConversionOptions {
  bool importVias = false;
  double componentsPrecision = 0.0;  // m; 0 keeps the values as they are
  const PreciseOutlineRequest* preciseOutline = nullptr;  // none: the board stays a box
};

struct IdfConversionResult {
  bool finished = true;  // false: the user cancelled the outline and the wizard stays open
  std::string message;   // for the user, when the precise outline was not built
  // A value past the model's reach (a coordinate of 1e300): the board is refused with it before
  // any geometry is made, and nothing is built.
  std::string refusal;
  // One line per selected part left out: its name and why (not placed, of no height, ...).
  std::vector<std::string> dropped;
  int made = 0;  // parts built
  // One line per pair of parts built whose bodies overlap on one side of the board, by name: the
  // model check refuses them until one is moved or trimmed.
  std::vector<std::string> overlaps;
};

// The lines of left-out parts (or of other items, `more` naming them) for a message: the first
// `shown`, then how many more.
std::string DroppedPartsText(const std::vector<std::string>& dropped, std::size_t shown = 10,
                             const char* more = "parts left out");

// "%s - %s (%s)" of designator, part number and package, "/" and "\" as "-".
std::string IdfObjectName(const IdfComponentRow& row);
// The package material whose conductivity lies nearest (the earlier on a tie): 1.0, 25 or 0.3.
double NearestPackageConductivity(double conductivity);

// Fills `pcb`. A part the module cannot read is left out with its reason; a failing call on the
// board ends the conversion there, and what was built stays.
IdfConversionResult ConvertToLayeredPcb(CNewPcbObj& pcb, IIdfBoard& board, const std::vector<IdfComponentRow>& rows,
                         const IdfConversionOptions& options, IModelDocument* document);

}  // namespace modeller
