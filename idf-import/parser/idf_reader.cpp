#include "parser/idf_reader.hpp"

#include "core/parser_exception.hpp"
#include "parser/text_file.hpp"

namespace crestle {

CIdfReader::CIdfReader() = default;

int CIdfReader::ReadLines(const std::string& path) {
  const auto text = ReadTextModeFile(path);
  if (!text) return -1;
  lines_.clear();
  if (lines_.capacity() < 1000) lines_.reserve(1000);
  std::size_t start = 0;
  for (std::size_t lf = text->find('\n'); lf != std::string::npos; lf = text->find('\n', start)) {
    lines_.emplace_back(*text, start, lf - start);
    start = lf + 1;
  }
  lines_.emplace_back(*text, start);  // the text after the last line feed, even when empty
  lines_.emplace_back(".");           // every search for a dotted line stops here
  current_ = 0;
  return 0;
}

CSection* CIdfReader::RegisterSection(std::string start, std::string end, SectionMode mode) {
  sections_.push_back(std::make_unique<CSection>(std::move(start), std::move(end), mode));
  return sections_.back().get();
}

CSection* CIdfReader::FindSection(const std::string& line) const {
  std::string upper = line;
  ToUpper(upper);
  for (const auto& section : sections_) {
    if (upper.find(section->StartKeyword()) != std::string::npos) return section.get();
  }
  return nullptr;
}

void CIdfReader::ReadSection() {
  while (current_ < lines_.size() && !IsDottedLine(lines_[current_])) ++current_;
  if (current_ >= lines_.size()) return;
  CSection* section = FindSection(lines_[current_]);
  ++current_;
  ReportProgress(current_);
  if (section && current_ < lines_.size()) {
    section->Read(lines_, current_);
    // Only the stop line after the file's last one ended it: the file was cut short.
    if (current_ + 1 >= lines_.size()) cutShort_ = true;
  }
}

void CIdfReader::ReadAllSections() {
  cutShort_ = false;
  while (current_ < lines_.size()) ReadSection();
  for (auto& section : sections_) section->Rewind();
  // What came before the cut is no whole board or library: refused, not read as one.
  if (cutShort_) throw CParserException{"", kFileCutShort, static_cast<std::uint32_t>(lines_.size() - 1)};
}

void CIdfReader::ReportProgress(std::size_t position) {
  if (!listener_) return;
  const float completed = static_cast<float>(position) / static_cast<float>(lines_.size());
  listener_->SetProgress(completed);
  if (listener_->IsTerminated() == S_OK) throw CParserException{"", kImportTerminated, 0};
}

void CIdfReader::ClearState() {
  lines_.clear();
  current_ = 0;
  sections_.clear();
}

}  // namespace crestle
