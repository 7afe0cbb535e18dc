// The forms older plotting states kept settings in: strings with a length prefix, and the 3D
// view's settings written inline (before they became an object of their own).
#pragma once

#include <string>

namespace common {
class Archive;
}

namespace viewer::shell {

class CModelViewSettings;

// int32 n = length + 1, then the characters and a zero byte; an empty string is int32 0 alone.
void WriteLengthPrefixedString(common::Archive& ar, const std::string& text);
// n <= 0 gives an empty string; n bytes are read (checked against what the archive still holds)
// and the string ends at the first zero among them.
std::string ReadLengthPrefixedString(common::Archive& ar);

// Reads the inline block of legacy schema 0 to 5 over the settings given (what the block does
// not hold keeps its value); a higher schema is refused. A storing archive is left alone.
void ReadLegacyModelViewSettings(CModelViewSettings& settings, common::Archive& ar, int legacy_schema);

}  // namespace viewer::shell
