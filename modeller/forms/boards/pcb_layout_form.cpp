#include "modeller/forms/boards/pcb_layout_form.hpp"

#include "common/text/rich_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/objects/boards/classic_board.hpp"

namespace modeller {

namespace c = pcb_layout_controls;

const char* CPcbLayoutDlgForm::PageTitle(int page) {
  static constexpr const char* kTitles[c::kPageCount] = {"Board Geometry", "Board Material", "Components Placement",
                                                         "Report"};
  return page >= 0 && page < c::kPageCount ? kTitles[page] : "";
}

CPcbLayoutDlgForm::CPcbLayoutDlgForm(FormHost host, CPcbObj& object)
    : CPropDlgBaseForm(std::move(host)), working_(object) {
  std::vector<std::string> titles;
  for (int page = 0; page < c::kPageCount; ++page) titles.emplace_back(PageTitle(page));
  AddChoice(c::kPages, &pageChoice_, std::move(titles));
  AddGeomPage();
  AddPropsPage();
  AddComponentsPage();
  Controls().Add(c::kReport, ControlKind::kEdit, c::kReportPage);
  Controls().Add(c::kCopyReport, ControlKind::kButton, c::kReportPage);
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption(BoardMessageText(board_messages::kCaption));
  ShowPanel(page_);
}

CPcbLayoutDlgForm::~CPcbLayoutDlgForm() = default;

CPcbLayout& CPcbLayoutDlgForm::Working() const { return static_cast<CPcbLayout&>(working_.Copy()); }

FormControl& CPcbLayoutDlgForm::At(int id, int page) { return *Controls().FindIn(id, page); }

void CPcbLayoutDlgForm::OnOpen() {
  // The copy stands on the object from here to the close; the opening layout waits.
  working_.Install();
  CPcbLayout& w = Working();
  // A layout read without its board or gaps still opens: the pages edit complete data.
  if (!w.board) w.SetDefaults(nullptr);
  if (!w.board->geometry) w.board->geometry = std::make_unique<CPcbBoardGeom>();
  if (!w.board->geometry->outline) w.board->geometry->outline = std::make_unique<CPcbBoardOutline_Rect>();
  if (!w.board->material) {
    w.board->material = std::make_unique<CPcbBoardProps>();
    w.board->material->SetDefaults();
  }
  for (auto& placed : w.components)
    if (!placed->gap) {
      placed->gap = std::make_unique<CPcbCompInterface>();
      placed->gap->SetDefaults();
    }
  At(c::kName, c::kGeomPage).text = working_.OpeningName();
  LoadGeomPage();
  LoadPropsPage();
  LoadComponentsPage();
  RefreshReport();
}

void CPcbLayoutDlgForm::RefreshReport() {
  const ReportText* report = Host().doc != nullptr ? &Host().doc->App().Services().boardReportText : nullptr;
  reportRtf_ = report != nullptr && *report && Host().units != nullptr
                   ? (*report)(At(c::kName, c::kGeomPage).text, Working(), *Host().units)
                   : "";
  At(c::kReport, c::kReportPage).text = common::RichTextToPlain(reportRtf_);
}

void CPcbLayoutDlgForm::AfterLoad() {
  if (!shown_) {
    shown_ = true;
    ShowUnboundFields();
    FillCutoutRows(-1);
    FillLayerRows(-1);
    FillPlacementRows(-1);
  }
  EnablePropsPage();
  ShowGapFields();
}

void CPcbLayoutDlgForm::OnUnitsChanging() {
  CPropDlgBaseForm::OnUnitsChanging();
  KeepUnboundFields();
}

void CPcbLayoutDlgForm::OnUnitsChanged() {
  CPropDlgBaseForm::OnUnitsChanged();
  ShowUnboundFields();
  FillCutoutRows(SelectedRow(c::kCutouts));
  FillLayerRows(SelectedRow(c::kLayers));
  FillPlacementRows(SelectedRow(c::kPlacements));
  if (page_ == c::kPropsPage || propsVisited_) UpdateComputedValues();
  if (page_ == c::kReportPage) RefreshReport();
}

PressOutcome CPcbLayoutDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed() || event.Checked()) {
    FollowPageControl(id);
    return std::nullopt;
  }
  if (event.Chosen()) {
    if (id != c::kPages) return OnPageChoice(id);
    const int next = At(c::kPages, kDialogItself).value;
    if (next == page_) return std::nullopt;
    // Leaving a page with values checks them and writes them into the copy.
    if (page_ == c::kGeomPage || page_ == c::kPropsPage) {
      Check refused = Save();
      if (!refused) refused = page_ == c::kGeomPage ? CheckGeomPage() : CheckPropsPage();
      if (refused) {
        At(c::kPages, kDialogItself).value = page_;
        pageChoice_ = page_;
        return refused;
      }
      if (page_ == c::kGeomPage) StoreGeomPage();
      else StorePropsPage();
    }
    page_ = next;
    pageChoice_ = next;
    if (page_ == c::kPropsPage) {
      propsVisited_ = true;
      UpdateComputedValues();
    }
    if (page_ == c::kReportPage) RefreshReport();
    ShowPanel(page_);
    return std::nullopt;
  }
  if (!event.Pressed()) return PressOutcome::Unknown();
  switch (page_) {
    case c::kGeomPage: return OnGeomButton(id);
    case c::kPropsPage: return OnPropsButton(id);
    case c::kComponentsPage: return OnComponentsButton(id);
    case c::kReportPage:
      if (id != c::kCopyReport) return PressOutcome::Unknown();
      // Through the host's sink where it has one (a script's run); a window copies itself.
      if (Host().copyText) Host().copyText(reportRtf_, common::RichTextToPlain(reportRtf_));
      return PressOutcome::Done(false);
    default: return PressOutcome::Unknown();
  }
}

Check CPcbLayoutDlgForm::Validate() {
  // The page shown checks its values as it is left; the others were checked when they were.
  if (page_ == c::kGeomPage) return CheckGeomPage();
  if (page_ == c::kPropsPage) return CheckPropsPage();
  return std::nullopt;
}

void CPcbLayoutDlgForm::StoreProperties() {
  if (page_ == c::kGeomPage) StoreGeomPage();
  if (page_ == c::kPropsPage) StorePropsPage();
  working_.Store(At(c::kName, c::kGeomPage).text, Host().doc);
  if (Host().doc != nullptr) Host().doc->Tell(Change::kLayout);
}

bool CPcbLayoutDlgForm::RevertChanges() {
  const bool reverted = working_.Revert(Host().doc);
  if (Host().doc != nullptr) Host().doc->Tell(Change::kLayout);
  return reverted;
}

int CPcbLayoutDlgForm::SelectedRow(int list) const {
  const int page = list == c::kCutouts ? c::kGeomPage : list == c::kLayers ? c::kPropsPage : c::kComponentsPage;
  const FormControl* rows = const_cast<FormControls&>(Controls()).FindIn(list, page);
  return rows != nullptr && rows->value >= 0 && rows->value < static_cast<int>(rows->items.size()) ? rows->value : -1;
}

bool CPcbLayoutDlgForm::Confirm(int message) const {
  if (Host().prompt == nullptr) return false;
  return Host().prompt->Ask(BoardMessageText(message), common::PromptButtons::YesNo, common::PromptIcon::Question) ==
         common::PromptAnswer::Yes;
}

}  // namespace modeller
