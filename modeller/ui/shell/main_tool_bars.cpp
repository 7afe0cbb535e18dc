// The main window's tool bars: their pictures, drop-down menus and "Customize...", rebuilt
// after a button is shown or hidden, kept in the layout.
#include "modeller/ui/shell/main_tool_bars.hpp"

#include <wx/menu.h>

#include <algorithm>
#include <cctype>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/tool_bar_states.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "modeller/ui/shell/main_menu_bar.hpp"
#include "modeller/ui/shell/painting_combo.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/letter_pictures.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

// A button's picture: its own (the icon theme's for the standard actions); a button without
// one shows the first letters of its tip.
wxBitmap BarPicture(const actions::Action& action) {
  const wxBitmap own = ButtonPicture(action.id);
  if (own.IsOk()) return own;
  std::string mark;
  bool word_start = true;
  for (char c : action.tooltip.empty() ? action.label : action.tooltip) {
    if (std::isalnum(static_cast<unsigned char>(c)) && word_start && mark.size() < 2) mark += c;
    word_start = c == ' ' || c == '/' || c == '-';
  }
  return gui::LetterPicture(mark, wxColour(212, 208, 200));
}

}  // namespace

MainToolBars::MainToolBars(CAppObj& app, wxFrame& frame, gui::BarManager& bars, const actions::ActionRegistry& registry,
                             std::function<void(int)> send)
    : app_(app), frame_(frame), bars_(bars), registry_(registry), send_(std::move(send)) {}

void MainToolBars::Build() {
  // Main left of Painting at the top; View and Edit left of Align on the next row; PCB at the
  // bottom. A bar docks only on the sides of its alignment.
  struct Dock {
    int window_id, row, position;
    bool bottom;
  };
  const Dock docks[] = {{59392, 0, 0, false}, {59429, 0, 1, false}, {59428, 1, 0, false},
                        {59427, 1, 1, false}, {59431, 1, 2, false}, {59430, 0, 0, true}};
  for (const Dock& dock : docks) {
    const ToolBarContents& contents = *FindToolBar(dock.window_id);
    auto* bar = new wxAuiToolBar(&frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_OVERFLOW);
    bar->SetToolBitmapSize(wxSize(16, 15));
    bar->SetName(gui::ToWx(contents.name));
    auto buttons = std::make_unique<ToolBarButtons>(contents);
    Fill(*bar, buttons->Shown());
    // "Customize..." at the end of the overflow menu; a right click or a double click on the
    // bar asks for it too.
    wxAuiToolBarItemArray overflow;
    wxAuiToolBarItem customize;
    customize.SetId(registry_.ToolkitId(cmd::kCustomize));
    customize.SetKind(wxITEM_NORMAL);
    customize.SetLabel("Customize...");
    overflow.Add(customize);
    bar->SetCustomOverflowItems(wxAuiToolBarItemArray(), overflow);
    const std::string name = contents.name;
    const auto ask_customize = [this, name] {
      customized_ = name;
      const actions::Action* row = registry_.Find(cmd::kCustomize);
      if (row != nullptr && row->IsEnabled() && row->run) row->run();
    };
    bar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [ask_customize](wxAuiToolBarEvent&) { ask_customize(); });
    bar->Bind(wxEVT_LEFT_DCLICK, [ask_customize](wxMouseEvent&) { ask_customize(); });
    bar->Bind(wxEVT_MENU, [this, name](wxCommandEvent& e) {
      if (e.GetId() == registry_.ToolkitId(cmd::kCustomize)) customized_ = name;
      e.Skip();
    });
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [this, bar](wxAuiToolBarEvent& e) {
      if (!e.IsDropDownClicked()) {
        e.Skip();
        return;
      }
      OpenDropDown(registry_.FromToolkitId(e.GetId()), *bar, bar->ScreenToClient(wxGetMousePosition()));
    });
    buttons_.emplace_back(contents.name, std::move(buttons));
    bars_.AddBar(bar, contents.name, contents.caption);
    wxAuiPaneInfo& pane = bars_.Manager().GetPane(bar);
    pane.Row(dock.row).Position(dock.position).RightDockable(false).LeftDockable(contents.alignment == 0xB000);
    if (dock.bottom) pane.Bottom();
  }
}

void MainToolBars::Fill(wxAuiToolBar& bar, const std::vector<int>& shown) {
  // The recent paintings' button is the list itself.
  const auto combo_at = std::find(shown.begin(), shown.end(), cmd::kPaintingCache);
  gui::AddTools(bar, registry_, std::vector<int>(shown.begin(), combo_at), BarPicture);
  if (combo_at != shown.end()) {
    painting_combo_ = new CComboBoxPainting(&bar, registry_.ToolkitId(cmd::kPaintingCache), app_.Paintings(),
                                            app_.Context().Listeners(), [this] {
                                              frame_.CallAfter([this] { send_(cmd::kPaintApply); });
                                            });
    bar.AddControl(painting_combo_, "Last used colors/textures");
    gui::AddTools(bar, registry_, std::vector<int>(combo_at + 1, shown.end()), BarPicture);
  }
  MarkDropDowns(bar);
}

void MainToolBars::MarkDropDowns(wxAuiToolBar& bar) {
  for (const ToolBarDropDown& menu : ToolBarDropDowns())
    if (bar.FindTool(registry_.ToolkitId(menu.button)) != nullptr) bar.SetToolDropDown(registry_.ToolkitId(menu.button), true);
}

void MainToolBars::OpenDropDown(int button, wxWindow& owner, const wxPoint& at) {
  const ToolBarDropDown* menu = FindToolBarDropDown(button);
  if (menu == nullptr) return;
  // The last command chosen there carries the check mark.
  const std::int32_t last = app_.Profile().GetLastMenuCommand(menu->kind);
  wxMenu popup;
  for (const auto& [command, text] : menu->items) {
    popup.AppendCheckItem(registry_.ToolkitId(command), gui::ToWx(text));
    popup.Check(registry_.ToolkitId(command), command == last);
  }
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(&owner, popup, at);
  if (chosen <= 0) return;
  const int command = registry_.FromToolkitId(chosen);
  app_.Profile().SetLastMenuCommand(menu->kind, command);
  send_(command);
}

ToolBarButtons* MainToolBars::Buttons(const std::string& name) {
  for (auto& [bar, buttons] : buttons_)
    if (bar == name) return buttons.get();
  return nullptr;
}

void MainToolBars::Rebuild(const std::string& name) {
  ToolBarButtons* buttons = Buttons(name);
  wxAuiToolBar* bar = bars_.Bar(name);
  if (buttons == nullptr || bar == nullptr) return;
  if (painting_combo_ != nullptr && painting_combo_->GetParent() == bar) {
    painting_combo_->Destroy();  // the bar's Clear leaves its controls' windows
    painting_combo_ = nullptr;
  }
  bar->Clear();
  Fill(*bar, buttons->Shown());
  bar->Realize();
  bars_.Manager().GetPane(bar).BestSize(bar->GetBestSize());
  bars_.Update();
}

wxBitmap MainToolBars::ButtonPicture(int command) const {
  const actions::Action* row = registry_.Find(command);
  return row != nullptr ? BarPicture(*row) : wxBitmap();
}

void MainToolBars::Restore(std::string& record) {
  const std::optional<std::vector<ToolBarState>> stored = ParseToolBarStates(record);
  if (!stored) {
    record.clear();
    gui::TheApp().MessageBox(kToolBarStatesDamaged, gui::Buttons::ok, gui::Icon::warning);
    return;
  }
  for (const auto& [name, buttons] : buttons_) {
    const ToolBarState* state = FindToolBarState(*stored, name);
    if (state == nullptr) continue;
    ApplyToolBarState(*state, *buttons);
    Rebuild(name);
    bars_.ShowBar(name, state->shown);
  }
  bars_.Update();
}

void MainToolBars::Store(std::string& record) const {
  std::vector<ToolBarState> states;
  for (const auto& [name, buttons] : buttons_) states.push_back(ToolBarStateOf(name, bars_.IsBarShown(name), *buttons));
  record = ToolBarStatesText(states);
}

void MainToolBars::Update() {
  for (const auto& [name, buttons] : buttons_)
    if (wxAuiToolBar* bar = bars_.Bar(name)) gui::UpdateToolBar(*bar, frame_);
}

}  // namespace modeller::ui
