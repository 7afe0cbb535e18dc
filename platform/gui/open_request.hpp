#pragma once
// Requests between programs of one user on one display: a program serves a topic on its own UNIX
// socket in the folder of its display inside the user's private runtime folder (the socket is
// how the others find it; a program of another session or display is never asked); the other programs
// send it commands of topic "system": the open request [open("PATH")], PATH taken whole
// between the first (" and the last ") of the command, and the copy notice [copied()] (another
// program put objects on the clipboard).
#include <wx/ipc.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gui {

inline constexpr char kSystemTopic[] = "system";
// Longest command taken; a longer one is refused unread.
inline constexpr std::size_t kMaxCommandBytes = 64 * 1024;

// The path of an open request; nullopt for anything else (another command, a command with
// text around it, an empty path, a NUL byte).
std::optional<std::string> ParseOpenRequest(const std::string& command);
std::string MakeOpenRequest(const std::string& path);
inline constexpr char kCopiedNotice[] = "[copied()]";

// The request folder's name for a display ("host:display.screen"): "display-" with the host (if
// any, then "_") and the display number; the screen does not count. "display-none" without one.
std::string DisplayFolderName(const std::string& display);
// The private folder of this program's display ($DISPLAY, else $WAYLAND_DISPLAY) inside the
// private runtime folder; nullopt when it cannot be made private.
std::optional<std::filesystem::path> RequestFolder();

class RequestServer {
 public:
  // Serves `service` (e.g. "Vistrane"); `open` is called, on the GUI thread, with the path of
  // each open request accepted (none: open requests are refused).
  RequestServer(std::string service, std::function<void(const std::string& path)> open);
  // Copy notices are accepted once set, and `copied` is called on the GUI thread; before Start.
  void OnCopied(std::function<void()> copied) { copied_ = std::move(copied); }
  ~RequestServer();
  RequestServer(const RequestServer&) = delete;
  RequestServer& operator=(const RequestServer&) = delete;

  // Starts serving on <folder>/<service>-<process id> (the display's request folder by default);
  // false when the folder is not private or the socket cannot be made.
  bool Start(std::optional<std::filesystem::path> folder = std::nullopt);
  const std::filesystem::path& SocketPath() const { return socket_; }

 private:
  class Server;
  std::string service_;
  std::function<void(const std::string&)> open_;
  std::function<void()> copied_;
  std::unique_ptr<Server> server_;
  std::filesystem::path socket_;
};

// The sockets of the running programs of `service` in `folder` (the display's request folder by
// default); sockets nobody serves any more are removed.
std::vector<std::filesystem::path> FindRunning(const std::string& service,
                                               std::optional<std::filesystem::path> folder = std::nullopt);

enum class SendResult { accepted, refused, no_server };
// Sends one command to the program serving `socket` under topic "system".
SendResult SendCommand(const std::filesystem::path& socket, const std::string& command);

}  // namespace gui
