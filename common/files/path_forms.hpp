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
// The forms the document uses for files of the project (same conversions).
inline std::optional<std::string> ToAbsolutePath(std::string_view stored, std::string_view base) {
  return MakeAbsolutePath(stored, base);
}
inline std::optional<std::string> ToRelativePath(std::string_view path, std::string_view base) {
  return MakeRelativePath(path, base);
}

// Two separators, a server name and a separator: the length of that prefix, else 0.
std::size_t UncRootLength(std::string_view path);
// "C:\" for a drive path (also "C:"), "\\srv\share\" for a UNC path: true. A path that starts
// with one separator gives "\" and false; anything else false with `root` untouched.
bool GetPathRoot(std::string_view path, std::string& root);

// The path without its extension, then '.', then `extension` (an empty one leaves the '.').
std::string ChangeExtension(std::string_view path, std::string_view extension);
// The shortest stored form of a file beside `base`: empty for the base itself, only the
// extension for the base's name with another extension, the file name for the base's folder,
// else the whole path (all comparisons without case). ExpandPathAgainst is its inverse.
std::string_view SkipCommonFolder(std::string_view path, std::string_view base);
std::string ExpandPathAgainst(std::string_view stored, std::string_view base);

// A stored path (backslashes) as a path of this system: the one place separators change.
std::string ToNativePath(std::string_view stored);

}  // namespace common
