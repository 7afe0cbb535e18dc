// The matched instances of a loaded board as the settings page lists them, and the selection
// filters its Select and Unselect apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/imports/idf-board/idf_loaded_files.hpp"

namespace modeller {

struct IdfComponentRow {
  com::ComPtr<IIdfCompRef> compRef;
  com::ComPtr<IIdfComponent> libraryComponent;
  std::string refDesignator, partNumber, packageName;
  double largestExtent = 0.0;  // m, the largest side of the library part's box
  std::uint8_t isSelected = 1;
};

// One row per matched instance in board order, all selected; a failing call ends the list with
// the rows made so far.
// An instance no library part matches (an empty part number among them) is left out, and said
// in `dropped` with its designator and why.
std::vector<IdfComponentRow> BuildIdfRows(const IdfLoadedFiles& files, std::vector<std::string>* dropped = nullptr);

enum class IdfFilterKind : std::int32_t { kAll = 0, kSmallerThan = 1, kRefDesStartsWith = 2, kPartNumberStartsWith = 3 };

struct IdfSelectionFilter {
  IdfFilterKind kind = IdfFilterKind::kAll;
  double sizeThreshold = 0.0;  // m, kind kSmallerThan: extents strictly below it pass
  std::string prefix;          // kinds 2 and 3, case-sensitive; empty passes every row
};

bool PassesFilter(const IdfComponentRow& row, const IdfSelectionFilter& filter);
// Sets isSelected to `value` on the rows that pass; the others keep theirs.
void ApplySelectionFilter(std::vector<IdfComponentRow>& rows, const IdfSelectionFilter& filter, std::uint8_t value);

}  // namespace modeller
