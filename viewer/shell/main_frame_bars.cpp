// The main frame's menus and bars: the menu bar from the action table, the frame's size from
// its bars, the Standard bar's drop-down menus, the Window menu's list, a menu opened by its
// letter from another window, and the bars' rules asked at idle time.
#include "shell/main_frame.hpp"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/documents.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/menu_keys.hpp"

namespace viewer::shell {

void CMainFrame::BuildMenus() {
  using gui::kSeparator;
  auto* file = gui::BuildMenu(registry_, {command::kOpen, kSeparator, command::kSaveImageAs, command::kLoadImageIntoPaint,
                                          command::kStreamlineMovie, command::kTimeStepMovie, kSeparator, command::kExit});
  app_.DocumentManager().History().UseMenu(file);
  app_.DocumentManager().History().AddFilesToMenu(file);
  auto* edit = gui::BuildMenu(registry_, {command::kUndo, command::kRedo});
  auto* view = gui::BuildMenu(registry_, {command::kStandardBar, command::kToolsBar, command::kVariablesBar,
                                          command::kTransientBar, command::kSectionBar, command::kVisualBar, command::kMeasure, command::kProbe,
                                          command::kObjectsManager, kSeparator,
                                          command::kUnits, command::kOptions, command::kPaletteSelection,
                                          command::kStreamlineOptions, command::kAnimationOptions, command::kTextureLibraries});
  auto* sections = gui::BuildMenu(registry_, {command::kCreateSection, command::kXNormal, command::kYNormal,
                                              command::kZNormal, kSeparator, command::kSectionVariables,
                                              command::kInformationArea, command::kSectionRange});
  auto* display = gui::BuildMenu(registry_, {command::kWireframe, command::kComponentTypeColour, command::kCustomColour,
                                             command::kVariableColour, command::kVariableMaxColour, kSeparator,
                                             command::kFog, kSeparator, command::kUnhideFirst});
  auto* window = gui::BuildMenu(registry_, {command::kMinimizeAll, command::kRestoreAll, command::kResetAll, kSeparator});
  window_menu_ = window;
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(view, "&View");
  bar->Append(sections, "&Section");
  bar->Append(display, "&Components");
  bar->Append(gui::BuildMenu(registry_, {command::kPcbReport, command::kCracTable, command::kRackTable, command::kTileTable,
                                         kSeparator, command::kProjectReport, command::kFindObjects}),
              "&Results");
  bar->Append(window, "&Window");
  bar->Append(gui::BuildMenu(registry_, {command::kHelpTopics, kSeparator, command::kAbout}), "&Help");
  SetMenuBar(bar);
  Resize();
}

wxSize CMainFrame::SizeFromBars() const {
  const wxSize bars = bars_ ? bars_->ShownBarsSize() : wxSize(0, 0);
  int width = bars.x;
  if (width <= 0 && GetMenuBar() != nullptr) {
    // No bar shows: the menu's items, each with a margin of the menu bar's height.
    wxMenuBar* menu = GetMenuBar();
    const int height = menu->GetSize().y > 0 ? menu->GetSize().y : GetCharHeight() + 8;
    for (std::size_t i = 0; i < menu->GetMenuCount(); ++i)
      width += GetTextExtent(wxMenuItem::GetLabelText(menu->GetMenuLabel(i))).x + height;
  }
  const int status = GetStatusBar() != nullptr && GetStatusBar()->IsShown() ? GetStatusBar()->GetSize().y : 0;
  return {width + 7, bars.y + status};
}

void CMainFrame::Resize() {
  const wxSize inner = SizeFromBars();
  // The frame is as wide as its bars and only as high as they are; the client area stays empty.
  const int chrome = GetSize().y - GetClientSize().y;
  SetSize(wxSize(inner.x, chrome + inner.y));
}

bool CMainFrame::DropDownMenu(int button) {
  struct Item {
    int id;
    const char* text;
  };
  std::vector<Item> items;
  switch (button) {
    case kCmdVisualizeFlow:
      items = {{kCmdAnimateParticles, "&Particles"}, {kCmdAnimateRibbons, "R&ibbons"}, {kCmdAnimateRods, "&Rods"}};
      break;
    case wxID_OPEN:
      items = {{wxID_OPEN, "&Open..."}, {kCmdOpenSettingsFile, "Open &Configuration File..."}};
      break;
    case kCmdSaveImageAs:
      items = {{kCmdSaveImageAs, "&Save Image As..."}, {kCmdLoadImageIntoPaint, "&Load Image into Paint Program"}};
      break;
    default:
      return false;
  }
  wxMenu menu;
  // Only the streamline command used last carries a check mark (its id in the resources' range).
  const int last = Wx(app_.Doc().streamline_settings.nLastCommand);
  for (const Item& item : items) {
    menu.AppendCheckItem(item.id, item.text);
    menu.Check(item.id, item.id == last);
  }
  const wxRect rect = standard_->GetToolRect(button);
  const wxPoint at = ScreenToClient(standard_->ClientToScreen(rect.GetBottomLeft())) + wxPoint(4, 4);
  const int chosen = app_.GetPrompt().ChooseMenuItem(this, menu, at);
  if (chosen != -1) {
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
  }
  return true;
}

void CMainFrame::RebuildWindowMenu() {
  for (int i = static_cast<int>(window_menu_->GetMenuItemCount()) - 1; i >= 0; --i) {
    wxMenuItem* item = window_menu_->FindItemByPosition(static_cast<std::size_t>(i));
    if (item->GetId() >= kCmdWindowFirst && item->GetId() <= kCmdWindowLast) window_menu_->Destroy(item);
  }
  window_menu_->Append(kCmdWindowFirst, wxString::Format("&0 %s \tAlt+0", GetTitle()));
  int number = 1;
  for (CFloatingFrame* f : frames_.ByCreation()) {
    if (kCmdWindowFirst + number > kCmdWindowLast) break;
    window_menu_->Append(kCmdWindowFirst + number, wxString::Format("&%d %s", number, f->GetTitle()));
    ++number;
  }
}

void CMainFrame::OpenMenuForLetter(int letter) {
  wxMenuBar* bar = GetMenuBar();
  const int index = bar != nullptr ? MenuIndexForLetter(*bar, letter) : -1;
  if (index < 0) return;
  // Its states as the menu bar would show them, then under its title.
  wxMenu* shown = bar->GetMenu(static_cast<std::size_t>(index));
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  shown->UpdateUI(this);
  const std::unique_ptr<wxMenu> menu = CopyMenu(*shown);
  const int height = bar->GetSize().y > 0 ? bar->GetSize().y : GetCharHeight() + 8;
  int x = 0;
  for (int i = 0; i < index; ++i) x += GetTextExtent(wxMenuItem::GetLabelText(bar->GetMenuLabel(static_cast<std::size_t>(i)))).x + height;
  const int chosen = app_.GetPrompt().ChooseMenuItem(this, *menu, wxPoint(x, 0));
  if (chosen <= 0) return;
  wxCommandEvent command(wxEVT_MENU, chosen);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

void CMainFrame::UpdateBars() {
  // As a command no one answers for: a button without a handler is disabled.
  gui::UpdateToolBar(*standard_, *this);
  gui::UpdateToolBar(*tools_, *this);
  // The palette frame's range buttons.
  if (CFloatingFrame* palette = FindFrame(FrameKind::palette); palette != nullptr && palette->GetToolBar() != nullptr) {
    wxToolBar* bar = palette->GetToolBar();
    for (std::size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const int id = bar->GetToolByPos(static_cast<int>(i))->GetId();
      const gui::CommandState state = gui::QueryCommand(*this, id);
      if (bar->GetToolEnabled(id) != (state.handled && state.enabled)) bar->EnableTool(id, state.handled && state.enabled);
    }
  }
  variables_->UpdateEnabling();
}

}  // namespace viewer::shell
