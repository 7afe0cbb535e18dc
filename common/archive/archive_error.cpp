#include "common/archive/archive_error.hpp"

namespace common {

namespace {
std::string Describe(ArchiveCause cause, const std::string& file_name, const std::string& detail,
                     const std::string& object) {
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
  if (!object.empty()) text += ": \"" + object + "\"";
  if (!detail.empty()) text += ": " + detail;
  return text;
}
}  // namespace

ArchiveError::ArchiveError(ArchiveCause cause, const std::string& file_name, const std::string& detail,
                           const std::string& object)
    : std::runtime_error(Describe(cause, file_name, detail, object)),
      cause_(cause),
      file_name_(file_name),
      detail_(detail),
      object_(object) {}

std::string RefusalText(const ArchiveError& error) {
  std::string text = error.object().empty() ? std::string() : "Object \"" + error.object() + "\": ";
  // A failure with no words of its own is told by its cause ("unexpected end of archive").
  return text + (error.detail().empty() ? Describe(error.cause(), {}, {}, {}) : error.detail());
}

void ThrowArchiveError(ArchiveCause cause, const std::string& file_name, const std::string& detail) {
  throw ArchiveError(cause, file_name, detail);
}

}  // namespace common
