// The servers dialog over a network of three hosts: the found servers checked, exclusions made
// and taken back (every occurrence), added names resolved by their servers, OK and Cancel over
// the profile's lists, and the dialog without any registered search.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/forms/batch/select_server_dlg_form.hpp"

namespace modeller {
namespace select_server_dlg_form_test {

using Names = std::vector<std::string>;

struct ThreeHosts : ISolverServers {
  bool FindSolverServers(Names& names) override {
    if (!reachable) return false;
    names = {"\\\\alpha", "\\\\beta", "\\\\gamma"};
    return true;
  }
  int GetSolverServerName(const std::string& host, std::string& name) override {
    const auto it = answers.find(host);
    if (it == answers.end()) return EHOSTUNREACH;
    name = it->second;
    return 0;
  }
  bool reachable = true;
  std::map<std::string, std::string> answers = {{"\\\\delta", "delta"}, {"\\\\DELTA", "delta"}, {"10.0.0.5", "epsilon"}};
};

struct Dialog {
  Names Shown() const {
    Names shown;
    for (const ServerLine& l : form.Lines()) shown.push_back(l.name + (l.checked ? " +" : " -"));
    return shown;
  }
  Names excluded, added;
  ThreeHosts hosts;
  common::ScriptedPrompt prompt;
  CSelectServerDlgForm form{excluded, added, &hosts, prompt};
};

TEST(SelectServerDlgForm, FoundServersAreCheckedAndExclusionsFollowTheChecks) {
  Dialog d;
  d.excluded = {"\\\\BETA"};  // matched ignoring case
  d.added = {"\\\\delta"};
  d.form.Open();
  EXPECT_EQ(d.Shown(), (Names{"\\\\delta +", "\\\\gamma +", "\\\\beta -", "\\\\alpha +"}));
  d.form.OnLineChanged(1, false);  // gamma
  d.form.OnLineChanged(1, false);  // its selection changes too: appended again
  EXPECT_EQ(d.form.Excluded(), (Names{"\\\\BETA", "\\\\gamma", "\\\\gamma"}));
  d.form.OnLineChanged(1, true);
  EXPECT_EQ(d.form.Excluded(), (Names{"\\\\BETA"}));
  // An added server unchecked leaves the added list and is not excluded.
  d.form.OnLineChanged(0, false);
  EXPECT_TRUE(d.form.Added().empty());
  EXPECT_EQ(d.form.Excluded(), (Names{"\\\\BETA"}));
  // Cancel: the profile's lists stay; OK stores the working ones.
  EXPECT_EQ(d.excluded, (Names{"\\\\BETA"}));
  EXPECT_EQ(d.added, (Names{"\\\\delta"}));
  d.form.Ok();
  EXPECT_TRUE(d.added.empty());
}

TEST(SelectServerDlgForm, AddResolvesTheNameThroughItsServer) {
  Dialog d;
  d.form.Open();
  struct Case {
    std::string typed;
    std::string told;  // the last message, empty for none
    std::size_t lines;
  };
  const Case cases[] = {
      {"", kMsgEnterServerName, 3},
      {"\\\\delta", "", 4},
      {"10.0.0.5", "Entered name resolved as \\\\epsilon", 5},
      {"\\\\DELTA", "Entered name resolved as \\\\delta", 5},  // already listed: nothing added
      {"\\\\nowhere", std::string("Cannot create Rungate due to following reason:\n") + std::strerror(EHOSTUNREACH), 5},
  };
  for (const Case& c : cases) {
    d.prompt.clear();
    d.form.Add(c.typed);
    EXPECT_EQ(d.prompt.last(), c.told) << c.typed;
    EXPECT_EQ(d.form.Lines().size(), c.lines) << c.typed;
  }
  EXPECT_EQ(d.form.Added(), (Names{"\\\\delta", "\\\\epsilon"}));
  EXPECT_EQ(d.form.Lines().front().name, "\\\\epsilon");
}

TEST(SelectServerDlgForm, AFailedOrMissingSearchLeavesTheLines) {
  Dialog d;
  d.added = {"\\\\delta"};
  d.hosts.reachable = false;
  d.form.Open();
  EXPECT_TRUE(d.form.Lines().empty());  // not even the added servers
  d.hosts.reachable = true;
  d.form.Rescan();
  ASSERT_EQ(d.form.Lines().size(), 4u);
  d.hosts.reachable = false;
  d.form.Rescan();
  EXPECT_EQ(d.form.Lines().size(), 4u);

  Names excluded, added;
  common::ScriptedPrompt prompt;
  CSelectServerDlgForm none(excluded, added, nullptr, prompt);
  none.Open();
  EXPECT_TRUE(none.Lines().empty());
  none.Add("\\\\alpha");
  EXPECT_EQ(prompt.last(), std::string("Cannot create Rungate due to following reason:\n") + std::strerror(ENOSYS));
  EXPECT_TRUE(none.Lines().empty());
}

}  // namespace select_server_dlg_form_test
}  // namespace modeller
