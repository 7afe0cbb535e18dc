#include "modeller/ui/dialogs/frame/laid_out_panel.hpp"

#include "common/text/user_prompt.hpp"

namespace modeller {

CLaidOutPropertyPanel::CLaidOutPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                             const LaidOutWindow& layout, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), layout.items(), layout.panels, prompt), layout_(layout) {
  SetHelpContext(layout.helpContext);
  if (layout.furnish != nullptr) layout.furnish(*this);
  if (const Check refusal = Form().OpeningRefusal()) common::ShowWarningMessage(prompt, refusal->text);
}

void CLaidOutPropertyPanel::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (layout_.runAbove != nullptr && layout_.runAbove(this, form, Prompt())) return;
  CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
