#pragma once
// Files handed to other programs of the desktop (an exported picture opened in the image
// program): made new, with a name nobody can guess beforehand and readable by this user only,
// in the user's temporary folder, never a fixed name in the shared one.
#include <filesystem>
#include <optional>
#include <string>

namespace gui {

// <temporary folder>/<stem>-XXXXXX<suffix>, created empty with mode 0600; nullopt on failure.
std::optional<std::filesystem::path> MakePrivateTempFile(const std::string& stem, const std::string& suffix);
// Opens the file in the desktop's program for its type; false when none can be started.
bool OpenWithDesktop(const std::filesystem::path& file);

}  // namespace gui
