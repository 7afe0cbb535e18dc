// The objects array's dialog (355) over its form: the pattern's size, the counts, the outer
// dimensions and the pitches. It opens at once on a new array, whose Cancel puts the pattern back.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kObjArrayHelpContext = 0x20000 + 355;

class CObjArrayDlg : public CPropertyPanel {
 public:
  CObjArrayDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
