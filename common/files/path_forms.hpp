// Paths as stored in project files (backslashes, relative to the project's folder) and their
// absolute forms. A small parser splits a path into at most 32 elements; both conversions
// compose with backslashes. ".." never climbs above a root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Pointer-free forms of the classic helpers: offsets into the given path.
std::size_t FindExtension(std::string_view path);  // the last '.' of the file name, or size()
std::size_t FindFileName(std::string_view path);   // after the last '/', '\' or ':'

std::optional<std::string> MakeAbsolutePath(std::string_view path, std::string_view base);
std::optional<std::string> MakeRelativePath(std::string_view path, std::string_view base);

}  // namespace common
