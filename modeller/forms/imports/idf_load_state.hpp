// The IDF import wizard's progress page without a window: entering it loads the files once
// (the libraries, then the board) with the bar following the module's reports, the log lines,
// and whether the wizard may go on by itself; Back discards what was loaded.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/forms/imports/idf_files_state.hpp"
#include "modeller/imports/idf-board/idf_loaded_files.hpp"
#include "modeller/imports/idf-board/progress_bar_adaptor.hpp"

namespace modeller {

class CIdfLoadState {
 public:
  // A new loader of the module by its class id; none when it cannot be made.
  using LoaderFactory = std::function<com::ComPtr<IIdfModelLoader>()>;

  // Loads the files page's files; the log is emptied first and the bar set to 0.
  void Start(const LoaderFactory& makeLoader, const CIdfFilesState& files, IProgressBar* bar,
             IYieldControlListener* yield);
  const IdfLoadedFiles* Files() const { return files_ ? &*files_ : nullptr; }
  // Next is offered only with loaded files; the wizard presses it itself unless a part was
  // left unmatched.
  bool CanGoNext() const { return files_.has_value(); }
  bool AdvanceAutomatically() const { return files_ && advance_; }
  // Each line ends with "\r\n", as the multi-line log shows it.
  const std::string& LogText() const { return log_; }
  void Back() { files_.reset(); }

 private:
  std::optional<IdfLoadedFiles> files_;
  std::string log_;
  bool advance_ = false;
};

}  // namespace modeller
