// The progress of a long operation of the document (reading a result file) in the program's
// progress window: the document's progress hook answered by gui::ProgressWindow.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "document/plot_document.hpp"
#include "platform/gui/progress.hpp"

namespace viewer::shell {

class CLoadProgress : public ILoadProgress {
 public:
  // `on_pump` runs before each pump of the window (whoever watches the load: a test cancels).
  CLoadProgress(wxWindow* parent, std::function<void(gui::ProgressWindow&)> on_pump);
  ~CLoadProgress() override;
  void SetText(const std::string& text) override;
  void SetLoadProgress(int percent) override;
  bool PumpProgressMessages() override;
  gui::ProgressWindow& Window() { return *window_; }

 private:
  gui::ProgressWindow* window_;
  std::function<void(gui::ProgressWindow&)> on_pump_;
};

}  // namespace viewer::shell
