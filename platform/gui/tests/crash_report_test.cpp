#include "platform/gui/crash_report.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

#if defined(SUITE_SANITIZE_ADDRESS)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

void WriteThroughNull() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

TEST(CrashReport, AFaultLeavesAReportInTheReportFolderAndBesideTheOpenFile) {
  common::testing::TempFolder data, results, home;
  fs::create_directories(fs::path(home.path()) / "Documents");
  gui::CrashReportSettings settings{"Kelvia Application", "Vistrane", "21.36.0001", fs::path(data.path())};
  // A "folder" that is a file takes no copy: the note then names the report folder.
  const fs::path not_a_folder = fs::path(results.path()) / "case.plt";
  std::ofstream(not_a_folder) << "result";
  enum class How { raised, forced, fault, no_open_file, copy_refused, relative };
  struct Case {
    int signal;
    const char* text;
    How how;
  } cases[] = {{SIGSEGV, "Signal: 11 SIGSEGV", How::raised},
               {SIGABRT, "Signal: 6 SIGABRT", How::forced},
               {SIGSEGV, "Signal: 11 SIGSEGV", How::fault},
               {SIGFPE, "Signal: 8 SIGFPE", How::no_open_file},
               {SIGBUS, "Signal: 7 SIGBUS", How::copy_refused},
               {SIGILL, "Signal: 4 SIGILL", How::relative}};
  for (const Case& c : cases) {
    pid_t child = ::fork();
    if (child == 0) {
      ::setenv("HOME", home.path().c_str(), 1);
      if (!gui::InstallCrashReporter(settings)) ::_exit(1);
      if (c.how == How::relative) {
        // The folder as the open file's relative path gives it, from the working folder.
        if (::chdir(results.path().c_str()) != 0) ::_exit(1);
        gui::SetCrashCopyFolder("./");
        if (::chdir("/") != 0) ::_exit(1);
      } else if (c.how != How::no_open_file) {
        gui::SetCrashCopyFolder("/nowhere");
        gui::SetCrashCopyFolder(c.how == How::copy_refused ? not_a_folder.string() : results.path());
      }
      if (c.how == How::forced) gui::ForceCrashReport();
      if (c.how == How::fault) WriteThroughNull();
      ::raise(c.signal);
      ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.how == How::fault && kAddressSanitizer) {
      // The fault went on to the sanitizer, which reports it and exits.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2) << status;
    } else {
      // The process still ends by its signal.
      ASSERT_TRUE(WIFSIGNALED(status)) << c.text;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    }

    auto pending = gui::TakePendingReport(settings);
    ASSERT_TRUE(pending) << c.text;
    EXPECT_FALSE(gui::TakePendingReport(settings));  // shown once
    const fs::path copied = c.how == How::no_open_file   ? fs::path(home.path()) / "Documents"
                            : c.how == How::copy_refused ? gui::ReportFolder(settings)
                                                         : fs::path(results.path());
    EXPECT_EQ(pending->copy_folder, copied.string());
    const std::string prefix = "KelviaApplication_error_report_";
    EXPECT_EQ(pending->file_name.rfind(prefix, 0), 0u) << pending->file_name;
    EXPECT_NE(pending->file_name.find("_" + std::to_string(child) + ".txt"), std::string::npos);
    std::string report = Slurp(gui::ReportFolder(settings) / pending->file_name);
    EXPECT_NE(report.find("Program: Vistrane\nVersion: 21.36.0001\n"), std::string::npos) << report;
    EXPECT_NE(report.find(c.text), std::string::npos) << report;
    EXPECT_NE(report.find("Backtrace:\n"), std::string::npos);
    EXPECT_GT(report.size(), report.find("Backtrace:\n") + 20);  // some frames
    EXPECT_EQ(Slurp(copied / pending->file_name), report);
  }
}

TEST(CrashReport, ANoteTooLargeToBeOursIsDroppedUnread) {
  common::testing::TempFolder data;
  gui::CrashReportSettings settings{"Kelvia", "Boardwise", "1", fs::path(data.path())};
  fs::create_directories(gui::ReportFolder(settings));
  common::testing::WriteAll(gui::ReportFolder(settings) / "pending", std::string(64 * 1024, 'x') + "\nfolder\n");
  EXPECT_FALSE(gui::TakePendingReport(settings));
  EXPECT_FALSE(fs::exists(gui::ReportFolder(settings) / "pending"));
}

TEST(CrashReport, ReportsOlderThanAYearArePrunedAndOthersStay) {
  common::testing::TempFolder dir;
  const std::string p = "Kelvia_error_report_";
  std::time_t now = std::time(nullptr);
  auto dated = [&](int days_back) {
    std::time_t t = now - static_cast<std::time_t>(days_back) * 86400;
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char d[16];
    std::strftime(d, sizeof d, "%y%m%d", &tm);
    return p + d + "_120000_1.txt";
  };
  const std::string old = dated(400), recent = dated(300);
  const std::string keep[] = {recent, p + "991399_x.txt", p + "123456", "Other_error_report_100101_x.txt",
                              "kelvia_error_report_100101_x.txt", p + "10a101_x.txt"};
  common::testing::WriteAll(dir / old, "r");
  for (const std::string& k : keep) common::testing::WriteAll(dir / k, "r");
  EXPECT_EQ(gui::PruneCrashReports(dir.path(), "Kelvia", now), 1);
  EXPECT_FALSE(fs::exists(dir / old));
  for (const std::string& k : keep) EXPECT_TRUE(fs::exists(dir / k)) << k;
  EXPECT_EQ(gui::PruneCrashReports(dir / "reports-missing", "Kelvia", now), 0);
  EXPECT_EQ(gui::ReportPrefix("Kelvia Application"), "KelviaApplication_error_report_");
}

}  // namespace
