// Test helper: a fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tessar::test_support {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tessar-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return file(name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// The package input text of blocks and plates, one value a line, as the modeller writes it.
struct SolidText {
  int shape;
  double x, y, z, sx, sy, sz, kx, ky, kz, power;
};

inline std::string package_text(std::initializer_list<SolidText> solids) {
  std::string text = std::to_string(solids.size()) + "\n";
  auto number = [](double v) {
    std::ostringstream s;
    s.precision(9);
    s << v << "\n";
    return s.str();
  };
  for (const SolidText& s : solids) {
    text += "SOLID\n" + std::to_string(s.shape) + "\n";
    for (double v : {s.x, s.y, s.z, s.sx, s.sy, s.sz, s.kx, s.ky, s.kz, s.power}) text += number(v);
  }
  return text;
}

}  // namespace tessar::test_support
