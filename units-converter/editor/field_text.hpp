// The texts of the units editor's and the options dialog's number fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unitra {

// A unit's scale or offset as typed: one decimal number with blanks around it; anything else
// reads as 0.
double ReadUnitNumber(std::string_view text);
// A unit's scale or offset as the editor shows it ("%.10g").
std::string FormatUnitNumber(double value);

// The result precision as typed: an unsigned decimal integer with blanks around it; anything
// else, or a number beyond 32 bits, reads as 0.
std::uint32_t ReadPrecision(std::string_view text);

}  // namespace unitra
