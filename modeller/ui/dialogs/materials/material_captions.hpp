// The captions of material values, with the current unit where the value has one.
#pragma once

#include <cstdint>
#include <string>

namespace common {
class CUnitsTable;
}

namespace modeller {

std::string MaterialValueCaption(std::int32_t param, const common::CUnitsTable& units);

}  // namespace modeller
