// The IDF import wizard's settings page without a window: the rows of the matched parts (rebuilt
// on entry, all checked), the filter kinds with the text each keeps, Select and Unselect over
// the rows that pass, the options and precisions, and Finish building the layered board.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modeller/imports/idf-board/idf_conversion.hpp"

namespace modeller {

class CNewPcbObj;

class CIdfSettingsState {
 public:
  // The text of a length in the current unit as metres; none when it is no valid value.
  using LengthParser = std::function<std::optional<double>(const std::string& text)>;

  // Entering the page: the rows from the loaded files, every one checked, the components
  // precision back to 0.
  void Refresh(const IdfLoadedFiles& files);
  std::vector<IdfComponentRow>& Rows() { return rows_; }
  const std::string& BoardName() const { return boardName_; }

  // A new filter kind chosen while the edit shows `shownText`: the text the edit shows now
  // (kept per kind; empty for "All"), and whether the edit is enabled.
  std::pair<std::string, bool> ChangeFilter(int kind, const std::string& shownText);
  int FilterKind() const { return kind_; }
  // Select (1) or Unselect (0) over the rows that pass the current filter with the edit's text;
  // false when the size text is no valid length (nothing changes).
  bool ApplySelection(std::uint8_t value, const std::string& text, const LengthParser& parse);

  bool preciseOutline = false, importHoles = false, importCutouts = false, importVias = false;
  double componentsPrecision = 0.0;  // m
  double holesPrecision = 0.001;     // m

  // Finish: the new board named after the board file's board, closed in the object tree. None
  // when the user cancelled the precise outline (the wizard stays) or the board holds a value
  // past the model's reach (`message` says which); `message` tells why an outline asked for was
  // not built, and lists the parts left out with why.
  Ref<CNewPcbObj> Finish(const IdfLoadedFiles& files, const std::string& folder, const BoardConverter& convert,
                         IModelDocument* document, std::string& message) const;

 private:
  std::vector<IdfComponentRow> rows_;
  std::vector<std::string> dropped_;  // instances no library part matches, said at Finish
  std::string boardName_;
  int kind_ = 0;
  std::array<std::string, 4> texts_;
};

}  // namespace modeller
