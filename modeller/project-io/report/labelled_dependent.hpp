// A labelled value that may be a function of another quantity, as the report sections write it.
#pragma once

#include <cstdint>

#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller::labelled {

// A constant as one labelled value, a function as the table of its points.
void Dependent(CReportWriter& w, std::int32_t label, std::int32_t table, const CDependentPropImpl& value);

}  // namespace modeller::labelled
