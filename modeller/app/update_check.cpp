#include "modeller/app/update_check.hpp"

#include <cctype>

namespace modeller {
namespace {

// A decimal number as the C library reads one: blanks, a sign, digits (at most 9 kept).
std::optional<std::int32_t> ReadNumber(std::string_view text, std::size_t& at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  const std::size_t first = at;
  std::int64_t value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    if (value < 100000000) value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == first) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t ProgramVersionWord(std::int32_t packed) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(packed) >> 16) & 0xFFFF);
}

std::string Named(const char* format, const std::string& name) {
  std::string text = format;
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

UpdateServer ReadUpdateServer(const IProfileStore& installation) {
  UpdateServer server;
  server.versionQueryUrl = installation.ReadText("Update", "VersionQueryUrl").value_or("");
  server.setupUrl = installation.ReadText("Update", "SetupUrl").value_or("");
  server.setupUser = installation.ReadText("Update", "SetupUser").value_or("");
  server.setupPassword = installation.ReadText("Update", "SetupPassword").value_or("");
  return server;
}

std::optional<std::int32_t> ParseVersionFile(std::string_view text, int edition) {
  if (edition < 0 || edition > 3 || text.size() > kMaxVersionFile) return std::nullopt;
  std::size_t at = 0;
  std::int32_t major = 0, minor = 0;
  for (int line = 0; line <= edition; ++line) {
    const std::optional<std::int32_t> a = ReadNumber(text, at);
    if (!a || at >= text.size() || text[at] != '.') return std::nullopt;
    ++at;
    const std::optional<std::int32_t> b = ReadNumber(text, at);
    if (!b) return std::nullopt;
    major = *a;
    minor = *b;
  }
  const auto byte = [](std::int32_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & 0xFF); };
  return byte(major) * 256 + byte(minor);
}

bool TakeAutomaticCheckDue(CAppProfile& profile, const UpdateServer& server, std::int64_t now) {
  if (profile.MiscInt(misc::kAutoUpdateCheck) == 0 || server.versionQueryUrl.empty()) return false;
  if (now - profile.LastUpdateCheck() < kUpdateCheckPeriod) return false;
  profile.SetLastUpdateCheck(now);
  return true;
}

UpdateNotice JudgeUpdateAnswer(const std::optional<std::string>& body, bool silent, std::int32_t installed,
                               CAppProfile& profile) {
  const std::optional<std::int32_t> available = body ? ParseVersionFile(*body, kBoardwiseEdition) : std::nullopt;
  // An answer without the edition's line is no answer from the update server.
  if (!available) return {UpdateVerdict::kUnavailable, kMsgServerUnavailable};
  if (silent && *available <= profile.MiscInt(misc::kLastOfferedVersion)) return {UpdateVerdict::kQuiet, {}};
  if (ProgramVersionWord(installed) < *available) {
    profile.SetMiscInt(misc::kLastOfferedVersion, *available);
    return {UpdateVerdict::kOffer, Named(kMsgUpdateAvailable, "Boardwise")};
  }
  return {UpdateVerdict::kUpToDate, kMsgUpToDate};
}

std::filesystem::path SetupFileIn(const std::filesystem::path& folder) { return folder / kSetupFileName; }

std::string DownloadingText(int percent) {
  std::string text = kMsgDownloadingSetup;
  text.replace(text.find("%d%%"), 4, std::to_string(percent) + "%");
  return text;
}

std::string SetupSavedText(const std::filesystem::path& file) { return Named(kMsgSetupSaved, file.string()); }
std::string SetupNotSavedText(const std::filesystem::path& file) { return Named(kMsgSetupNotSaved, file.string()); }

}  // namespace modeller
