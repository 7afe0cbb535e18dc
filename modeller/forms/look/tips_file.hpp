// The tips file "TipOfTheDay.txt" beside the program: one tip a line (CR LF or LF; a last line
// without its end counts, an empty line is a tip too). Outside input, so bounded: at most
// kMaxTips lines are read, each kept to its first kMaxTipBytes bytes; NUL bytes are dropped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace modeller {

inline constexpr const char* kTipsFileName = "TipOfTheDay.txt";
inline constexpr std::size_t kMaxTips = 10000, kMaxTipBytes = 4096;

// The text read in pieces, as from the file.
class CTipsParser {
 public:
  // False once the tips are full: nothing more is taken.
  bool Feed(std::string_view chunk);
  std::vector<std::string> Finish();

 private:
  void EndLine();
  std::vector<std::string> tips_;
  std::string line_;
  bool open_ = false;  // a line has begun
};

std::vector<std::string> ReadTips(std::string_view text);
// Empty when the file cannot be read.
std::vector<std::string> LoadTipsFile(const std::filesystem::path& path);

}  // namespace modeller
