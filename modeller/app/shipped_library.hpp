// The objects libraries shipped in the "libraries" folder beside the program, loaded for the
// dialogs' "Library" buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace modeller {

class CAppObj;
class CObjLib;

// `file` of `program_folder`'s "libraries" folder, loaded; null when it is missing or does not
// load. Its step files go to a folder of their own below `temp_folder`: those of the user's
// objects library there are left alone.
std::shared_ptr<CObjLib> LoadShippedLibrary(const std::string& program_folder, const std::string& temp_folder,
                                            const std::string& file);

// The loader a dialog's host carries, for the running program.
std::function<std::shared_ptr<CObjLib>(const std::string&)> ShippedLibraryLoader(CAppObj& app);

}  // namespace modeller
