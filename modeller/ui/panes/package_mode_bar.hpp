// The package mode bar of the parameters bar (build and components modes): the current
// object's name, nameplate, size page, position, enclosure side and turns, built in code with
// their ids and texts and bound to the package mode bar's fields. Enter or "Apply" writes them
// back; Esc gives the focus back to the main window.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/commands/package_mode_bar.hpp"
#include "modeller/ui/panes/mode_bar_base.hpp"

namespace modeller::ui {

class CPckgModeBar : public CModeBarBase {
 public:
  CPckgModeBar(wxWindow* parent, std::function<void(int)> send, std::function<void(const std::string&)> message,
               std::function<void()> focus_main);
  void SetFields(std::unique_ptr<PackageModeBarFields> fields);
  // The controls as the current object is now.
  void ShowFields();
  void Apply();

  wxTextCtrl* Name() const { return name_; }
  wxTextCtrl* Nameplate() const { return nameplate_; }
  wxTextCtrl* PositionField(int axis) const { return position_[static_cast<std::size_t>(axis)]; }
  wxStaticText* PositionLabel() const { return position_label_; }
  wxChoice* Side() const { return side_; }
  wxPanel* SizePage() const { return page_; }
  wxStaticText* SizeLabel(int i) const { return size_labels_[static_cast<std::size_t>(i)]; }
  wxTextCtrl* SizeField(int i) const { return sizes_[static_cast<std::size_t>(i)]; }
  // The thickness and the inclined block's slope rows are made when first shown or asked for
  // (most objects show neither): they hold what the bar showed so far.
  wxTextCtrl* Thickness() {
    MakeOptionalRows();
    return thickness_;
  }
  wxTextCtrl* SlopeLength() {
    MakeOptionalRows();
    return length_;
  }
  wxTextCtrl* SlopeAngle() {
    MakeOptionalRows();
    return angle_;
  }
  // axis 0-2, turns 1-3.
  wxButton* TurnButton(int axis, int quarter_turns) const {
    return turns_[static_cast<std::size_t>(axis)][static_cast<std::size_t>(quarter_turns - 1)];
  }
  wxButton* ApplyButton() const { return apply_; }
  // The Properties... and Painting... buttons follow their commands' rules (none given: disabled).
  void SetCommandRule(std::function<bool(int command)> enabled) { command_enabled_ = std::move(enabled); }
  wxButton* CommandButton(int command) const;
  // The origin anchor's mates, shown while the views' Mate tool is on. Their controls are made
  // when first shown or asked for (few sessions mate): they hold what the bar showed so far.
  void ShowMates(bool show);
  wxListBox* MatesList() {
    MakeMatesGroup();
    return mates_;
  }
  wxPanel* MatesGroup() {
    MakeMatesGroup();
    return mates_group_;
  }
  wxTextCtrl* MateAnchor() {
    MakeMatesGroup();
    return anchor_;
  }

 private:
  void ShowPage(const SizePageView& page);
  void MakeOptionalRows();
  // The optional rows, once made, as the last refresh left them.
  void ShowOptionalRows();
  void MakeMatesGroup();
  // The mates' controls, once made, as the last refresh left them.
  void ShowMateFields();
  // The inclined block's slope and sizes follow each other while typed.
  void SlopeTyped();
  void SizesTyped();

  std::unique_ptr<PackageModeBarFields> fields_;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* nameplate_ = nullptr;
  wxPanel* page_ = nullptr;
  wxStaticText* size_title_ = nullptr;
  std::array<wxStaticText*, 3> size_labels_{};
  std::array<wxTextCtrl*, 3> sizes_{};
  wxStaticText* thickness_label_ = nullptr;
  wxTextCtrl* thickness_ = nullptr;
  wxStaticText* length_label_ = nullptr;
  wxTextCtrl* length_ = nullptr;
  wxStaticText* angle_label_ = nullptr;
  wxTextCtrl* angle_ = nullptr;
  wxStaticText* position_label_ = nullptr;
  std::array<wxStaticText*, 3> position_labels_{};
  std::array<wxTextCtrl*, 3> position_{};
  wxStaticText* side_label_ = nullptr;
  wxChoice* side_ = nullptr;
  wxButton* apply_ = nullptr;
  std::vector<std::pair<int, wxButton*>> command_buttons_;
  std::function<bool(int)> command_enabled_;
  std::array<wxStaticText*, 3> axis_labels_{};
  std::array<std::array<wxButton*, 3>, 3> turns_{};
  wxPanel* mates_group_ = nullptr;
  wxTextCtrl* anchor_ = nullptr;
  wxListBox* mates_ = nullptr;
  std::string anchor_text_;
  std::vector<std::string> mate_names_;
  SizePageView page_view_;  // the last refresh's
  std::string angle_unit_;
  int page_kind_ = kNoSizePage;
  double second_height_ = 0.0;  // the inclined block's, from the last refresh (SI)
  int typing_ = 0;              // a slope or size written back is not typing
};

}  // namespace modeller::ui
