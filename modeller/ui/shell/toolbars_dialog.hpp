// The toolbar dialogs' windows: "Toolbars" (View > Toolbars...), a row per bar with its box and
// "Configure...", and "<bar> Toolbar Configuration" (the bar's "Customize...", a right or double
// click on it), a checked list of the bar's buttons with their pictures, "&Reset", OK and
// Cancel. Their rules live in the plain forms; these windows show them and hand the clicks on.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "modeller/commands/toolbar_dialogs.hpp"

class wxButton;
class wxCheckBox;
class wxListCtrl;

namespace modeller::ui {

class CMainFrameWnd;

// The main window's six bars as the dialogs change them.
class FrameToolBars : public IToolBarFrame {
 public:
  explicit FrameToolBars(CMainFrameWnd& frame) : frame_(frame) {}
  int BarCount() const override;
  const ToolBarContents& BarContents(int bar) const override;
  bool IsBarShown(int bar) const override;
  void ShowBar(int bar, bool show) override;
  ToolBarButtons& Buttons(int bar) override;
  void RefreshBar(int bar) override;
  // The bar of that pane name, -1 when none.
  int IndexOf(const std::string& name) const;

 private:
  CMainFrameWnd& frame_;
};

class CToolbarsDlg : public wxDialog {
 public:
  // `configure`: runs a bar's configuration dialog (its parent this dialog).
  CToolbarsDlg(wxWindow* parent, IToolBarFrame& bars, std::function<void(wxWindow*, int bar)> configure);

 private:
  void ShowRows();
  CToolbarsDlgForm form_;
  std::vector<wxCheckBox*> boxes_;
  std::vector<wxButton*> configure_;
};

class CToolbarConfigDlg : public wxDialog {
 public:
  // `picture`: a command's button picture as its bar shows it.
  CToolbarConfigDlg(wxWindow* parent, IToolBarFrame& bars, int bar, const std::function<wxBitmap(int)>& picture);
  const CToolbarConfigDlgForm& Form() const { return form_; }

 private:
  void ShowChecks();
  CToolbarConfigDlgForm form_;
  wxListCtrl* list_ = nullptr;
  bool filling_ = false;  // the boxes set here, not clicked
};

// View > Toolbars...: the dialog over the frame's bars, each "Configure..." opening its bar's.
void RunToolbarsDialog(CMainFrameWnd& frame);
// The configuration of the bar of that pane name (nothing for a name the frame lacks).
void RunToolbarConfigDialog(CMainFrameWnd& frame, wxWindow* parent, const std::string& bar);

}  // namespace modeller::ui
