// The run-file list a task's solver reads on its standard input ("batch.dat"): sixteen file
// names, one a line, which the solver opens as given. A task runs only on a list the server
// wrote itself from the client's: every name a plain name of the task folder (no folder part,
// no "..", no absolute path), so that its solver opens nothing outside that folder by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gate {

inline constexpr std::size_t kRunFileCount = 16;
// Sixteen of the longest plain names with their line ends, and room for blanks the solver drops.
inline constexpr std::uint64_t kMaxRunFileListBytes = 4096;

// The server's list of the client's: the sixteen names, each on a line ending "\n". A name is
// read as the solver reads it (a "\r" before the line end and blanks after the name dropped);
// lines after the sixteenth may only be blank. Nothing, with the fault in `fault`, for a list
// over the size, short of sixteen names, or with any name that is not plain.
std::optional<std::string> ServerRunFileList(std::string_view client_list, std::string& fault);

}  // namespace gate
