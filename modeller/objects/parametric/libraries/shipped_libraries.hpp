// The objects libraries shipped beside the modeller: a few generic sizes of blowers, axial fans,
// heat sinks and thermoelectric coolers, made at build time from the tables in
// shipped_libraries.cpp and written with the objects library's own writer.
#pragma once

#include <string>
#include <vector>

namespace modeller {

class CContainerObj;

struct ShippedLibrary {
  const char* file;  // the name the dialogs look for in the library folder
  // Adds the library's objects to `root`; false (with `error`) when an entry of the table does
  // not make an object its dialog would accept.
  bool (*fill)(CContainerObj& root, std::string& error);
};

// Blowers, fans, heat sinks, coolers.
const std::vector<ShippedLibrary>& ShippedLibraries();

// Writes every shipped library into `folder` (which must exist); the libraries' step files go
// to `temp_folder`. False with `error` naming the file or entry that failed.
bool WriteShippedLibraries(const std::string& folder, const std::string& temp_folder, std::string& error);

}  // namespace modeller
