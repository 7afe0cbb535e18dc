// The captions of material values, with the current unit where the value has one.
#pragma once

#include <cstdint>
#include <string>

namespace common {
class CUnitsTable;
}

namespace modeller {

std::string MaterialValueCaption(std::int32_t param, const common::CUnitsTable& units);
// The caption with "%s" where the unit stands (a unit label's text); empty for an unknown value.
std::string MaterialValueTemplate(std::int32_t param);

}  // namespace modeller
