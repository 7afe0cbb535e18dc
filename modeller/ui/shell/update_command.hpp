// Help -> Check for Updates and the weekly check at start-up: the server's version file fetched
// on a worker of its own (bounded in size and time, so the window never waits on the network),
// its answer judged and told on the window's thread. Yes to an offer asks for a folder and
// downloads the setup there on a worker under the progress window (Cancel stops it).
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/update_check.hpp"

class wxEvtHandler;

namespace modeller::ui {

class UpdateCommand {
 public:
  // `owner` runs the answer on the window's thread and must outlive this object's worker.
  UpdateCommand(CAppObj& app, wxEvtHandler& owner, UpdateServer server);
  ~UpdateCommand();  // waits for a worker still asking (at most the request's time limit)
  UpdateCommand(const UpdateCommand&) = delete;
  UpdateCommand& operator=(const UpdateCommand&) = delete;

  const UpdateServer& Server() const { return server_; }
  void SetServer(UpdateServer server) { server_ = std::move(server); }
  // How long the server may take to answer.
  std::chrono::milliseconds timeout = kUpdateTimeout;
  // Certificates to trust for the server instead of the system's (a test's own); empty: the system's.
  std::string trustedCertificates;

  // Starts a check unless one runs; without a server the interactive check says 1711 at once.
  void Check(bool silent);
  bool Running() const { return worker_.joinable() && !*done_; }

 private:
  void Tell(const std::optional<std::string>& body, const std::string& error, bool silent);
  void DownloadSetup();

  CAppObj& app_;
  wxEvtHandler& owner_;
  UpdateServer server_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace modeller::ui
