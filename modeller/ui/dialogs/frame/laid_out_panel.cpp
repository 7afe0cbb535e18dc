#include "modeller/ui/dialogs/frame/laid_out_panel.hpp"

#include "common/text/user_prompt.hpp"

namespace modeller {

CLaidOutPropertyPanel::CLaidOutPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                             const PanelLayout& layout, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), layout.items(), layout.panels, prompt) {
  SetHelpContext(layout.helpContext);
  if (const Check refusal = Form().OpeningRefusal()) common::ShowWarningMessage(prompt, refusal->text);
}

}  // namespace modeller
