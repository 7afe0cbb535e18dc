// Files the program keeps for a project in the profile's folder rather than beside it: one
// folder a project folder, named by a hash of its absolute path, so that projects of one title
// in different folders keep their own.
#pragma once

#include <string>

namespace modeller {

// The name for the folder `folder` (16 hexadecimal digits).
std::string FolderKey(const std::string& folder);
// The name for the folder that holds `project_path`.
std::string ProjectFolderKey(const std::string& project_path);

}  // namespace modeller
