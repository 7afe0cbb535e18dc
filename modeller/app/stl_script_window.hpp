// The import window of a run without windows: File > Import > STL File... (32925) or STEP
// File... (33002) opens it on the open project, and "importwindow" lines do what its toolbar, tree
// and page do: "open" (the chooser takes "answer files P..." in STL mode, "answer file P" in STEP
// mode, whose parts are converted at once), "drop P...", "select all|none|N..." (0 is the assembly
// item), "unit NAME", "kind K", "step AXIS auto|METRES", "rename N NAME", "visible N 0|1",
// "unhide", "delete", "new" and "import". Each answers with the part count and the status line.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modeller/forms/imports/stl_import_session.hpp"

namespace modeller {

class CAppObj;

class CStlScriptWindow {
 public:
  explicit CStlScriptWindow(CAppObj& app);
  ~CStlScriptWindow();

  // The rows' hook: the session made on first use (it stays with its parts), its mode and the
  // file unit set again.
  void Show(CKelviaDoc& doc, bool stl);
  std::pair<bool, std::string> RunLine(const std::vector<std::string>& args);
  CStlImportSession* Session() { return session_.get(); }

 private:
  std::pair<bool, std::string> Shown() const;

  CAppObj& app_;
  CKelviaDoc* doc_ = nullptr;
  std::unique_ptr<CStlImportSession> session_;
};

}  // namespace modeller
