// A labelled value that may be a function of another quantity, as the report sections write it.
#pragma once

#include <cstdint>

#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller::labelled {

// A constant as one labelled value, a function as the table of its points (no label: the
// table's title names it). With a `factor` other than 0 each row adds the value times the
// factor (a fan's flow per face area); `constant_only` writes the constant even of a function.
void Dependent(CReportWriter& w, std::int32_t label, std::int32_t table, const CDependentPropImpl& value,
               double factor = 0.0, bool constant_only = false);

}  // namespace modeller::labelled
