// A property dialog that is its form's layout and nothing more: the layout, how many panels share
// its one place, its help topic, what runs the dialogs its form opens above it and what it binds
// beyond the frame make the window. A stored value its form refuses to open with is said as the window opens.
#pragma once

#include <vector>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

struct LaidOutWindow {
  std::vector<FrameItem> (*items)();
  int panels;
  int helpContext;  // 0: the dialog has no page of its own
  // A dialog opened above this one, run modal over `parent` when it is of this window's own
  // (true); any other runs as over every property dialog (a table's window).
  bool (*runAbove)(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form,
                   common::IUserPrompt& prompt) = nullptr;
  // What the window binds to its controls beyond the frame's, once they stand (a colour button).
  void (*furnish)(CPropertyPanel& dialog) = nullptr;
};

class CLaidOutPropertyPanel : public CPropertyPanel {
 public:
  CLaidOutPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, const LaidOutWindow& layout,
                        common::IUserPrompt& prompt);

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  const LaidOutWindow& layout_;
};

template <const LaidOutWindow& Layout>
CPropertyPanel* MakeLaidOut(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  return new CLaidOutPropertyPanel(parent, std::move(form), Layout, prompt);
}

}  // namespace modeller
