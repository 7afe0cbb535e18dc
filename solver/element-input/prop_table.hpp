// Property tables of temperature: get_PropTable reads one element's table (count line, then
// argument and value on a line each) into its kind's arrays; Print_PropTable lists it.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/store_array.hpp"

namespace solver::element_input {

// Reads the table of element n of the current block; the count is stored as read, points only
// as far as the table has room.
void get_PropTable(ElemField<std::int32_t>& counts, PointTable& table, std::int32_t n, std::string_view item);
// Lists the table's points: number, argument as stored, value times `factor` (4X,I3,1P,2E10.2).
void Print_PropTable(const ElemField<std::int32_t>& counts, const PointTable& table, std::int32_t n, double factor);
// The point lines alone, for readers that list a table of their own layout.
void Print_PropPoints(const PointTable& table, std::int32_t points, std::int32_t n, double factor);

}  // namespace solver::element_input
