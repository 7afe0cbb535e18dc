// Values are kept in SI and shown in the current unit of their category. Every view that shows
// or takes a value in the user's unit goes through these, so that a damaged units table (a
// category or current unit out of range, a unit that cannot convert) falls back to SI alike.
#pragma once

#include <string>

#include "common/units/units_table.hpp"

namespace viewer {

class CSVarDescriptor;

// The category's current unit when the table has it and it can convert; else null (SI).
const common::CUnitDef* ShownUnitDef(const common::CUnitsTable* units, int category);
// SI to the current unit and back (unchanged without a usable unit).
double ShownValue(const common::CUnitsTable* units, int category, double si);
double SIOfShown(const common::CUnitsTable* units, int category, double shown);
// The current unit's name; empty when values stay in SI.
std::string ShownUnitName(const common::CUnitsTable* units, int category);

// The same in the variable's own category.
double ShownValue(const common::CUnitsTable* units, const CSVarDescriptor& v, double si);
std::string ShownUnitName(const common::CUnitsTable* units, const CSVarDescriptor& v);

}  // namespace viewer
