// The window of "Visual Properties" over its form: the painting bar at the top (the main
// window's Painting bar with Pan/Rotate at position 7), the paint box drawing the form's faces,
// OK, Cancel and Apply. The bar's tools, the box's clicks and the keys P, R and space go to the
// form; Select color and Select texture are the application's commands; the close box does
// nothing (the dialog ends by OK, Cancel or Esc).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "modeller/forms/look/visual_props_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxAuiToolBar;

namespace modeller::ui {
class CPaintBoxWnd;
}

namespace modeller {

// The bar's commands: the Painting bar's buttons (a separator as kBarSeparator) with Pan/Rotate
// inserted at position 7.
std::vector<int> LookBarCommands();

struct LookDialogServices {
  // The recent paintings' list made on the bar (`paint`: an entry was chosen); none: no list.
  std::function<wxWindow*(wxWindow* parent, std::function<void()> paint)> makePaintList;
  // Runs an application command (Select color, Select texture).
  std::function<void(int command)> runCommand;
};

class CVisualPropsDlg : public CPropertyPanel {
 public:
  CVisualPropsDlg(wxWindow* parent, std::shared_ptr<CVisualPropsDlgForm> form, common::IUserPrompt& prompt,
                  LookDialogServices services);
  ~CVisualPropsDlg() override;

  ui::CPaintBoxWnd& PaintBox() { return *box_; }
  wxAuiToolBar& Bar() { return *bar_; }
  // The bar's tool of a command (wxID_NONE when it has none).
  int ToolOf(int command) const;
  // The form's tool and per-face switch onto the bar and the box.
  void SyncTools();
  // A key as the dialog takes it before its controls; true when eaten.
  bool TakeKey(int key_code, bool down);

 private:
  class Painter;
  void OnTool(int command);

  CVisualPropsDlgForm& form_;
  LookDialogServices services_;
  wxAuiToolBar* bar_ = nullptr;
  ui::CPaintBoxWnd* box_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::vector<std::pair<int, int>> tools_;  // (command, tool id)
  bool space_down_ = false;
};

}  // namespace modeller
