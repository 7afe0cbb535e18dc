#include "modeller/ui/shell/main_menu_bar.hpp"

#include "platform/gui/action_builders.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

void AppendEntries(wxMenu& menu, const MenuNode& node, const actions::ActionRegistry& registry,
                   gui::RecentFilesBlock& recent) {
  for (const MenuNode& entry : node.children) {
    const bool after_separator = menu.GetMenuItemCount() == 0 ||
                                 menu.FindItemByPosition(menu.GetMenuItemCount() - 1)->IsSeparator();
    switch (entry.kind) {
      case MenuNode::Kind::kSeparator:
        // The recent files' block may be empty: no two separators in a row.
        if (!after_separator) menu.AppendSeparator();
        break;
      case MenuNode::Kind::kRecentFiles:
        recent.UseMenu(&menu);
        break;
      case MenuNode::Kind::kMenu: {
        auto* sub = new wxMenu;
        AppendEntries(*sub, entry, registry, recent);
        menu.AppendSubMenu(sub, gui::ToWx(entry.label));
        break;
      }
      case MenuNode::Kind::kItem: {
        const actions::Action* a = registry.Find(entry.id);
        const bool own = a != nullptr && !a->label.empty();
        menu.Append(registry.ToolkitId(entry.id), own ? gui::MenuText(*a) : gui::ToWx(entry.label),
                    a != nullptr ? gui::ToWx(a->tooltip) : wxString(),
                    a != nullptr && a->kind == actions::ActionKind::check ? wxITEM_CHECK : wxITEM_NORMAL);
        break;
      }
    }
  }
}

}  // namespace

wxMenuBar* BuildMainMenuBar(const MenuNode& layout, const actions::ActionRegistry& registry, gui::RecentFilesBlock& recent,
                            int exit_toolkit_id) {
  auto* bar = new wxMenuBar;
  recent.SetAnchor(exit_toolkit_id);
  for (const MenuNode& top : layout.children) {
    auto* menu = new wxMenu;
    AppendEntries(*menu, top, registry, recent);
    bar->Append(menu, "&" + gui::ToWx(top.label));
  }
  recent.AddFilesToMenu();
  return bar;
}

void DisableWaitingRows(wxEvtHandler& handler, const actions::ActionTable& waiting, const actions::ActionRegistry& registry) {
  for (const actions::Action& a : waiting.Actions())
    if (!a.run) handler.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, registry.ToolkitId(a.id));
}

}  // namespace modeller::ui
