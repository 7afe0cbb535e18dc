#pragma once
// The user's own folders the programs keep things in.
#include <filesystem>
#include <optional>

namespace gui {

// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataFolder();
// ~/Documents when it is a folder, else the home folder.
std::filesystem::path UserDocumentsFolder();
// A folder only this user may enter (mode 0700, owned by the user, not a link), made when
// missing: "vornholt" under $XDG_RUNTIME_DIR, else /tmp/vornholt-<uid>. nullopt when the folder
// exists but is not safe (another owner, wider mode, a link): nothing is then kept in it.
std::optional<std::filesystem::path> PrivateRuntimeFolder();
// The same check and creation for any folder.
bool MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace gui
