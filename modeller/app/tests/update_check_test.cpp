#include "modeller/app/update_check.hpp"

#include <gtest/gtest.h>

namespace modeller {
namespace {

constexpr std::int32_t Packed(int major, int minor) { return (major << 24) | (minor << 16) | 35; }
constexpr std::int32_t Word(int major, int minor) { return major * 256 + minor; }

TEST(UpdateCheck, TheVersionFileNamesEachEditionOnItsLine) {
  const std::string four = "9.1\n10.2\n3.4\n5.6";
  EXPECT_EQ(ParseVersionFile(four, 0), Word(9, 1));
  EXPECT_EQ(ParseVersionFile(four, kBoardwiseEdition), Word(10, 2));
  EXPECT_EQ(ParseVersionFile(four, 3), Word(5, 6));
  EXPECT_EQ(ParseVersionFile("1.0\r\n266.258\r\n", 1), Word(10, 2));  // each number modulo 256
  EXPECT_EQ(ParseVersionFile("1.0\n10.2", 1), Word(10, 2));           // the later lines may be missing
  for (const char* bad : {"", "1.0", "1.0\n10", "1.0\n10.", "1.0\nten.2", "<html>1.0\n10.2", "1.0\n.2"})
    EXPECT_FALSE(ParseVersionFile(bad, 1)) << bad;
  EXPECT_FALSE(ParseVersionFile(std::string(kMaxVersionFile + 1, ' ') + "1.0\n2.0", 1));
  EXPECT_FALSE(ParseVersionFile(four, 4));
}

TEST(UpdateCheck, TheAnswersOfTheServer) {
  struct Case {
    const char* name;
    std::optional<std::string> body;
    bool silent;
    std::int32_t last_offered;
    UpdateVerdict verdict;
    std::int32_t offered_after;
  } cases[] = {
      {"interactive, the installed version", "9.0\n10.2\n", false, Word(10, 2), UpdateVerdict::kUpToDate, Word(10, 2)},
      {"silent, the version offered before", "9.0\n10.5\n", true, Word(10, 5), UpdateVerdict::kQuiet, Word(10, 5)},
      {"silent, above the offered, not above the installed", "9.0\n10.2\n", true, Word(10, 1),
       UpdateVerdict::kUpToDate, Word(10, 1)},
      {"silent, a newer one", "9.0\n10.3\n", true, Word(10, 2), UpdateVerdict::kOffer, Word(10, 3)},
      {"interactive, offered before: asked again", "9.0\n10.3\n", false, Word(10, 3), UpdateVerdict::kOffer,
       Word(10, 3)},
      {"interactive, an older one", "9.0\n9.9\n", false, Word(10, 2), UpdateVerdict::kUpToDate, Word(10, 2)},
      {"silent, unreachable", std::nullopt, true, Word(10, 2), UpdateVerdict::kUnavailable, Word(10, 2)},
      {"interactive, not a version file", "<html>Not here</html>", false, Word(10, 2), UpdateVerdict::kUnavailable,
       Word(10, 2)},
  };
  for (const Case& c : cases) {
    CAppProfile profile(Packed(10, 2));
    profile.SetMiscInt(misc::kLastOfferedVersion, c.last_offered);
    const UpdateNotice notice = JudgeUpdateAnswer(c.body, c.silent, Packed(10, 2), profile);
    EXPECT_EQ(notice.verdict, c.verdict) << c.name;
    EXPECT_EQ(profile.MiscInt(misc::kLastOfferedVersion), c.offered_after) << c.name;
    const char* text = c.verdict == UpdateVerdict::kUnavailable ? kMsgServerUnavailable
                       : c.verdict == UpdateVerdict::kUpToDate  ? kMsgUpToDate
                       : c.verdict == UpdateVerdict::kOffer
                           ? "An update for Boardwise is available. Do you wish to download it?"
                           : "";
    EXPECT_EQ(notice.text, text) << c.name;
  }
}

TEST(UpdateCheck, AFreshProfileChecksAtTheFirstStartAndThenOnceAWeek) {
  const UpdateServer server{"http://127.0.0.1:1/version", {}, {}, {}};
  CAppProfile fresh(Packed(10, 2));
  EXPECT_EQ(fresh.MiscInt(misc::kAutoUpdateCheck), 1);
  const std::int64_t now = fresh.LastUpdateCheck() + 1209600;  // the profile was made just now
  EXPECT_TRUE(TakeAutomaticCheckDue(fresh, server, now));
  EXPECT_EQ(fresh.LastUpdateCheck(), now);
  EXPECT_FALSE(TakeAutomaticCheckDue(fresh, server, now + kUpdateCheckPeriod - 1));
  EXPECT_TRUE(TakeAutomaticCheckDue(fresh, server, now + kUpdateCheckPeriod));

  CAppProfile off(Packed(10, 2));
  off.SetMiscInt(misc::kAutoUpdateCheck, 0);
  EXPECT_FALSE(TakeAutomaticCheckDue(off, server, now));
  // Without a server the automatic check is skipped and its time kept.
  CAppProfile unknown(Packed(10, 2));
  const std::int64_t before = unknown.LastUpdateCheck();
  EXPECT_FALSE(TakeAutomaticCheckDue(unknown, UpdateServer{}, now));
  EXPECT_EQ(unknown.LastUpdateCheck(), before);
}

TEST(UpdateCheck, TheServerIsTheInstallationsSetting) {
  MemoryProfileStore installation;
  EXPECT_EQ(ReadUpdateServer(installation).versionQueryUrl, "");
  installation.WriteText("Update", "VersionQueryUrl", "https://updates.example/version");
  installation.WriteText("Update", "SetupUrl", "https://updates.example/setup");
  installation.WriteText("Update", "SetupUser", "fitter");
  installation.WriteText("Update", "SetupPassword", "s3cret");
  const UpdateServer server = ReadUpdateServer(installation);
  EXPECT_EQ(server.versionQueryUrl, "https://updates.example/version");
  EXPECT_EQ(server.setupUrl, "https://updates.example/setup");
  EXPECT_EQ(server.setupUser, "fitter");
  EXPECT_EQ(server.setupPassword, "s3cret");
}

}  // namespace
}  // namespace modeller
