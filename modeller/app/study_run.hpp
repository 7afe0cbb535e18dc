// The optimisation centre's study run in the program without windows: each case started
// through the open project's run, asking nothing, and each run's end handed to the centre,
// which starts the next case or ends the study.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "modeller/app/remote_tasks.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;

class StudyRun final : public IStudyRunHost {
 public:
  explicit StudyRun(CAppObj& app) : app_(app) {}
  // A study still running is stopped and its solver aborted.
  ~StudyRun() override;
  StudyRun(const StudyRun&) = delete;
  StudyRun& operator=(const StudyRun&) = delete;

  // The open project's study: false (with the reason) when no case started.
  bool Start(std::string& why);
  // Hands each run's end to the study until it ends or `limit` passes; true when it ended.
  bool WaitForEnd(std::chrono::milliseconds limit);
  // Without waiting: a case's run that has ended is handed to the study (which starts the next
  // or ends); true while the study runs. A window's timer calls it.
  bool Poll();
  // The study ends with the running case's end; its solver is stopped now.
  void Stop();
  bool IsRunning() const { return center_ != nullptr && center_->IsStudyRunning(); }
  // The project goes (its solver already stopped): a study of its centre ends now and is
  // forgotten, so nothing reads the centre after its document.
  void ProjectClosing(CKelviaDoc& doc);

  bool StartCaseRun(const std::string& restart_fields) override;
  void SetStudyRunning(bool on, const std::string& case_name) override;
  void Tell(const std::string& message) override;
  void Detail(const std::string& line) override;
  bool FindCloseSpacings(std::vector<std::pair<std::string, double>>& gaps, double& model_size) override;
  std::size_t AcquireCaseServers(std::size_t wanted) override;
  bool StartRemoteCaseRun(int index, const std::string& restart_fields, std::string& server) override;
  void ReleaseCaseServers() override { held_.clear(); }

 private:
  // A case's end on its server handed to the study: its values applied again for FinishCase,
  // or failed when its results did not come back.
  void FinishRemoteCase(const RemoteTasks::Ended& ended);

  CAppObj& app_;
  COptCenter* center_ = nullptr;
  // The study's servers (found as it starts), those held for the next starts, the cases on them.
  std::vector<std::string> servers_;
  std::vector<remote::AcquiredServer> held_;
  std::unique_ptr<RemoteTasks> remote_;
};

}  // namespace modeller
