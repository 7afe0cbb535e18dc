#include "shell/menu_keys.hpp"

#include <wx/menu.h>

#include <cctype>

namespace viewer::shell {

int MenuIndexForLetter(const wxMenuBar& bar, int letter) {
  const int wanted = std::toupper(letter);
  for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
    const wxString title = bar.GetMenuLabel(i);
    for (std::size_t c = 0; c + 1 < title.size(); ++c) {
      if (title[c] != '&') continue;
      const wxUniChar next = title[c + 1];
      if (next == '&') {
        ++c;
        continue;
      }
      if (next.IsAscii() && std::toupper(static_cast<int>(next.GetValue())) == wanted) return static_cast<int>(i);
      break;
    }
  }
  return -1;
}

std::unique_ptr<wxMenu> CopyMenu(const wxMenu& menu) {
  auto copy = std::make_unique<wxMenu>();
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      copy->AppendSeparator();
      continue;
    }
    wxMenuItem* made = nullptr;
    if (const wxMenu* sub = item->GetSubMenu())
      made = copy->AppendSubMenu(CopyMenu(*sub).release(), item->GetItemLabel(), item->GetHelp());
    else
      made = copy->Append(item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind());
    made->Enable(item->IsEnabled());
    if (made->IsCheckable()) made->Check(item->IsChecked());
  }
  return copy;
}

}  // namespace viewer::shell
