// A table pasted into the table dialog from the clipboard: a text of 4095 bytes or more leaves
// the table as it was; any other replaces it by finite points, strictly ordered by argument, no
// more of them than the text has lines.
#include "fuzz_harness.hpp"

#include <cmath>
#include <string>

#include "common/units/units_table.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace fuzz::table_paste {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  common::CUnitsTable units;
  units.SetDefaults();
  units.Category(19).current = 1;  // temperatures in °C: the conversion runs too
  modeller::CDependentPropImpl value(1);
  auto* old = new modeller::CPieceLinearFunc;
  old->Add(500, 9);
  value.SetDependenceFunc(old);
  modeller::ValueTable table;
  table.value = &value;
  table.argument = {"T", 19};
  table.result = {"P", 3};
  modeller::FormHost host;
  host.units = &units;
  modeller::CTableDlgForm form(host, table, 10448, [] {});
  const bool read = form.PasteText(text);
  const modeller::CLinearFuncDlgForm& points = form.Table();
  if (!read) {
    if (size < 4094 || points.GetPointCount() != 1 || points.Point(0).argument != 500) __builtin_trap();
    return 0;
  }
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  if (static_cast<std::size_t>(points.GetPointCount()) > lines) __builtin_trap();
  for (std::int32_t i = 0; i < points.GetPointCount(); ++i) {
    const modeller::TPlfPoint& p = points.Point(i);
    if (!std::isfinite(p.argument) || !std::isfinite(p.value)) __builtin_trap();
    if (i > 0 && !(points.Point(i - 1).argument < p.argument)) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz::table_paste
