#include "common/archive/archive_error.hpp"

namespace common {

namespace {
std::string Describe(ArchiveCause cause, const std::string& file_name, const std::string& detail) {
  static const char* const kTexts[] = {"",
                                       "generic archive error",
                                       "archive is loading, cannot write",
                                       "unexpected end of archive",
                                       "archive is storing, cannot read",
                                       "bad object or class index",
                                       "bad class",
                                       "bad schema"};
  const int n = static_cast<int>(cause);
  std::string text = (n >= 1 && n <= 7) ? kTexts[n] : "archive error";
  if (!file_name.empty()) text += " in \"" + file_name + "\"";
  if (!detail.empty()) text += ": " + detail;
  return text;
}
}  // namespace

ArchiveError::ArchiveError(ArchiveCause cause, const std::string& file_name, const std::string& detail)
    : std::runtime_error(Describe(cause, file_name, detail)), cause_(cause), file_name_(file_name) {}

void ThrowArchiveError(ArchiveCause cause, const std::string& file_name, const std::string& detail) {
  throw ArchiveError(cause, file_name, detail);
}

}  // namespace common
