// The viewer's menus (FrameMenus).
#include "shell/frame_menus.hpp"

#include <memory>
#include <vector>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/documents.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/menu_keys.hpp"

namespace viewer::shell {

wxMenuBar* FrameMenus::Build() {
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
  return bar;
}

void FrameMenus::RebuildWindowMenu() {
  for (int i = static_cast<int>(window_menu_->GetMenuItemCount()) - 1; i >= 0; --i) {
    wxMenuItem* item = window_menu_->FindItemByPosition(static_cast<std::size_t>(i));
    if (item->GetId() >= kCmdWindowFirst && item->GetId() <= kCmdWindowLast) window_menu_->Destroy(item);
  }
  window_menu_->Append(kCmdWindowFirst, wxString::Format("&0 %s \tAlt+0", frame_.GetTitle()));
  int number = 1;
  for (CFloatingFrame* f : frames_.ByCreation()) {
    if (kCmdWindowFirst + number > kCmdWindowLast) break;
    window_menu_->Append(kCmdWindowFirst + number, wxString::Format("&%d %s", number, f->GetTitle()));
    ++number;
  }
}

bool FrameMenus::DropDown(int button, wxAuiToolBar& bar) {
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
  const wxRect rect = bar.GetToolRect(button);
  const wxPoint at = frame_.ScreenToClient(bar.ClientToScreen(rect.GetBottomLeft())) + wxPoint(4, 4);
  const int chosen = app_.GetPrompt().ChooseMenuItem(&frame_, menu, at);
  if (chosen != -1) Send(chosen);
  return true;
}

void FrameMenus::OpenForLetter(int letter) {
  wxMenuBar* bar = frame_.GetMenuBar();
  const int index = bar != nullptr ? MenuIndexForLetter(*bar, letter) : -1;
  if (index < 0) return;
  // Its states as the menu bar would show them, then under its title.
  wxMenu* shown = bar->GetMenu(static_cast<std::size_t>(index));
  frame_.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  shown->UpdateUI(&frame_);
  const std::unique_ptr<wxMenu> menu = CopyMenu(*shown);
  const int height = bar->GetSize().y > 0 ? bar->GetSize().y : frame_.GetCharHeight() + 8;
  int x = 0;
  for (int i = 0; i < index; ++i) x += frame_.GetTextExtent(wxMenuItem::GetLabelText(bar->GetMenuLabel(static_cast<std::size_t>(i)))).x + height;
  const int chosen = app_.GetPrompt().ChooseMenuItem(&frame_, *menu, wxPoint(x, 0));
  if (chosen > 0) Send(chosen);
}

void FrameMenus::Send(int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(&frame_);
  frame_.ProcessWindowEvent(event);
}

}  // namespace viewer::shell
