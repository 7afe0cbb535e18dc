// "Project Properties": the project's five texts (title, subject, author, company, comments),
// shown when the dialog opens and stored on OK; Cancel changes nothing. The caller's commit
// marks the project modified when the edit was accepted.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CDocProperties;

namespace doc_properties_controls {
inline constexpr int kDialog = 191, kTitle = 10073, kSubject = 10072, kAuthor = 10069, kCompany = 10071,
                     kComments = 10070;
}  // namespace doc_properties_controls

class CDocPropertiesDlgForm : public CPropDlgBaseForm {
 public:
  CDocPropertiesDlgForm(FormHost host, CDocProperties& properties);

 protected:
  void StoreProperties() override;

 private:
  CDocProperties& properties_;
};

// The about box's versions text: the programs' versions, then "Detected %d-bit OS".
std::string AboutVersionsText(const std::string& programs);

}  // namespace modeller
