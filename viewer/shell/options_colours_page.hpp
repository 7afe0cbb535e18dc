// The Options dialog's "Colors" page: the colours of the 3D, section and XY plot views and of the
// objects manager in a tree of four groups, edited with the colour selection tool.
#pragma once

#include <wx/panel.h>
#include <wx/treectrl.h>

#include "controls/colour_select.hpp"
#include "shell/options_dialog.hpp"

namespace viewer::shell {

inline constexpr int kOptColourTree = 1268;

class COptionsColorsPage : public wxPanel, public IOptionsDlgPage, public controls::IColorSelectToolListener {
 public:
  COptionsColorsPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app);
  void Load() override;
  void Store() override;
  void Apply() override;
  void OnColorChanged(controls::ColorRef colour) override;

  wxTreeCtrl* Tree() const { return tree_; }
  controls::CColorSelectTool& Tool() { return tool_; }
  // The item of a group's colour by their captions; invalid when there is none.
  wxTreeItemId FindItem(const std::string& group, const std::string& item) const;
  // The colour an item shows (its own until stored).
  controls::ColorRef ItemColour(const wxTreeItemId& item) const;

 private:
  void ShowSelectedColor();
  void SetSwatch(const wxTreeItemId& item, controls::ColorRef colour);
  COptionsDlg& dialog_;
  CAppObj& app_;
  wxTreeCtrl* tree_ = nullptr;
  controls::CColorSelectTool tool_;
};

}  // namespace viewer::shell
