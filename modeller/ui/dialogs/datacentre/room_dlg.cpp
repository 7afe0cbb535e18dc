#include "modeller/ui/dialogs/datacentre/room_dlg.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace room_dlg {

std::vector<FrameItem> RoomLayout() {
  namespace c = room_controls;
  namespace u = unit_categories;
  constexpr int d = CRoomDlgForm::kDimensions, g = CRoomDlgForm::kGlobal;
  constexpr int kAcceleration = 0;
  std::vector<FrameItem> items{
      {kPanelSlot},
      {c::kWidth, d, "Width (%s)", 14069, u::kLength},
      {c::kHeight, d, "Height (%s)", 14070, u::kLength},
      {c::kDepth, d, "Depth (%s)", 14071, u::kLength},
      {c::kRaisedFloor, d, "Raised Floor"},
      {c::kFloorHeight, d, "Height (%s)", 11508, u::kLength},
      {c::kTileSize, d, "Tile Size (%s)", 11509, u::kLength},
      {c::kFloorLeakage, d, "Leakage Area (%)", 11517},
      {c::kDropCeiling, d, "Drop Ceiling"},
      {c::kCeilingHeight, d, "Height Above Floor (%s)", 11514, u::kLength},
      {c::kCeilingLeakage, d, "Leakage Area (%)", 11518},
      {c::kReturnDucts, d, "Create Return Ducts for CRACs"},
      {c::kAltitude, g, "Altitude (%s)", 14075, u::kLength},
      {c::kTemperature, g, "Reference Temperature (%s)", 14173, u::kTemperature},
      {c::kHumidity, g, "Relative Humidity (%)"},
      {c::kGravityX, g, "g_x (%s)", wxID_ANY, kAcceleration},
      {c::kGravityY, g, "g_y (%s)", wxID_ANY, kAcceleration},
      {c::kGravityZ, g, "g_z (%s)", wxID_ANY, kAcceleration},
      {c::kTemporal, g, "Temporal Behavior"},
      {c::kTurbulence, g, "Turbulence Model"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
  return items;
}

}  // namespace room_dlg

CRoomDlg::CRoomDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), room_dlg::RoomLayout(), 2, prompt, room_controls::kTabs,
                           {"Dimensions", "Global Settings"}) {
  ShowFirst();
}

void RunRoomDialog(wxWindow* owner, CAppObj& app, CKelviaDoc& doc) {
  FormHost host = WindowFormHost(app, &doc);
  auto form = std::make_shared<CRoomDlgForm>(std::move(host));
  CModalEditCommit commit(&doc, nullptr);
  {
    CRoomDlg dialog(owner, form, app.Context().Prompt());
    dialog.ShowModal();
  }
  commit.End(*form);
}

}  // namespace modeller
