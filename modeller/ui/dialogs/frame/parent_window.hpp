// The window a property dialog is opened from, as the model's hooks hand it on (they know it only
// by name): the toolkit's window (none: the main window) and whether it is an import window, from
// which a solid block's dialog keeps an isotropic block isotropic.
#pragma once

#include <wx/window.h>

namespace modeller {

class CParentWindow {
 public:
  explicit CParentWindow(wxWindow* window, bool import_window = false) : window_(window), import_(import_window) {}
  wxWindow* Window() const { return window_; }
  bool IsImportWindow() const { return import_; }

 private:
  wxWindow* window_;
  bool import_;
};

}  // namespace modeller
