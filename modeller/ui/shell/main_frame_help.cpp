// Which page of the help book F1 opens: the one of the window it was pressed in.
#include <wx/aui/auibar.h>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_sbl.hpp"
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/ui/shell/dialog_help_pages.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/wx_text.hpp"

#include "modeller/forms/look/obj_notes_dlg_form.hpp"

namespace modeller::ui {

int CMainFrameWnd::HelpContextOf(const wxWindow* from) const {
  const wxWindow* top = from != nullptr ? wxGetTopLevelParent(const_cast<wxWindow*>(from)) : nullptr;
  if (top == nullptr) return 0;
  // A dialog whose page the book keeps by its title (one a bar opened too).
  if (const auto* dialog = dynamic_cast<const wxTopLevelWindow*>(top); dialog != nullptr && top != this && top != second_window_)
    if (const int context = DialogHelpContext(gui::FromWx(dialog->GetTitle())); context != 0) return context;
  // A bar, docked or floating: the window's own parents up to its frame.
  for (const wxWindow* w = from; w != nullptr && w != top; w = w->GetParent()) {
    if (w == control_->MadeGridModeBar()) return kGridModeHelpContext;
    if (w == control_->Panel() || dynamic_cast<const wxAuiToolBar*>(w) != nullptr) return kBarsHelpContext;
  }
  if (top == this || top == second_window_) {
    CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
    return doc != nullptr && doc->GetEditMode() == 2 ? kGridModeHelpContext : kMainFrameHelpContext;
  }
  if (top == ObjectsManager()) return kObjectsManagerHelpContext;
  if (monitor_.Window() != nullptr && top == monitor_.Window()) return kMonitorHelpContext;
  if (model_check_ != nullptr && top == model_check_) return kModelCheckHelpContext;
  if (batch_.Window() != nullptr && top == batch_.Window()) return kBatchQueueHelpContext;
  if (ImportWindow() != nullptr && top == ImportWindow()) return ImportWindow()->HelpContext();
  // A property dialog, or one it opened (the Joule heating dialog above a heat source's): the
  // page of the nearest with a page of its own, else the main window's.
  if (dynamic_cast<const CPropertyPanel*>(top) != nullptr) {
    for (const wxWindow* w = top; w != nullptr; w = w->GetParent())
      if (const auto* panel = dynamic_cast<const CPropertyPanel*>(w); panel != nullptr && panel->HelpContext() != 0)
        return panel->HelpContext();
    return kMainFrameHelpContext;
  }
  return 0;
}

std::vector<int> ModellerHelpContexts() {
  std::vector<int> contexts = {kMainFrameHelpContext,      kMonitorHelpContext,    kGridModeHelpContext,   kObjectsManagerHelpContext,
          kUnitsSetupHelpContext,     kModelCheckHelpContext, kBarsHelpContext,       kSolidBlockHelpContext,
          kHeatSourceHelpContext,     kStlImportHelpContext,  kStepImportHelpContext, notes_controls::kHelpContext,
          // The dialogs of a first model: the enclosure, a fan, an opening, a board, a heat sink
          // and the global settings (each 0x20000 + its dialog's number, the sheet's caption's).
          0x20000 + 423, 0x20000 + 238, 0x20000 + 235, 0x20000 + 405, 0x20000 + 346, 0x20000 + 359,
          0x20000 + 236, 0x20000 + 237,  // and the vent's and the wall patch's
          kBatchQueueHelpContext,
          // The property dialogs' own pages: the parametric fans, a cold plate, a contact
          // resistance, a heat pipe, a hollow box, an IC package, the HVAC import, a monitor
          // probe, a PCM block, a plate, a radial heat sink, a resistor, a thermoelectric cooler.
          0x201C5, 0x206E7, 0x201CB, 0x206F7, 0x20140, 0x206AA, 0x200DB, 0x21349, 0x200D1, 0x20109, 0x20724, 0x200F1,
          0x20159, 0x201ED, 0x20154};
  for (const DialogHelpPage& page : DialogHelpPages()) contexts.push_back(page.context);
  return contexts;
}

}  // namespace modeller::ui
