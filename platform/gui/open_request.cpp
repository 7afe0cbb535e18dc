#include "platform/gui/open_request.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/log.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/gui/user_folders.hpp"
#include "platform/gui/wx_text.hpp"

namespace gui {

namespace fs = std::filesystem;

std::optional<std::string> ParseOpenRequest(const std::string& command) {
  static const std::string head = "[open(\"", tail = "\")]";
  if (command.size() > kMaxCommandBytes) return std::nullopt;
  if (command.size() < head.size() + tail.size() + 1) return std::nullopt;
  if (command.compare(0, head.size(), head) != 0) return std::nullopt;
  if (command.compare(command.size() - tail.size(), tail.size(), tail) != 0) return std::nullopt;
  // Between the first (" and the last "): the rest of the command is the bracket pair only.
  std::size_t first = command.find("(\"") + 2;
  std::size_t last = command.rfind("\")");
  if (last < first || last + tail.size() != command.size()) return std::nullopt;
  std::string path = command.substr(first, last - first);
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

std::string MakeOpenRequest(const std::string& path) { return "[open(\"" + path + "\")]"; }

std::string DisplayFolderName(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  std::string host = colon == std::string::npos ? std::string() : display.substr(0, colon);
  std::string number = colon == std::string::npos ? display : display.substr(colon + 1);
  if (const std::size_t dot = number.find('.'); colon != std::string::npos && dot != std::string::npos) number.resize(dot);
  if (host == "unix" || host == "localhost") host.clear();  // the local display by another name
  std::string name = host.empty() ? number : host + "_" + number;
  // Only letters, digits, '.', '-' and '_' make the folder's name.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return "display-" + (name.empty() ? std::string("none") : name);
}

std::optional<fs::path> RequestFolder() {
  const std::optional<fs::path> runtime = PrivateRuntimeFolder();
  if (!runtime) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') display = std::getenv("WAYLAND_DISPLAY");
  fs::path folder = *runtime / DisplayFolderName(display != nullptr ? display : "");
  if (!MakePrivateFolder(folder)) return std::nullopt;
  return folder;
}

namespace {

const char kStatusItem[] = "status";

class OpenConnection : public wxConnection {
 public:
  OpenConnection(std::function<void(const std::string&)> open, std::function<void()> copied)
      : open_(std::move(open)), copied_(std::move(copied)) {}
  bool OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat) override {
    last_accepted_ = Accept(data, size);
    return last_accepted_;
  }
  // Execute is not answered on this transport: the sender asks for the answer afterwards.
  const void* OnRequest(const wxString&, const wxString& item, size_t* size, wxIPCFormat) override {
    if (item != kStatusItem) return nullptr;
    const char* answer = last_accepted_ ? "accepted" : "refused";
    if (size != nullptr) *size = std::strlen(answer) + 1;
    return answer;
  }

 private:
  bool Accept(const void* data, size_t size) {
    if (data == nullptr || size > kMaxCommandBytes) return false;
    std::string command(static_cast<const char*>(data), size);
    // A text command may carry its terminating NUL.
    if (!command.empty() && command.back() == '\0') command.pop_back();
    if (command == kCopiedNotice) {
      if (!copied_) return false;
      wxTheApp->CallAfter([copied = copied_] { copied(); });
      return true;
    }
    std::optional<std::string> path = ParseOpenRequest(command);
    if (!path || !open_) return false;
    // Opened once the request is answered: the sender does not wait for the read.
    wxTheApp->CallAfter([open = open_, p = *path] { open(p); });
    return true;
  }

  std::function<void(const std::string&)> open_;
  std::function<void()> copied_;
  bool last_accepted_ = false;
};

}  // namespace

class RequestServer::Server : public wxServer {
 public:
  Server(std::function<void(const std::string&)>& open, std::function<void()>& copied) : open_(open), copied_(copied) {}
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    if (topic != kSystemTopic) return nullptr;
    return new OpenConnection(open_, copied_);
  }

 private:
  std::function<void(const std::string&)>& open_;
  std::function<void()>& copied_;
};

RequestServer::RequestServer(std::string service, std::function<void(const std::string& path)> open)
    : service_(std::move(service)), open_(std::move(open)) {}

RequestServer::~RequestServer() = default;  // the server removes its socket

bool RequestServer::Start(std::optional<fs::path> folder) {
  if (!folder) folder = RequestFolder();
  if (!folder || !MakePrivateFolder(*folder)) return false;
  fs::path socket = *folder / (service_ + "-" + std::to_string(::getpid()));
  if (socket.string().size() >= sizeof(sockaddr_un::sun_path)) return false;
  auto server = std::make_unique<Server>(open_, copied_);
  wxLogNull quiet;
  if (!server->Create(ToWx(socket.string()))) return false;
  server_ = std::move(server);
  socket_ = socket;
  return true;
}

namespace {
// Whether a program accepts connections on the socket (a plain connect, no conversation).
bool Serves(const fs::path& socket) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string s = socket.string();
  if (s.size() >= sizeof addr.sun_path) {
    ::close(fd);
    return false;
  }
  std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

std::vector<fs::path> FindRunning(const std::string& service, std::optional<fs::path> folder) {
  if (!folder) folder = RequestFolder();
  std::vector<fs::path> running;
  if (!folder) return running;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(*folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(service + "-", 0) != 0 || !entry.is_socket(ec)) continue;
    if (Serves(entry.path())) {
      running.push_back(entry.path());
    } else {
      fs::remove(entry.path(), ec);  // its program is gone
    }
  }
  return running;
}

SendResult SendCommand(const fs::path& socket, const std::string& command) {
  wxLogNull quiet;
  wxClient client;
  std::unique_ptr<wxConnectionBase> connection(
      client.MakeConnection("localhost", ToWx(socket.string()), kSystemTopic));
  if (!connection) return SendResult::no_server;
  bool ok = connection->Execute(command.data(), command.size(), wxIPC_TEXT);
  size_t size = 0;
  const void* answer = ok ? connection->Request(kStatusItem, &size, wxIPC_TEXT) : nullptr;
  ok = answer != nullptr && size >= 8 && std::memcmp(answer, "accepted", 8) == 0;
  connection->Disconnect();
  return ok ? SendResult::accepted : SendResult::refused;
}

}  // namespace gui
