#include "platform/gui/private_files.hpp"

#include <stdlib.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <system_error>
#include <vector>

#include "platform/gui/wx_text.hpp"

namespace gui {

std::optional<std::filesystem::path> MakePrivateTempFile(const std::string& stem, const std::string& suffix) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) folder = "/tmp";
  std::string pattern = (folder / (stem + "-XXXXXX")).string() + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps makes the file exclusively (no link followed) with mode 0600.
  int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return std::filesystem::path(name.data());
}

bool OpenWithDesktop(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  wxLogNull quiet;
  return wxLaunchDefaultApplication(ToWx(file.string()));
}

}  // namespace gui
