// The Servers dialog's form over the application's servers and two rungate processes on this
// computer: the search finds both, Add names a server by its own name and says why one could not
// be reached; the profile's key file and hosts are what is used.
#include "modeller/app/network_solver_servers.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/forms/batch/tests/network_paths.hpp"
#include "modeller/forms/batch/select_server_dlg_form.hpp"
#include "platform/process/child_process.hpp"
#include "modeller/solver-run/testing/rungate_process.hpp"
#include "platform/remote/connection.hpp"

namespace modeller {
namespace network_solver_servers_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool RunGate(const fs::path& root, const std::vector<std::string>& arguments) {
  platform::ChildProcess child;
  platform::LaunchOptions launch;
  launch.program = RUNGATE;
  launch.arguments = arguments;
  launch.workingFolder = root.string();
  launch.stdinPath = "/dev/null";
  launch.outputPath = (root / "rungate-run.log").string();
  std::string error;
  return child.Launch(launch, error) && child.Reap().value_or(platform::ExitStatus{true, 0}).Success();
}

// A rungate process on a free port of 127.0.0.1 serving no solver, ended with the test.
class GateProcess : public solver_testing::RungateProcess {
 public:
  GateProcess(const fs::path& root, const std::string& name, const std::string& key)
      : RungateProcess(RUNGATE, root, name, key, "/bin/true") {}
};

TEST(NetworkSolverServers, RescanFindsTheHostsServersAndAddSaysWhyOneWasNotReached) {
  common::testing::TempFolder folder;
  const fs::path root(folder.path());
  const std::string key = (root / "gate.key").string(), other_key = (root / "other.key").string();
  ASSERT_TRUE(RunGate(root, {"--new-key", key}));
  ASSERT_TRUE(RunGate(root, {"--new-key", other_key}));
  GateProcess a(root, "gate-a", key), b(root, "gate-b", key), stranger(root, "stranger", other_key);
  int closed = 0;
  std::string error;
  ::close(platform::remote::ListenTcp("127.0.0.1", 0, closed, error));

  CAppProfile profile;
  profile.networkHosts = {a.Host(), "127.0.0.1:" + std::to_string(closed), stranger.Host(), b.Host()};
  profile.serverKeyFile = key;
  NetworkSolverServers servers(profile);
  std::vector<std::string> excluded, added;
  common::ScriptedPrompt prompt;
  CSelectServerDlgForm form(excluded, added, &servers, prompt);
  form.Open();
  form.Rescan();
  std::vector<std::string> shown;
  for (const ServerLine& line : form.Lines()) shown.push_back(line.name);
  std::vector<std::string> both{"\\\\" + a.Host(), "\\\\" + b.Host()};
  std::sort(shown.begin(), shown.end());
  std::sort(both.begin(), both.end());
  EXPECT_EQ(shown, both);

  struct Case {
    std::string typed;
    std::string says;
  } cases[] = {
      {"\\\\127.0.0.1:" + std::to_string(closed),
       "Cannot create Rungate due to following reason:\ncannot connect to 127.0.0.1:" + std::to_string(closed) +
           ": Connection refused"},
      {"\\\\" + stranger.Host(), "Cannot create Rungate due to following reason:\nnot authenticated"},
      {"\\\\" + a.Host(), "Entered name resolved as \\\\gate-a"},
  };
  for (const Case& c : cases) {
    prompt.clear();
    form.Add(c.typed);
    EXPECT_EQ(prompt.last(), c.says) << c.typed;
  }
  EXPECT_EQ(form.Lines().front().name, "\\\\gate-a");

  // A key file others can read is not used: nothing is found and Add says why.
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  std::vector<std::string> found;
  servers.FindSolverServers(found);
  EXPECT_TRUE(found.empty());
  prompt.clear();
  form.Add("\\\\" + b.Host());
  EXPECT_NE(prompt.last().find("can be read by others"), std::string::npos) << prompt.last();
  // The profile keeps the hosts and the key file's path, never the key.
  const std::int32_t version = 0x15240001;
  MemoryProfileStore store;
  SaveAppProfile(store, version, root.string(), profile);
  const std::string key_text = Slurp(key).substr(0, 64);
  for (const auto& [name, value] : store.values) {
    if (const auto* text = std::get_if<std::string>(&value)) EXPECT_EQ(text->find(key_text), std::string::npos);
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value))
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find(key_text), std::string::npos);
  }
  CAppProfile read;
  LoadAppProfile(store, version, read);
  EXPECT_EQ(read.networkHosts, profile.networkHosts);
  EXPECT_EQ(read.serverKeyFile, key);
  EXPECT_EQ(read.serverPort, 47010);
}

// The key file chosen in the dialog: one others can read is refused with why and nothing
// changes; one taken is used by the searches at once (another server's key finds only that
// server); Cancel keeps the profile's and the next dialog searches with it again; OK stores it.
TEST(NetworkSolverServers, TheKeyFileChosenInTheDialogIsUsedAtOnceAndKeptOnOk) {
  common::testing::TempFolder folder;
  const fs::path root(folder.path());
  const std::string key = (root / "gate.key").string(), other_key = (root / "other.key").string();
  const std::string open_key = (root / "open.key").string();
  for (const std::string& k : {key, other_key, open_key}) ASSERT_TRUE(RunGate(root, {"--new-key", k}));
  ASSERT_EQ(::chmod(open_key.c_str(), 0644), 0);
  GateProcess a(root, "gate-a", key), b(root, "gate-b", key), stranger(root, "stranger", other_key);
  CAppProfile profile;
  profile.networkHosts = {a.Host(), stranger.Host(), b.Host()};
  NetworkSolverServers servers(profile);
  std::vector<std::string> excluded, added;
  const auto found = [](const CSelectServerDlgForm& form) {
    std::vector<std::string> names;
    for (const ServerLine& line : form.Lines()) names.push_back(line.name);
    std::sort(names.begin(), names.end());
    return names;
  };
  std::vector<std::string> ours{"\\\\" + a.Host(), "\\\\" + b.Host()};
  std::sort(ours.begin(), ours.end());
  {
    common::ScriptedPrompt prompt;
    CSelectServerDlgForm form(excluded, added, &servers, prompt, &profile.serverKeyFile);
    form.Open();
    EXPECT_TRUE(form.Lines().empty());  // no key: no server proves itself
    prompt.ThenFile(open_key).ThenFile(other_key).ThenFile(std::nullopt);
    form.ChooseKeyFile();
    EXPECT_NE(prompt.last().find("Cannot use the server key file:\n"), std::string::npos) << prompt.last();
    EXPECT_NE(prompt.last().find("can be read by others"), std::string::npos) << prompt.last();
    EXPECT_EQ(form.KeyFile(), "");
    form.ChooseKeyFile();
    EXPECT_EQ(form.KeyFile(), other_key);
    EXPECT_EQ(found(form), std::vector<std::string>{"\\\\" + stranger.Host()});
    form.ChooseKeyFile();  // cancelled: nothing changes
    EXPECT_EQ(form.KeyFile(), other_key);
  }
  EXPECT_EQ(profile.serverKeyFile, "");  // cancelled
  profile.serverKeyFile = key;
  {
    common::ScriptedPrompt prompt;
    CSelectServerDlgForm form(excluded, added, &servers, prompt, &profile.serverKeyFile);
    form.Open();
    EXPECT_EQ(form.KeyFile(), key);
    EXPECT_EQ(found(form), ours);  // the profile's key again, not the cancelled choice
    prompt.ThenFile(other_key);
    form.ChooseKeyFile();
    form.Ok();
  }
  EXPECT_EQ(profile.serverKeyFile, other_key);
}

}  // namespace network_solver_servers_test
}  // namespace modeller
