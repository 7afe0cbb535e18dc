#include "modeller/forms/look/tips_file.hpp"

#include <cstdio>
#include <memory>

namespace modeller {

void CTipsParser::EndLine() {
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  tips_.push_back(std::move(line_));
  line_.clear();
  open_ = false;
}

bool CTipsParser::Feed(std::string_view chunk) {
  for (char c : chunk) {
    if (tips_.size() >= kMaxTips) return false;
    if (c == '\n') {
      EndLine();
      continue;
    }
    open_ = true;
    if (c == '\0') continue;
    // One byte past the limit is kept for a CR that may end the line; the rest is cut.
    if (line_.size() < kMaxTipBytes || (line_.size() == kMaxTipBytes && c == '\r')) line_.push_back(c);
    else if (line_.size() > kMaxTipBytes) line_.resize(kMaxTipBytes);
  }
  return tips_.size() < kMaxTips;
}

std::vector<std::string> CTipsParser::Finish() {
  if (open_ && tips_.size() < kMaxTips) EndLine();
  for (std::string& tip : tips_)
    if (tip.size() > kMaxTipBytes) tip.resize(kMaxTipBytes);
  return std::move(tips_);
}

std::vector<std::string> ReadTips(std::string_view text) {
  CTipsParser parser;
  parser.Feed(text);
  return parser.Finish();
}

std::vector<std::string> LoadTipsFile(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return {};
  CTipsParser parser;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
    if (!parser.Feed(std::string_view(buffer, n))) break;
  return parser.Finish();
}

}  // namespace modeller
