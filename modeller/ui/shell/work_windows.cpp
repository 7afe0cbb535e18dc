#include "modeller/ui/shell/work_windows.hpp"

#include "modeller/app/app_obj.hpp"
#include "platform/gui/work_progress.hpp"

namespace modeller {

namespace {

// The board preparation sets its text and its bar apart; the window takes both at once.
class PrepareProgress : public IPrepareProgress {
 public:
  explicit PrepareProgress(gui::IWorkProgress& window) : window_(window) {}
  bool Cancelled() const override { return window_.TerminationRequested(); }
  void SetText(const std::string& text) override {
    text_ = text;
    window_.SetProgress(text_, percent_);
  }
  void SetBar(std::int32_t percent) override {
    percent_ = percent;
    window_.SetProgress(text_, percent_);
  }

 private:
  gui::IWorkProgress& window_;
  std::string text_;
  int percent_ = 0;
};

class BatchProgress : public IBatchProgress {
 public:
  explicit BatchProgress(gui::IWorkProgress& window) : window_(window) {}
  void SetProgress(const std::string& text, std::int32_t percent) override { window_.SetProgress(text, percent); }
  bool IsCancelled() const override { return window_.TerminationRequested(); }

 private:
  gui::IWorkProgress& window_;
};

}  // namespace

void InstallWorkWindows(CAppObj& app, wxWindow* owner) {
  app.Host().preparation.run_dialog = [owner](const std::string& title,
                                              const std::function<bool(IPrepareProgress&)>& worker) {
    return gui::RunWithProgress(owner, wxString::FromUTF8(title), gui::WorkThread::Own,
                                [&](gui::IWorkProgress& window) {
                                  PrepareProgress progress(window);
                                  worker(progress);
                                });
  };
  app.Context().runBatch = [owner](const std::string& title,
                                   const std::function<void(IBatchProgress&)>& worker) {
    gui::RunWithProgress(owner, wxString::FromUTF8(title), gui::WorkThread::Calling,
                         [&](gui::IWorkProgress& window) {
                           BatchProgress progress(window);
                           worker(progress);
                         });
  };
}

void RemoveWorkWindows(CAppObj& app) {
  app.Host().preparation.run_dialog = nullptr;
  app.Context().runBatch = nullptr;
}

}  // namespace modeller
