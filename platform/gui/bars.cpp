#include "platform/gui/bars.hpp"

namespace gui {

BarManager::BarManager(wxFrame* frame) : manager_(frame, wxAUI_MGR_DEFAULT) {}

BarManager::~BarManager() { manager_.UnInit(); }

void BarManager::AddBar(wxAuiToolBar* bar, const std::string& name, const std::string& caption) {
  bar->Realize();
  int row = static_cast<int>(bars_.size());
  manager_.AddPane(bar, wxAuiPaneInfo()
                            .Name(wxString::FromUTF8(name.c_str()))
                            .Caption(wxString::FromUTF8(caption.c_str()))
                            .ToolbarPane()
                            .Top()
                            .Row(row)
                            .Position(0)
                            .Floatable(false)
                            .Gripper(false));
  bars_.push_back({name, bar});
}

void BarManager::ShowBar(const std::string& name, bool show) {
  wxAuiPaneInfo& pane = manager_.GetPane(wxString::FromUTF8(name.c_str()));
  if (pane.IsOk()) pane.Show(show);
}

bool BarManager::IsBarShown(const std::string& name) const {
  wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(manager_).GetPane(wxString::FromUTF8(name.c_str()));
  return pane.IsOk() && pane.IsShown();
}

wxAuiToolBar* BarManager::Bar(const std::string& name) const {
  for (const Entry& e : bars_) {
    if (e.name == name) return e.bar;
  }
  return nullptr;
}

wxSize BarManager::ShownBarsSize() const {
  wxSize size(0, 0);
  for (const Entry& e : bars_) {
    if (!IsBarShown(e.name)) continue;
    wxSize best = e.bar->GetBestSize();
    size.x = std::max(size.x, best.x);
    size.y += best.y;
  }
  return size;
}

void BarManager::Update() { manager_.Update(); }

}  // namespace gui
