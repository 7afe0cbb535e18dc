#include "modeller/project-io/report/report_writer_to_file.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace modeller {

CReportWriterToFile::~CReportWriterToFile() {
  if (!out_.is_open()) return;
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool CReportWriterToFile::Open(const std::string& path) {
  if (out_.is_open() || path.empty()) return false;
  // One name per process and target: two programs writing one report do not share it.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  out_.open(temporary, std::ios::out | std::ios::trunc);
  if (!out_.is_open()) return false;
  path_ = path;
  temporary_ = temporary;
  Start();
  return true;
}

bool CReportWriterToFile::Close() {
  if (!out_.is_open()) return false;
  Finish();
  out_.flush();
  const bool written = out_.good();
  out_.close();
  std::error_code error;
  if (written && !out_.fail()) {
    std::filesystem::rename(temporary_, path_, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary_, error);
  return false;
}

std::string EscapeMarkup(const std::string& text, bool apostrophes) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'':
        out += apostrophes ? "&#39;" : "'";
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace modeller
