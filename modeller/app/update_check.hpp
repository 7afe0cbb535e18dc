// The update check: which version the maker's server names for the modeller's edition, and what
// the user is told of it. The server's addresses are the installation's (none compiled in); its
// answer is a short text of version numbers, read and bounded, never anything run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modeller/app/app_profile.hpp"
#include "modeller/app/profile_store.hpp"

namespace modeller {

inline constexpr int kBoardwiseEdition = 1;  // the version file's second line
inline constexpr std::int64_t kUpdateCheckPeriod = 604800;  // seconds: once a week at start-up
inline constexpr std::size_t kMaxVersionFile = 4096;
inline constexpr std::chrono::milliseconds kUpdateTimeout{5000};

inline constexpr const char* kMsgUpdateAvailable = "An update for %s is available. Do you wish to download it?";  // 1709
inline constexpr const char* kMsgUpToDate = "Software is up to date.";                                          // 1710
inline constexpr const char* kMsgServerUnavailable =
    "Server is unavailable. Check your network/internet connections and try again.";  // 1711

// The installation file's section "Update".
struct UpdateServer {
  std::string versionQueryUrl;  // empty: no server, no automatic check
  std::string setupUrl;
};
UpdateServer ReadUpdateServer(const IProfileStore& installation);

// The version of `edition` (0 to 3) the version file names, as major × 256 + minor, each taken
// modulo 256; none when the file has no well-formed line for it. Lines are "major.minor".
std::optional<std::int32_t> ParseVersionFile(std::string_view text, int edition);

// At start-up: true when the automatic check is on, a server is known and a week has passed
// since the last check; a due check stores `now` as the time of the last one.
bool TakeAutomaticCheckDue(CAppProfile& profile, const UpdateServer& server, std::int64_t now);

enum class UpdateVerdict {
  kUnavailable,  // 1711
  kQuiet,        // the silent check's version was offered already: nothing shown
  kOffer,        // 1709, a Yes/No question
  kUpToDate,     // 1710
};
struct UpdateNotice {
  UpdateVerdict verdict = UpdateVerdict::kUnavailable;
  std::string text;  // empty for kQuiet
};

// What the server's answer (its body; none when the request failed) means to the user.
// `installed` is the program's packed version; an offer makes the available version the last
// offered one.
UpdateNotice JudgeUpdateAnswer(const std::optional<std::string>& body, bool silent, std::int32_t installed,
                               CAppProfile& profile);

}  // namespace modeller
