// The entry of every window test program: GoogleTest's, with fresh user folders for each test.
// The sanitizer pass runs a program's tests in one process (scripts/gtest-batch), so whatever a
// test saves (its profile, crash reports, request sockets) must not reach the next one; and no
// test writes into the home folder of whoever runs it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FreshUserFolders : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override {
    std::string name = (fs::path(::testing::TempDir()) / "window-test-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      std::fprintf(stderr, "%s.%s: no temporary folder for its user folders\n", test.test_suite_name(), test.name());
      std::abort();
    }
    folder_ = name;
    used_.push_back(folder_);
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& [variable, sub] : folders) {
      const char* was = std::getenv(variable);
      saved_.emplace_back(variable, was ? std::optional<std::string>(was) : std::nullopt);
      fs::create_directories(folder_ / sub);
      setenv(variable, (folder_ / sub).c_str(), 1);
    }
    // The runtime folder is private, as the session's is.
    fs::permissions(folder_ / "run", fs::perms::owner_all, fs::perm_options::replace);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& [variable, value] : saved_) {
      if (value) {
        setenv(variable, value->c_str(), 1);
      } else {
        unsetenv(variable);
      }
    }
    saved_.clear();
  }
  // The folders go at the end: GLib keeps the user folders it saw first for the process's life,
  // and GTK writes its own recent-files list there.
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    std::error_code ignored;
    for (const fs::path& f : used_) fs::remove_all(f, ignored);
  }

 private:
  fs::path folder_;
  std::vector<fs::path> used_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserFolders);
  return RUN_ALL_TESTS();
}
