#include "platform/gui/open_request.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/tests/test_paths.hpp"

namespace {

using gui::testing::WxSession;

TEST(OpenRequestText, PathIsTakenWholeBetweenTheFirstAndTheLastQuoteParenthesis) {
  struct Case {
    std::string command;
    std::optional<std::string> path;
  } cases[] = {
      {"[open(\"/data/case.plt\")]", "/data/case.plt"},
      {"[open(\"/data/a \\\"b\\\" (c).plt\")]", "/data/a \\\"b\\\" (c).plt"},
      {"[open(\"/x/\")(y\").plt\")]", "/x/\")(y\").plt"},
      {"[open(\"" + std::string(300, 'p') + "\")]", std::string(300, 'p')},
      {"[open(\"\")]", std::nullopt},
      {"[open(/data/case.plt)]", std::nullopt},
      {"[OPEN(\"/data/case.plt\")]", std::nullopt},
      {"[print(\"/data/case.plt\")]", std::nullopt},
      {" [open(\"/data/case.plt\")]", std::nullopt},
      {"[open(\"/data/case.plt\")] ", std::nullopt},
      {"[open(\"/data/case.plt\")][open(\"/b\")]", "/data/case.plt\")][open(\"/b"},
      {"[open(\"/data/case.plt\")", std::nullopt},
      {std::string("[open(\"/a\0b\")]", 13), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(gui::ParseOpenRequest(c.command), c.path) << c.command;
  EXPECT_EQ(gui::ParseOpenRequest(gui::MakeOpenRequest("/a/b.plt")), "/a/b.plt");
  EXPECT_FALSE(gui::ParseOpenRequest("[open(\"" + std::string(gui::kMaxCommandBytes, 'x') + "\")]"));
}

// Runs the second program and pumps events (the server answers on this thread) until it ends.
int RunClient(const std::vector<std::string>& args, std::string* output = nullptr) {
  wxString command = REQUEST_CLIENT;
  for (const std::string& a : args) command += " '" + wxString::FromUTF8(a.c_str()) + "'";
  auto* process = new wxProcess;
  process->Redirect();
  int code = -1;
  bool done = false;
  process->Bind(wxEVT_END_PROCESS, [&](wxProcessEvent& e) {
    code = e.GetExitCode();
    done = true;
  });
  std::string text;
  if (wxExecute(command, wxEXEC_ASYNC, process) <= 0) return -2;
  WxSession::PumpUntil([&] {
    if (wxInputStream* in = process->GetInputStream(); in != nullptr) {
      while (in->CanRead()) {
        char buffer[256];
        in->Read(buffer, sizeof buffer);
        text.append(buffer, in->LastRead());
      }
    }
    return done;
  }, 10000);
  if (output != nullptr) *output = text;
  // A process object with a handler of its own is not deleted by the toolkit.
  if (done) delete process;
  return code;
}

struct RequestFixture : ::testing::Test {
  WxSession session;
  common::testing::TempFolder dir;
  std::vector<std::string> opened;
  void SetUp() override { ASSERT_TRUE(session.Started()); }
};

TEST_F(RequestFixture, ASecondProgramsOpenRequestReachesTheServerAndOthersAreRefused) {
  gui::RequestServer server("Vistrane", [this](const std::string& p) { opened.push_back(p); });
  ASSERT_TRUE(server.Start(std::filesystem::path(dir.path())));
  std::string socket = server.SocketPath().string();
  EXPECT_EQ(server.SocketPath().filename().string(), "Vistrane-" + std::to_string(::getpid()));
  std::string path = std::string(dir.path()) + "/" + std::string(280, 'r') + ".plt";
  EXPECT_EQ(RunClient({"send", socket, gui::MakeOpenRequest(path)}), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened[0], path);  // whole, past 260 characters
  EXPECT_EQ(RunClient({"send", socket, "[print(\"/a.plt\")]"}), 1);
  EXPECT_EQ(RunClient({"send", socket, "open /a.plt"}), 1);
  EXPECT_EQ(RunClient({"topic", socket, "other"}), 1);
  EXPECT_EQ(RunClient({"topic", socket, "system"}), 0);
  WxSession::Pump();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RequestFixture, FindingRunningProgramsRemovesTheSocketsOfDeadOnes) {
  gui::RequestServer server("Vistrane", [](const std::string&) {});
  ASSERT_TRUE(server.Start(std::filesystem::path(dir.path())));
  // A socket whose program is gone: bound, then closed without being removed.
  std::string dead = dir / "Vistrane-999999";
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, dead.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  common::testing::WriteAll(dir / "Vistrane-notes", "not a socket");
  std::string out;
  EXPECT_EQ(RunClient({"find", "Vistrane", dir.path()}, &out), 0);
  EXPECT_EQ(out, server.SocketPath().string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(dir / "Vistrane-notes"));
}

TEST(RequestFolders, EachDisplayHasItsOwnFolderAndAScreenIsNoOtherDisplay) {
  struct Case {
    const char* display;
    const char* folder;
  };
  for (const Case& c : {Case{":0", "display-0"}, Case{":0.1", "display-0"}, Case{"unix:0", "display-0"},
                        Case{"localhost:10.0", "display-10"}, Case{"build-host:12.0", "display-build-host_12"},
                        Case{":1", "display-1"}, Case{"wayland-0", "display-wayland-0"}, Case{"", "display-none"},
                        Case{"../x:3", "display-.._x_3"}})
    EXPECT_EQ(gui::DisplayFolderName(c.display), c.folder) << c.display;
}

// Two viewers of one user on two displays (two sessions): a request sent from one display finds
// and reaches only that display's viewer.
TEST_F(RequestFixture, AnOpenRequestReachesOnlyTheViewerOfItsOwnDisplay) {
  struct DisplayVariable {
    std::string kept = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ~DisplayVariable() { setenv("DISPLAY", kept.c_str(), 1); }
  } restore;
  std::vector<std::string> first_opened, second_opened;
  gui::RequestServer first("Vistrane", [&](const std::string& p) { first_opened.push_back(p); });
  gui::RequestServer second("Vistrane", [&](const std::string& p) { second_opened.push_back(p); });
  setenv("DISPLAY", ":71", 1);
  ASSERT_TRUE(first.Start());
  setenv("DISPLAY", ":72.0", 1);
  ASSERT_TRUE(second.Start());
  EXPECT_NE(first.SocketPath().parent_path(), second.SocketPath().parent_path());
  struct stat st {};
  ASSERT_EQ(::stat(second.SocketPath().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);  // the display's folder is private too
  const std::vector<std::filesystem::path> found = gui::FindRunning("Vistrane");
  ASSERT_EQ(found, std::vector<std::filesystem::path>{second.SocketPath()});
  std::atomic<bool> sent{false};
  std::thread ask([&] {
    EXPECT_EQ(gui::SendCommand(found[0], gui::MakeOpenRequest("/a.plt")), gui::SendResult::accepted);
    sent = true;
  });
  WxSession::PumpUntil([&] { return sent.load() && !second_opened.empty(); }, 10000);
  ask.join();
  EXPECT_EQ(second_opened, std::vector<std::string>{"/a.plt"});
  EXPECT_TRUE(first_opened.empty());
  setenv("DISPLAY", ":71", 1);
  EXPECT_EQ(gui::FindRunning("Vistrane"), std::vector<std::filesystem::path>{first.SocketPath()});
}

TEST_F(RequestFixture, AFolderOthersMayEnterIsNotServedFrom) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  gui::RequestServer server("Vistrane", [](const std::string&) {});
  EXPECT_FALSE(server.Start(std::filesystem::path(dir.path())));
  EXPECT_EQ(gui::SendCommand(dir / "Vistrane-1", gui::MakeOpenRequest("/a")), gui::SendResult::no_server);
}

}  // namespace
