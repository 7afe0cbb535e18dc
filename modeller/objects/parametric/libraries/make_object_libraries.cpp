// Build-time tool: writes the shipped objects libraries into the folder it is given.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "modeller/objects/parametric/libraries/shipped_libraries.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_object_libraries <folder>\n");
    return 2;
  }
  modeller::RegisterParametricKinds();
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  // The libraries' step files in a folder of this run's own: parallel builds share /tmp.
  const std::filesystem::path temp =
      std::filesystem::temp_directory_path(ec) / ("make-object-libraries-" + std::to_string(getpid()));
  std::filesystem::create_directories(temp, ec);
  std::string error;
  const bool written = modeller::WriteShippedLibraries(argv[1], temp.string(), error);
  std::filesystem::remove_all(temp, ec);
  if (!written) {
    std::fprintf(stderr, "make_object_libraries: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
