// The update check: which version the maker's server names for the modeller's edition, what the
// user is told of it, and where its setup is saved. The server's addresses and the download's
// credentials are the installation's (none compiled in); its answer is a short text of version
// numbers, read and bounded, and the setup a file kept, never anything run.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/profile_store.hpp"

namespace modeller {

inline constexpr int kBoardwiseEdition = 1;  // the version file's second line
inline constexpr std::int64_t kUpdateCheckPeriod = 604800;  // seconds: once a week at start-up
inline constexpr std::size_t kMaxVersionFile = 4096;
inline constexpr std::chrono::milliseconds kUpdateTimeout{5000};
// The setup download: a bound on its size, and on its time (the user may cancel before).
inline constexpr std::size_t kMaxSetupFile = std::size_t{1} << 30;
inline constexpr std::chrono::milliseconds kSetupTimeout{std::chrono::hours(1)};
inline constexpr const char* kSetupFileName = "Boardwise_Setup.exe";

inline constexpr const char* kMsgUpdateAvailable = "An update for %s is available. Do you wish to download it?";  // 1709
inline constexpr const char* kMsgUpToDate = "Software is up to date.";                                          // 1710
inline constexpr const char* kMsgServerUnavailable =
    "Server is unavailable. Check your network/internet connections and try again.";  // 1711
inline constexpr const char* kMsgChooseSetupFolder = "Please select a folder to save the downloaded setup file.";  // 1818
inline constexpr const char* kMsgSetupSaved =
    "The setup file was saved to '%s'. To install the update, make sure that all Kelvia processes are closed and "
    "then double-click the downloaded file to start installation.";  // 1819
inline constexpr const char* kMsgSetupNotSaved = "The setup file could not be saved to '%s'.";
inline constexpr const char* kMsgDownloadingSetup = "Downloading setup - %d%%";  // 1820
inline constexpr const char* kSetupProgressTitle = "Please Wait..";

// The installation file's section "Update".
struct UpdateServer {
  std::string versionQueryUrl;  // empty: no server, no automatic check
  std::string setupUrl;
  // The setup download's Basic credentials (empty user: none); sent over https only.
  std::string setupUser;
  std::string setupPassword;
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

// The setup's file in the chosen folder, 1820's text for a share of the download, 1819's text.
std::filesystem::path SetupFileIn(const std::filesystem::path& folder);
std::string DownloadingText(int percent);
std::string SetupSavedText(const std::filesystem::path& file);
std::string SetupNotSavedText(const std::filesystem::path& file);

}  // namespace modeller
