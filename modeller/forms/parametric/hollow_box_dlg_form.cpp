#include "modeller/forms/parametric/hollow_box_dlg_form.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"

namespace modeller {

namespace hb = hollow_box_controls;
namespace u = unit_categories;

namespace hollow_box_dlg_form {
// The name the program remembers the page by (the one shown when the dialog last stored).
constexpr const char* kMemory = "Hollow Box";

struct SideKind {
  std::int32_t kind;
  const char* name;
};
// Sorted by name, as the combo shows them.
constexpr SideKind kSideKinds[CHollowBoxDlgForm::kKinds] = {
    {kPropsCTR, "Contact Resistance"}, {kPropsGAU, "Gauge"}, {kPropsSBL, "Solid Block"}};
constexpr int kSolidBlockIndex = 2;

int IndexOfKind(std::int32_t kind) {
  for (int i = 0; i < CHollowBoxDlgForm::kKinds; ++i)
    if (kSideKinds[i].kind == kind) return i;
  return -1;
}

bool HasThickness(CModelProps& set) {
  ScalarView thickness;
  return set.GetThickness(thickness) && thickness;
}
}  // namespace hollow_box_dlg_form

namespace hbf = hollow_box_dlg_form;

const char* CHollowBoxDlgForm::PageTitle(int page) {
  static constexpr const char* kTitles[kPages] = {"Size", "x min", "x max", "y min", "y max", "z min", "z max"};
  return page >= 0 && page < kPages ? kTitles[page] : "";
}

std::int32_t CHollowBoxDlgForm::KindAt(int index) {
  return index >= 0 && index < kKinds ? hbf::kSideKinds[index].kind : -1;
}

CHollowBoxDlgForm::CHollowBoxDlgForm(FormHost host, CHollowBoxObj& object)
    : CLayoutCopyForm(std::move(host), object, CopyRevert::kWhenChanged) {
  std::vector<std::string> titles, kinds;
  for (int p = 0; p < kPages; ++p) titles.emplace_back(PageTitle(p));
  for (const hbf::SideKind& k : hbf::kSideKinds) kinds.emplace_back(k.name);
  AddChoice(hb::kTabs, &page_, std::move(titles));
  const EnableRule all = EnableRule::kAlways;
  AddNameField(hb::kName, 0);
  AddField(hb::kSizeX, u::kLength, &size_[0], all, 0);
  AddField(hb::kSizeY, u::kLength, &size_[1], all, 0);
  AddField(hb::kSizeZ, u::kLength, &size_[2], all, 0);
  for (int side = 0; side < 6; ++side) AddCheck(hb::kSideFirst + side, &included_[static_cast<std::size_t>(side)], all, 0);
  AddChoice(hb::kSidesMode, &sidesMode_, {"&All Sides the Same", "&Custom Sides"}, all, 0);
  for (int p = 0; p < kPages; ++p) {
    const auto i = static_cast<std::size_t>(p);
    AddChoice(hb::kSideType, &kind_[i], kinds, all, p);
    AddButton(hb::kProperties, all, p).text = "Pr&operties...";
    AddField(hb::kThickness, u::kLength, &thickness_[i], all, p);
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Hollow Box");
}

CHollowBoxDlgForm::~CHollowBoxDlgForm() = default;

void CHollowBoxDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  CHollowBoxLayout& w = Working();
  for (int a = 0; a < 3; ++a) size_[a] = w.outerSize[a];
  for (std::size_t side = 0; side < 6; ++side) included_[side] = (w.wallMask >> side) & 1;
  sidesMode_ = w.sameForAllWalls != 0 ? 0 : 1;
  for (int p = 0; p < kPages; ++p) {
    const auto i = static_cast<std::size_t>(p);
    for (int k = 0; k < kKinds; ++k) {
      Ref<CModelProps>& set = prepared_[i][static_cast<std::size_t>(k)];
      set.reset(CreateModelProps(hbf::kSideKinds[k].kind));
      if (set && Host().doc != nullptr) set->InitForDocument(*Host().doc);
    }
    const auto entry = static_cast<std::size_t>(EntryOf(p));
    thickness_[i] = w.wallThickness[entry];
    CModelProps* own = w.wallProps[entry].get();
    const int index = own != nullptr ? hbf::IndexOfKind(own->GetKind()) : -1;
    // Edits through "Properties..." reach the copy's own set at once.
    if (index >= 0) prepared_[i][static_cast<std::size_t>(index)].reset(own);
    kind_[i] = index >= 0 ? index : hbf::kSolidBlockIndex;
    keepSet_[i] = index < 0;
  }
  page_ = RememberedPage(hbf::kMemory, kPages);
}

void CHollowBoxDlgForm::SelectPage(int page) {
  if (page < 0 || page >= kPages) return;
  page_ = page;
  Controls().FindIn(hb::kTabs, kDialogItself)->value = page;
  ShowPanel(page);
}

CModelProps* CHollowBoxDlgForm::ChosenSet(int page) const {
  const int k = kind_[static_cast<std::size_t>(page)];
  if (k < 0 || k >= kKinds) return nullptr;
  return prepared_[static_cast<std::size_t>(page)][static_cast<std::size_t>(k)].get();
}

// The shared wall in the mode with all sides alike; a side's own wall when custom and included.
bool CHollowBoxDlgForm::WallEnabled(int page) const {
  if (page == 0) return sidesMode_ == 0;
  return sidesMode_ == 1 && included_[static_cast<std::size_t>(page - 1)] != 0;
}

void CHollowBoxDlgForm::EnableWall(int page) {
  const bool on = WallEnabled(page);
  CModelProps* set = ChosenSet(page);
  Enable(hb::kSideType, on, page);
  Enable(hb::kProperties, on && set != nullptr && GetPropsKindForm(set->GetKind()), page);
  // A gauge's thickness is its gauge's: no thickness of the wall.
  const bool thick = set != nullptr && (!IsPlanarPropsKind(set->GetKind()) || hbf::HasThickness(*set));
  Enable(hb::kThickness, on && thick, page);
}

void CHollowBoxDlgForm::AfterLoad() {
  ShowPanel(page_);
  for (int p = 0; p < kPages; ++p) EnableWall(p);
}

PressOutcome CHollowBoxDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Checked()) {
    const int side = id - hb::kSideFirst;
    if (side < 0 || side >= 6) return std::nullopt;
    // With all sides alike the side pages stay disabled; the flag is read at the next save.
    if (sidesMode_ != 1) return std::nullopt;
    included_[static_cast<std::size_t>(side)] = Controls().FindIn(id, 0)->value;
    EnableWall(side + 1);
    return std::nullopt;
  }
  if (id == hb::kTabs) {
    SelectPage(Controls().FindIn(hb::kTabs, kDialogItself)->value);
  } else if (id == hb::kSidesMode) {
    sidesMode_ = Controls().FindIn(id, 0)->value;
    for (std::size_t side = 0; side < 6; ++side) included_[side] = Controls().FindIn(hb::kSideFirst + static_cast<int>(side), 0)->value;
    AfterLoad();
  } else if (id == hb::kSideType) {
    const auto i = static_cast<std::size_t>(ShownPanel());
    if (ShownPanel() >= 0 && ShownPanel() < kPages) {
      kind_[i] = Controls().FindIn(id, ShownPanel())->value;
      keepSet_[i] = false;
      EnableWall(ShownPanel());
    }
  } else if (id == hb::kProperties) {
    if (Check refused = Save()) return PressOutcome::Refused(*refused);
    return OpenSetWindow(ChosenSet(ShownPanel()));
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

Check CHollowBoxDlgForm::Validate() {
  // Page by page as the user would go through them: a refusal leaves its page shown.
  pageConfirmed_ = page_;
  constexpr int kSizeIds[3] = {hb::kSizeX, hb::kSizeY, hb::kSizeZ};
  for (int a = 0; a < 3; ++a) {
    if (Check r = ValidateAbove(size_[a], 0, Limit(u::kLength, kSizeIds[a]))) {
      SelectPage(0);
      return r;
    }
  }
  const double smallest = std::min({std::fabs(size_[0]), std::fabs(size_[1]), std::fabs(size_[2])});
  for (int p = 0; p < kPages; ++p) {
    if (!Controls().FindIn(hb::kThickness, p)->enabled) continue;
    // A wall must leave room across the box: the shared one across the smallest side.
    const double across = p == 0 ? smallest : std::fabs(size_[(p - 1) / 2]);
    const double t = thickness_[static_cast<std::size_t>(p)];
    Check r = ValidateAbove(t, 0, Limit(u::kLength, hb::kThickness));
    if (!r) r = ValidateBelow(t, across, Limit(u::kLength, hb::kThickness));
    if (r) {
      SelectPage(p);
      return r;
    }
  }
  SelectPage(pageConfirmed_);
  return std::nullopt;
}

void CHollowBoxDlgForm::WriteLayout() {
  CHollowBoxLayout& w = Working();
  for (int a = 0; a < 3; ++a) w.outerSize[a] = size_[a];
  w.wallMask = 0;
  for (std::size_t side = 0; side < 6; ++side)
    if (included_[side] == 1) w.wallMask |= 1 << side;
  w.sameForAllWalls = sidesMode_ == 0 ? 1 : 0;
  for (int p = 0; p < kPages; ++p) {
    const auto i = static_cast<std::size_t>(p);
    const auto entry = static_cast<std::size_t>(EntryOf(p));
    w.wallThickness[entry] = thickness_[i];
    if (!keepSet_[i]) {
      if (CModelProps* set = ChosenSet(p)) w.wallProps[entry].reset(set);
    }
  }
}

void CHollowBoxDlgForm::StoreProperties() {
  RememberPage(hbf::kMemory, pageConfirmed_);
  WriteLayout();
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
