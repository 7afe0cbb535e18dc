// The section's tool windows: the section, information and transient bars and the probe
// window, each made when first asked for as it would stand after the hints so far, and the
// section view's probe, rectangle and Move wired to them (SectionToolWindows).
#include "shell/section_tool_windows.hpp"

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

SectionToolWindows::SectionToolWindows(CAppObj& app, SectionToolHost host)
    : app_(app), host_(std::move(host)), units_at_start_(app.Units()) {}

void SectionToolWindows::MakeSectionBar() {
  SectionBarContext section;
  section.doc = &app_.Doc();
  section.units = &app_.Units();
  section.placement = app_.FrameLayout().GetSectionBarPlacement();
  section.made_heights = &app_.SectionBarHeights();
  section.post_command = [this](int id) { wxPostEvent(&host_.owner, wxCommandEvent(wxEVT_MENU, id)); };
  // "...": the object picker in single mode, the object aligned with now preselected.
  section.choose_object = [this](CObjManNode* current) -> CObjManNode* {
    if (!app_.Doc().component_root) return nullptr;
    dialogs::CSelectObjectDlg picker(section_bar_, app_.TreeIcons(), *app_.Doc().component_root, false, current);
    if (picker.ShowModal() != wxID_OK) return nullptr;
    return const_cast<CObjManNode*>(picker.ChosenNode());
  };
  section.range_variable = [this]() -> const CSVarDescriptor* {
    const CFloatingFrame* model = host_.find_frame(FrameKind::model);
    return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
  };
  section_bar_ = units_at_start_.With([&] { return new CSectionInfoBar(&host_.owner, std::move(section)); });
  if (section_place_) section_bar_->Move(*section_place_);
  host_.keep_on_screen(*section_bar_, !app_.FrameLayout().GetSectionBarPlacement()->HasRect());
  section_bar_->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) section_bar_shown_ = true;
    e.Skip();
  });
}

int SectionToolWindows::SectionBarHeight() {
  if (section_bar_ != nullptr && section_bar_shown_) return section_bar_->GetSize().y;
  std::optional<int> client = section_bar_ != nullptr ? section_bar_->GetClientSize().y : units_at_start_.With([&] {
    return CSectionInfoBar::MadeClientHeight(app_.SectionBarHeights(), app_.Units());
  });
  if (!client) {
    MakeSectionBar();
    client = section_bar_->GetClientSize().y;
  }
  return *client + tool_window_frame_height_;
}

CSectionInfoBar* SectionToolWindows::SectionBar() {
  // Not made yet, it stands as made: no hint so far had a section current.
  if (section_bar_ == nullptr) MakeSectionBar();
  return section_bar_;
}

void SectionToolWindows::MakeInfoBar() {
  info_bar_ = units_at_start_.With(
      [&] { return new CInfoBar(&host_.owner, app_.Doc(), app_.Units(), app_.FrameLayout().GetInfoBarPlacement()); });
  host_.keep_on_screen(*info_bar_, !app_.FrameLayout().GetInfoBarPlacement()->HasRect());
}

CInfoBar* SectionToolWindows::InfoBar() {
  if (info_bar_ == nullptr) {
    MakeInfoBar();
    // What every hint so far would have left: the rectangle's texts cleared, the labels' units
    // taken again.
    if (info_hinted_) info_bar_->OnDocUpdate(0);
  }
  return info_bar_;
}

void SectionToolWindows::MakeTransientBar() {
  TransientBarContext transient;
  transient.doc = &app_.Doc();
  transient.units = &app_.Units();
  transient.placement = app_.FrameLayout().GetTransientBarPlacement();
  transient.movie_frame_rate = &app_.MiscSettings().avi.time_step_frame_rate;
  transient.post_command = [this](int id) { wxPostEvent(&host_.owner, wxCommandEvent(wxEVT_MENU, id)); };
  transient_bar_ = units_at_start_.With([&] { return new CTransientInfoBar(&host_.owner, std::move(transient)); });
  if (transient_place_) transient_bar_->Move(*transient_place_);
  host_.keep_on_screen(*transient_bar_, !app_.FrameLayout().GetTransientBarPlacement()->HasRect());
  // It takes its size as it first shows: inside the screen at that size too.
  transient_bar_->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) host_.owner.CallAfter([this] {
        if (transient_bar_ != nullptr) host_.keep_on_screen(*transient_bar_, false);
      });
    e.Skip();
  });
}

CTransientInfoBar* SectionToolWindows::TransientBar() {
  if (transient_bar_ == nullptr) {
    MakeTransientBar();
    // The list and the selection as the hints so far left them (none showed the bar).
    const int list = (transient_hints_ & (hints::kDocument | hints::kUnits)) != 0 ? 1 : 0;
    const int selection = (transient_hints_ & hints::kFrame) != 0 ? 2 : 0;
    transient_bar_->Update(list | selection);
  }
  return transient_bar_;
}

CProbeWnd* SectionToolWindows::ProbeWindow() {
  if (probe_ != nullptr) return probe_;
  probe_ = new CProbeWnd(&host_.owner, app_.Units());
  probe_->on_copy = [](const std::string& text) { common::CopyTextToClipboard(text); };
  probe_->on_add_probe = [this] {
    // In the middle of the section view's visible area.
    CFloatingFrame* section = host_.find_frame(FrameKind::section);
    if (section == nullptr || section->Section()->PlaceProbe(DBL_MAX, DBL_MAX, true) == nullptr) return;
    host_.show_document();
  };
  if (probe_place_) probe_->Move(*probe_place_);
  host_.keep_on_screen(*probe_, true);
  // As a window made with the frame would stand after the hints so far.
  if (probe_node_told_) probe_->ShowCurrentNode(&app_.Doc());
  return probe_;
}

void SectionToolWindows::ShowProbeWindow(bool show) {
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

void SectionToolWindows::UpdateInfoBarForSection(bool show) {
  // Hiding a bar not made (so never shown) only switches the section's area off.
  if (show || info_bar_ != nullptr)
    InfoBar()->ShowForSection(show);
  else
    forms::SwitchInfoArea(app_.Doc(), false);
}

void SectionToolWindows::ConnectSectionView(CFloatingFrame& frame) {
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
    const std::unique_ptr<wxMenu> built(gui::BuildMenu(host_.registry, {command::kSectionMove}));
    wxMenu& menu = *built;
    const int chosen = app_.GetPrompt().ChooseMenuItem(view, menu, at);
    if (chosen == wxID_NONE || chosen == -1) return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(frame_ptr);
    frame_ptr->ProcessWindowEvent(command);
  };
}

void SectionToolWindows::OnBarHints(std::uint64_t h) {
  // A bar not made yet shows what it was made with until a hint would change that: the
  // section bar while no section is current, the information bar while the current section
  // has no rectangle, the transient bar until a document of two or more frames comes (which
  // shows it); the transient bar takes its list and selection from the hints it was told.
  const CPlot3DDoc& doc = app_.Doc();
  if (section_bar_ == nullptr && (h & (hints::kCurrentSection | hints::kDocument | hints::kCurrentNode)) != 0 &&
      dynamic_cast<const CObjManSection*>(doc.current_node) != nullptr)
    MakeSectionBar();
  if (section_bar_ != nullptr) section_bar_->OnDocUpdate(h);
  if (info_bar_ == nullptr && doc.GetCurrentSection() != nullptr && doc.GetCurrentSection()->rect.defined)
    MakeInfoBar();
  if (info_bar_ != nullptr)
    info_bar_->OnDocUpdate(h);
  else
    info_hinted_ = true;
  if (transient_bar_ == nullptr && (h & hints::kDocument) != 0 && doc.frame_count() >= 2) MakeTransientBar();
  if (transient_bar_ != nullptr)
    transient_bar_->OnDocUpdate(h);
  else
    transient_hints_ |= h & (hints::kDocument | hints::kUnits | hints::kFrame);
}

void SectionToolWindows::OnProbeHints(std::uint64_t h) {
  // A new document, new units, a moved or changed section: the probe window shows the next
  // pointer report whatever it is.
  if ((h & hints::kDocument) != 0) pointer_u_ = pointer_v_ = DBL_MAX;
  // The current node (or the document, or the probes) changed: the window's probe follows it.
  // Not made yet, the window would only have taken a current probe's values again.
  if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) {
    probe_node_told_ = true;
    if (probe_ == nullptr) CProbeWnd::TakeCurrentProbe(&app_.Doc());
  }
  if (probe_ != nullptr) {
    if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) probe_->ShowCurrentNode(&app_.Doc());
    // New units: the same values in them. The plane moved or went, or its variables changed:
    // the values at the pointer's last point are taken again.
    if ((h & hints::kUnits) != 0) probe_->UnitsChanged();
    if ((h & (hints::kDocument | hints::kSections | hints::kCurrentSection | hints::kSectionMoved |
              hints::kSectionVariables | hints::kFrame)) != 0) {
      probe_->ForgetPoint();
      if (pointer_u_ != DBL_MAX) probe_->ValueAtSectionPoint(app_.Doc().GetCurrentSection(), pointer_u_, pointer_v_);
    }
  }
}

void SectionToolWindows::PlaceProbeWindow(const wxPoint& at) {
  probe_place_ = at;
  if (probe_ != nullptr) {
    probe_->Move(at);
    host_.keep_on_screen(*probe_, true);
  }
}

void SectionToolWindows::PlaceSectionBar(const wxPoint& at) {
  section_place_ = at;
  if (section_bar_ != nullptr) section_bar_->Move(at);
}

void SectionToolWindows::PlaceTransientBar(const wxPoint& at) {
  transient_place_ = at;
  if (transient_bar_ != nullptr) transient_bar_->Move(at);
}

}  // namespace viewer::shell
