#include "platform/gui/action_builders.hpp"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "platform/gui/frames.hpp"
#include "platform/gui/wx_text.hpp"

namespace gui {

void BindActions(wxEvtHandler& handler, const actions::ActionTable& table, const actions::ActionRegistry& registry,
                 std::function<void()> after_each, std::function<void(const actions::Action&)> before_each) {
  for (const actions::Action& a : table.Actions()) {
    if (!a.run) continue;
    const int id = registry.ToolkitId(a.id);
    // The record is looked up at each event: a table may be rebuilt while bound.
    const actions::Action* action = &a;
    handler.Bind(wxEVT_UPDATE_UI, [action](wxUpdateUIEvent& e) {
      e.Enable(action->IsEnabled());
      if (action->kind == actions::ActionKind::check || action->checked) e.Check(action->IsChecked());
    }, id);
    handler.Bind(wxEVT_MENU, [action, after_each, before_each](wxCommandEvent&) {
      // A key or a stale button may send a command its rule refuses now.
      if (!action->IsEnabled()) return;
      if (before_each) before_each(*action);
      action->run();
      if (after_each) after_each();
    }, id);
  }
}

wxString MenuText(const actions::Action& a) {
  wxString text = ToWx(a.label);
  if (!a.key.empty()) text << "\t" << ToWx(a.key);
  return text;
}

void AppendItems(wxMenu& menu, const actions::ActionRegistry& registry, const std::vector<int>& ids) {
  for (int id : ids) {
    if (id == kSeparator) {
      menu.AppendSeparator();
      continue;
    }
    const actions::Action* a = registry.Find(id);
    if (a == nullptr || a->label.empty()) continue;
    menu.Append(registry.ToolkitId(id), MenuText(*a), ToWx(a->tooltip),
                a->kind == actions::ActionKind::check ? wxITEM_CHECK : wxITEM_NORMAL);
  }
}

wxMenu* BuildMenu(const actions::ActionRegistry& registry, const std::vector<int>& ids) {
  auto* menu = new wxMenu;
  AppendItems(*menu, registry, ids);
  return menu;
}

void AddTools(wxAuiToolBar& bar, const actions::ActionRegistry& registry, const std::vector<int>& ids,
              const PictureOf& picture) {
  for (int id : ids) {
    if (id == kSeparator) {
      bar.AddSeparator();
      continue;
    }
    const actions::Action* a = registry.Find(id);
    if (a == nullptr) continue;
    bar.AddTool(registry.ToolkitId(id), wxString(), picture ? picture(*a) : wxNullBitmap, ToWx(a->tooltip),
                a->kind == actions::ActionKind::check ? wxITEM_CHECK : wxITEM_NORMAL);
  }
}

wxAcceleratorTable BuildAccelerators(const actions::ActionRegistry& registry, const wxMenuBar* menus) {
  std::vector<wxAcceleratorEntry> entries;
  for (const actions::ActionTable* table : registry.Tables())
    for (const actions::Action& a : table->Actions()) {
      if (a.key.empty()) continue;
      const int id = registry.ToolkitId(a.id);
      if (menus != nullptr && menus->FindItem(id) != nullptr) continue;
      wxAcceleratorEntry entry;
      if (!entry.FromString(ToWx(a.key))) continue;
      entry.Set(entry.GetFlags(), entry.GetKeyCode(), id);
      entries.push_back(entry);
    }
  return entries.empty() ? wxAcceleratorTable() : wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

int ActionIdForKey(const actions::ActionRegistry& registry, const wxKeyEvent& key) {
  return ActionIdForKey(registry, registry.Tables(), key);
}

int ActionIdForKey(const actions::ActionRegistry& registry, const std::vector<const actions::ActionTable*>& tables,
                   const wxKeyEvent& key) {
  const int modifiers = key.GetModifiers();
  if ((modifiers & (wxMOD_CONTROL | wxMOD_ALT)) == 0) {
    auto* focus = dynamic_cast<wxWindow*>(key.GetEventObject());
    if (focus != nullptr && (focus->IsKindOf(wxCLASSINFO(wxTextCtrl)) || focus->IsKindOf(wxCLASSINFO(wxChoice)) ||
                             focus->IsKindOf(wxCLASSINFO(wxComboBox))))
      return 0;
  }
  for (const actions::ActionTable* table : tables)
    for (const actions::Action& a : table->Actions()) {
      if (a.key.empty()) continue;
      wxAcceleratorEntry entry;
      if (!entry.FromString(ToWx(a.key))) continue;
      int flags = 0;
      if ((modifiers & wxMOD_CONTROL) != 0) flags |= wxACCEL_CTRL;
      if ((modifiers & wxMOD_ALT) != 0) flags |= wxACCEL_ALT;
      if ((modifiers & wxMOD_SHIFT) != 0) flags |= wxACCEL_SHIFT;
      const int code = key.GetKeyCode();
      const int wanted = entry.GetKeyCode();
      const bool same_key = code == wanted || (wanted >= 'A' && wanted <= 'Z' && code == wanted - 'A' + 'a');
      if (same_key && (entry.GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT | wxACCEL_SHIFT)) == flags) return registry.ToolkitId(a.id);
    }
  return 0;
}

bool UpdateToolBar(wxAuiToolBar& bar, wxEvtHandler& router) {
  bool changed = false;
  for (std::size_t i = 0; i < bar.GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = bar.FindToolByIndex(static_cast<int>(i));
    if (tool == nullptr || (tool->GetKind() != wxITEM_CHECK && tool->GetKind() != wxITEM_NORMAL) ||
        tool->GetId() == wxID_ANY || tool->GetWindow() != nullptr)
      continue;
    const CommandState state = QueryCommand(router, tool->GetId());
    const bool enabled = state.handled && state.enabled, checked = state.handled && state.checked;
    if (bar.GetToolEnabled(tool->GetId()) != enabled) bar.EnableTool(tool->GetId(), enabled), changed = true;
    if (tool->GetKind() == wxITEM_CHECK && bar.GetToolToggled(tool->GetId()) != checked)
      bar.ToggleTool(tool->GetId(), checked), changed = true;
  }
  if (changed) bar.Refresh(false);
  return changed;
}

}  // namespace gui
