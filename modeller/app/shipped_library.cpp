#include "modeller/app/shipped_library.hpp"

#include <filesystem>

#include "modeller/app/app_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"

namespace modeller {

std::shared_ptr<CObjLib> LoadShippedLibrary(const std::string& program_folder, const std::string& temp_folder,
                                            const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::path(program_folder) / "libraries" / file;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  const fs::path steps = fs::path(temp_folder.empty() ? fs::temp_directory_path(ec) : fs::path(temp_folder)) / "shipped-library";
  fs::create_directories(steps, ec);
  if (ec) return nullptr;
  auto library = std::make_shared<CObjLib>(steps.string(), 0);
  if (!library->Load(path.string()) || library->GetRoot() == nullptr) return nullptr;
  return library;
}

std::function<std::shared_ptr<CObjLib>(const std::string&)> ShippedLibraryLoader(CAppObj& app) {
  const std::string folder = app.Paths().folder, temp = app.Context().TempFolder();
  return [folder, temp](const std::string& file) { return LoadShippedLibrary(folder, temp, file); };
}

}  // namespace modeller
