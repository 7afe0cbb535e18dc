// The IDF 3.0 pair of a layered board: a board file (outline, thickness, the placements of its
// resistor models) and a library file (one electrical outline with thermal properties each).
// Text is written the same whatever the user's locale; each file goes to a new name beside its
// target and is renamed when complete, so a failure leaves no half-written file.
#pragma once

#include <string>

namespace modeller {

class CNewPcbObj;

// The length unit of the output: its text and how many of it make a metre.
struct IdfUnits {
  std::string text = "MM";
  double perMetre = 1000.0;
};
// From the current length unit: "THOU" and "MM" are kept; any other unit writes millimetres.
IdfUnits IdfUnitsFor(const std::string& unit_name, double metres_per_unit);

struct IdfTexts {
  std::string board, library;
};
// `date`: the header's date text ("2026/12/19.18:5:3 1").
IdfTexts MakeIdf30Texts(const CNewPcbObj& board, const IdfUnits& units, const std::string& date);
std::string IdfDateText();

struct IdfWriteResult {
  bool boardWritten = false, libraryWritten = false;
  bool ok() const { return boardWritten && libraryWritten; }
};
// Both files are tried; the result says which could not be written.
IdfWriteResult WriteIdf30Files(const CNewPcbObj& board, const std::string& board_path, const std::string& library_path,
                               const IdfUnits& units);

}  // namespace modeller
