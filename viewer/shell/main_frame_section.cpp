// The section's tool windows: the section, information and transient bars and the probe
// window, each made when first asked for as it would stand after the hints so far, and the
// section view's probe, rectangle and Move wired to them.
#include "shell/main_frame.hpp"

#include <wx/menu.h>

#include <cfloat>

#include "common/ui/clipboard.hpp"
#include "dialogs/object_picker.hpp"
#include "document/update_hints.hpp"
#include "forms/info_area.hpp"
#include "platform/gui/action_builders.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"

namespace viewer::shell {

void CMainFrame::MakeSectionBar() {
  SectionBarContext section;
  section.doc = &app_.Doc();
  section.units = &app_.Units();
  section.placement = app_.FrameLayout().GetSectionBarPlacement();
  section.post_command = [this](int id) { wxPostEvent(this, wxCommandEvent(wxEVT_MENU, id)); };
  // "...": the object picker in single mode, the object aligned with now preselected.
  section.choose_object = [this](CObjManNode* current) -> CObjManNode* {
    if (!app_.Doc().component_root) return nullptr;
    dialogs::CSelectObjectDlg picker(section_bar_, *app_.Doc().component_root, false, current);
    if (picker.ShowModal() != wxID_OK) return nullptr;
    return const_cast<CObjManNode*>(picker.ChosenNode());
  };
  section.range_variable = [this]() -> const CSVarDescriptor* {
    const CFloatingFrame* model = FindFrame(FrameKind::model);
    return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
  };
  section_bar_ = units_at_start_.With([&] { return new CSectionInfoBar(this, std::move(section)); });
  if (section_place_) section_bar_->Move(*section_place_);
  KeepOnScreen(*section_bar_, !app_.FrameLayout().GetSectionBarPlacement()->HasRect());
  section_bar_->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) section_bar_shown_ = true;
    e.Skip();
  });
}

int CMainFrame::SectionBarHeight() {
  if (section_bar_ != nullptr && section_bar_shown_) return section_bar_->GetSize().y;
  std::optional<int> client =
      section_bar_ != nullptr ? section_bar_->GetClientSize().y
                              : units_at_start_.With([&] { return CSectionInfoBar::MadeClientHeight(app_.Units()); });
  if (!client) {
    MakeSectionBar();
    client = section_bar_->GetClientSize().y;
  }
  return *client + tool_window_frame_height_;
}

CSectionInfoBar* CMainFrame::SectionBar() {
  // Not made yet, it stands as made: no hint so far had a section current.
  if (section_bar_ == nullptr) MakeSectionBar();
  return section_bar_;
}

void CMainFrame::MakeInfoBar() {
  info_bar_ = units_at_start_.With(
      [&] { return new CInfoBar(this, app_.Doc(), app_.Units(), app_.FrameLayout().GetInfoBarPlacement()); });
  KeepOnScreen(*info_bar_, !app_.FrameLayout().GetInfoBarPlacement()->HasRect());
}

CInfoBar* CMainFrame::InfoBar() {
  if (info_bar_ == nullptr) {
    MakeInfoBar();
    // What every hint so far would have left: the rectangle's texts cleared, the labels' units
    // taken again.
    if (info_hinted_) info_bar_->OnDocUpdate(0);
  }
  return info_bar_;
}

void CMainFrame::MakeTransientBar() {
  TransientBarContext transient;
  transient.doc = &app_.Doc();
  transient.units = &app_.Units();
  transient.placement = app_.FrameLayout().GetTransientBarPlacement();
  transient.movie_frame_rate = &app_.MiscSettings().avi.time_step_frame_rate;
  transient.post_command = [this](int id) { wxPostEvent(this, wxCommandEvent(wxEVT_MENU, id)); };
  transient_bar_ = units_at_start_.With([&] { return new CTransientInfoBar(this, std::move(transient)); });
  if (transient_place_) transient_bar_->Move(*transient_place_);
  KeepOnScreen(*transient_bar_, !app_.FrameLayout().GetTransientBarPlacement()->HasRect());
  // It takes its size as it first shows: inside the screen at that size too.
  transient_bar_->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) CallAfter([this] {
        if (transient_bar_ != nullptr) KeepOnScreen(*transient_bar_, false);
      });
    e.Skip();
  });
}

CTransientInfoBar* CMainFrame::TransientBar() {
  if (transient_bar_ == nullptr) {
    MakeTransientBar();
    // The list and the selection as the hints so far left them (none showed the bar).
    const int list = (transient_hints_ & (hints::kDocument | hints::kUnits)) != 0 ? 1 : 0;
    const int selection = (transient_hints_ & hints::kFrame) != 0 ? 2 : 0;
    transient_bar_->Update(list | selection);
  }
  return transient_bar_;
}

CProbeWnd* CMainFrame::ProbeWindow() {
  if (probe_ != nullptr) return probe_;
  probe_ = new CProbeWnd(this, app_.Units());
  probe_->on_copy = [](const std::string& text) { common::CopyTextToClipboard(text); };
  probe_->on_add_probe = [this] {
    // In the middle of the section view's visible area.
    CFloatingFrame* section = FindFrame(FrameKind::section);
    if (section == nullptr || section->Section()->PlaceProbe(DBL_MAX, DBL_MAX, true) == nullptr) return;
    ShowDocument();
  };
  if (probe_place_) probe_->Move(*probe_place_);
  KeepOnScreen(*probe_, true);
  // As a window made with the frame would stand after the hints so far.
  if (probe_node_told_) probe_->ShowCurrentNode(&app_.Doc());
  return probe_;
}

void CMainFrame::ShowProbeWindow(bool show) {
  if (show) {
    CProbeWnd* probe = ProbeWindow();
    probe->ForgetPoint();
    probe->Show();
    probe->Raise();
    probe->ShowCurrentNode(&app_.Doc());
  } else if (probe_ != nullptr) {
    probe_->Hide();
  }
}

void CMainFrame::UpdateInfoBarForSection(bool show) {
  // Hiding a bar not made (so never shown) only switches the section's area off.
  if (show || info_bar_ != nullptr)
    InfoBar()->ShowForSection(show);
  else
    forms::SwitchInfoArea(app_.Doc(), false);
}

void CMainFrame::ConnectSectionProbe(CFloatingFrame& frame) {
  CPlot3DViewSection* view = frame.Section();
  if (view == nullptr) return;
  // A rectangle drawn on the section: the bar shows its values.
  view->on_info_rectangle = [this] { UpdateInfoBarForSection(true); };
  view->on_show_probe_window = [this] { ShowProbeWindow(true); };
  // The pointer's section point goes to the probe window too (the frame shows it in its status bar).
  auto status = view->on_pointer_moved;
  view->on_pointer_moved = [this, view, status](double u, double v, const Point3& at) {
    if (status) status(u, v, at);
    pointer_u_ = u, pointer_v_ = v;
    // A window not made is hidden: it takes no report.
    if (probe_ != nullptr) probe_->ValueAtSectionPoint(view->section(), u, v);
  };
  // The frame's own row moves the section; the menu is built from it.
  view->on_context_menu = [this, view, frame_ptr = &frame](const wxPoint& at) {
    const std::unique_ptr<wxMenu> built(gui::BuildMenu(registry_, {command::kSectionMove}));
    wxMenu& menu = *built;
    const int chosen = app_.GetPrompt().ChooseMenuItem(view, menu, at);
    if (chosen == wxID_NONE || chosen == -1) return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(frame_ptr);
    frame_ptr->ProcessWindowEvent(command);
  };
}

}  // namespace viewer::shell
