#include "commands/probe_history.hpp"

#include <cstdio>

#include "fields/shown_units.hpp"
#include "reader/time_steps.hpp"

namespace viewer {

namespace {

std::string G(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

constexpr int kLengthCategory = 9;

}  // namespace

std::string ProbeHistoryText(CPlot3DDoc& doc, const Point3& at, const CSVarDescriptor* scalar, const CVVarDescriptor* vector,
                             const common::CUnitsTable* units) {
  if (scalar == nullptr && vector == nullptr) return {};
  const std::string length = ShownUnitName(units, kLengthCategory);
  std::string out = "Position(" + length + "), X\tPosition(" + length + "), Y\tPosition(" + length + "), Z\n";
  out += G(ShownValue(units, kLengthCategory, at.x)) + "\t" + G(ShownValue(units, kLengthCategory, at.y)) + "\t" +
         G(ShownValue(units, kLengthCategory, at.z)) + "\n";
  out += "Time (sec)";
  if (scalar != nullptr) out += "\t" + scalar->name() + " (" + ShownUnitName(units, *scalar) + ")";
  if (vector != nullptr) {
    const std::string unit = ShownUnitName(units, vector->unit_category());
    for (const char* axis : {"X", "Y", "Z"}) out += "\t" + vector->name() + " (" + unit + "), " + axis;
  }
  out += "\n";
  CollectTimeHistory(
      doc,
      [&](int frame, const CScalarFieldContainer& fields) {
        const FrameRecord* record = doc.GetFrame(frame);
        out += G(record != nullptr ? record->time : 0.0);
        const CGrid* grid = fields.main_grid();
        double v = 0;
        if (scalar != nullptr) {
          const CScalarField* f = fields.FindField(scalar);
          out += "\t" + (f != nullptr && grid != nullptr && f->ValueAt(*grid, at, v) ? G(ShownValue(units, *scalar, v)) : std::string());
        }
        if (vector != nullptr)
          for (int c = 0; c < 3; ++c) {
            const CScalarField* f = fields.FindComponentField(*vector, c);
            out += "\t" + (f != nullptr && grid != nullptr && f->ValueAt(*grid, at, v)
                               ? G(ShownValue(units, vector->unit_category(), v))
                               : std::string());
          }
        out += "\n";
        return frame + 1;
      },
      0);
  return out;
}

}  // namespace viewer
