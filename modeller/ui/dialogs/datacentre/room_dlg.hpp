// The room's dialog (Components > Data Center > Room...) over its form, its two pages as tabs,
// run modal in one undo step around it.
#pragma once

#include "modeller/forms/datacentre/room_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;

class CRoomDlg : public CTabbedPropertyPanel<CRoomDlgForm> {
 public:
  CRoomDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// OK marks the project modified and builds the room in one step; Cancel leaves none.
void RunRoomDialog(wxWindow* owner, CAppObj& app, CKelviaDoc& doc);

}  // namespace modeller
