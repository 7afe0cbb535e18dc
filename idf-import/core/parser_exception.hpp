// The one failure of a load, raised by the loaders and turned into an HRESULT at the two load
// methods: "import terminated" becomes E_ABORT, a file cut short IDF_E_FILE_CUT_SHORT, every other
// message E_UNEXPECTED.
#pragma once

#include <cstdint>
#include <string>

namespace crestle {

inline constexpr const char* kImportTerminated = "import terminated";
inline constexpr const char* kFileCutShort = "the file ends inside a section";

struct CParserException {
  std::string lineText;
  std::string message;
  std::uint32_t lineIndex = 0;
};

}  // namespace crestle
