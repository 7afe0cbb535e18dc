// The main window's import window (File > Import > STL File... and STEP File...): one at a
// time, its session (the last file, the parts read) kept from one opening to the next, and its
// place kept in the layout when the user closes it.
#pragma once

#include <functional>
#include <memory>

class wxWindow;

namespace modeller {
class CAppObj;
class CKelviaDoc;
class CStlImportSession;
struct WindowPlacementRecord;
}  // namespace modeller

namespace modeller::ui {

class CStlImportWnd;

class ImportWindowKeeper {
 public:
  // `placement`: where the window comes back; `show_help`: the frame's help, read when the
  // window asks (it may be set after the frame was made).
  ImportWindowKeeper(wxWindow& parent, CAppObj& app, WindowPlacementRecord& placement,
                     const std::function<void(int context)>& show_help);
  ~ImportWindowKeeper();

  // The window on `doc` in the mode asked for, made when it is not open, and brought up.
  void Show(CKelviaDoc& doc, bool stl);
  // The document goes: a converting window lets its worker end first, then goes.
  void Close();
  CStlImportWnd* Window() const { return window_; }

 private:
  wxWindow& parent_;
  CAppObj& app_;
  WindowPlacementRecord& placement_;
  const std::function<void(int)>& show_help_;
  std::unique_ptr<CStlImportSession> session_;
  CStlImportWnd* window_ = nullptr;
};

}  // namespace modeller::ui
