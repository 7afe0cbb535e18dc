// A property dialog that is its form's layout and nothing more: the layout, how many panels share
// its one place and its help topic make the window. A stored value its form refuses to open with
// is said as the window opens.
#pragma once

#include <vector>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

struct PanelLayout {
  std::vector<FrameItem> (*items)();
  int panels;
  int helpContext;  // 0: the dialog has no page of its own
};

class CLaidOutPropertyPanel : public CPropertyPanel {
 public:
  CLaidOutPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, const PanelLayout& layout,
                        common::IUserPrompt& prompt);
};

template <const PanelLayout& Layout>
CPropertyPanel* MakeLaidOut(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  return new CLaidOutPropertyPanel(parent, std::move(form), Layout, prompt);
}

}  // namespace modeller
