// The range a field's stored value must be in when a record is read: the row's own range (the
// dialogs' checks) within the physical range of its units category, one table for all kinds.
// A field without a category keeps only a bound beyond the largest that stands for "none".
#pragma once

#include "common/archive/value_range.hpp"
#include "modeller/model/props/field_table.hpp"

namespace modeller {

common::ValueRange FieldLoadRange(const PropField& field);

}  // namespace modeller
