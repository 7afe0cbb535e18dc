#include "modeller/forms/packages/chip_sheet.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace modeller {

std::string PackageMessageText(int id) {
  static constexpr std::array<std::pair<int, const char*>, 13> kTexts{{
      {package_messages::kNotAnInteger, "Please enter an integer."},
      {package_messages::kMatrixTooSmall, "Matrix balls number must be not less than total balls number."},
      {package_messages::kMaskTooThick, "The mask thickness must be less than the ball thickness."},
      {package_messages::kSubstrateTooThin,
       "The substrate thickness must be greater than the sum of trace layers thicknesses."},
      {package_messages::kViasTooLarge, "The total vias area must be smaller than the die base area."},
      {package_messages::kBallsDoNotFit, "Not all balls can be placed on the substrate."},
      {package_messages::kDieTooLarge, "The die size must be smaller than the mold size."},
      {package_messages::kMoldTooLong, "The mold width must be smaller than the package width."},
      {package_messages::kLeadsDoNotFit, "The number of leads or the leads pitch is too big."},
      {package_messages::kLeadsTooWide, "The leads width is too big."},
      {package_messages::kPaddleTooLarge, "The paddle size must be smaller than the mold size."},
      {package_messages::kAttachTooThick, "The attach thickness must be smaller than the mold thickness."},
      {package_messages::kPitchBelowWidth, "The leads pitch must be greater than the leads width."},
  }};
  for (const auto& [number, text] : kTexts)
    if (number == id) return text;
  return FormMessageText(id);
}

Refusal PackageWarning(int message, int control) { return Refusal{message, PackageMessageText(message), control}; }

FormControl& PageContext::At(int id) const {
  if (FormControl* c = controls->FindIn(id, base + panel)) return *c;
  throw std::logic_error("no control " + std::to_string(id) + " on page " + std::to_string(panel));
}

CChipPropsTabs::CChipPropsTabs(std::int32_t kind, Ref<CChipObjLayout> buffer)
    : kind_(kind), buffer_(std::move(buffer)) {}

int& CChipPropsTabs::LastPage(std::int32_t kind) {
  // Kept for the program's run only, one per kind.
  static std::array<int, 6> memory{};
  static int none = 0;
  return kind >= 0 && kind < 6 ? memory[static_cast<std::size_t>(kind)] : none;
}

void CChipPropsTabs::SelectPage(int index) { current_ = std::clamp(index, 0, PageCount() - 1); }

bool CChipPropsTabs::HasMaterialCommand() const {
  return std::find(materialPages_.begin(), materialPages_.end(), current_) != materialPages_.end();
}

PressOutcome CChipPropsTabs::RunMaterialCommand(const PageContext& context, const PageActions& actions) {
  if (!HasMaterialCommand() || context.readOnly) return PressOutcome::Done(false);
  PageContext page = context;
  page.panel = current_;
  return Page(current_).RunMaterialCommand(*buffer_, page, actions);
}

void CChipPropsTabs::RememberPage() const { LastPage(kind_) = std::clamp(current_, 0, PageCount() - 1); }

void CChipPropsTabs::AddControls(FormControls& controls, int base) const {
  for (int p = 0; p < PageCount(); ++p) {
    FormControl& tabs = controls.Add(kSheetTabs, ControlKind::kChoice, base + p);
    for (const auto& page : pages_) tabs.items.push_back(page->Title());
    Page(p).AddControls(controls, base + p);
  }
}

void CChipPropsTabs::Show(const PageContext& context) const {
  for (int p = 0; p < PageCount(); ++p)
    if (FormControl* tabs = context.controls->FindIn(kSheetTabs, context.base + p)) tabs->value = current_;
  for (int p = 0; p < PageCount(); ++p) {
    PageContext page = context;
    page.panel = p;
    Page(p).Show(*buffer_, page);
  }
}

Check CChipPropsTabs::Read(const PageContext& context) {
  for (int p = 0; p < PageCount(); ++p) {
    PageContext page = context;
    page.panel = p;
    if (Check refused = Page(p).Read(*buffer_, page)) {
      SelectPage(p);
      return refused;
    }
  }
  return std::nullopt;
}

Check CChipPropsTabs::Validate(const common::CUnitsTable* units) {
  const int kept = current_;
  for (int p = 0; p < PageCount(); ++p) {
    SelectPage(p);
    if (Check refused = Page(p).Validate(*buffer_, units)) return refused;
    for (const CrossPageRule& rule : rules_) {
      if (rule.after != p) continue;
      if (Check broken = rule.broken(*buffer_)) {
        SelectPage(rule.page);
        return broken;
      }
    }
  }
  SelectPage(kept);
  return std::nullopt;
}

void CChipPropsTabs::Load(const CChipObjLayout& layout) {
  if (layout.GetPackageKind() != kind_) return;
  for (const auto& page : pages_) page->Load(*buffer_, layout);
}

bool CChipPropsTabs::Store(CChipObjLayout& layout) const {
  if (layout.GetPackageKind() != kind_) return false;
  for (const auto& page : pages_)
    if (!page->Store(*buffer_, layout)) return false;
  return true;
}

void CChipPropsTabs::OnControl(const PageContext& context, int id) {
  if (context.panel < 0 || context.panel >= PageCount()) return;
  Page(context.panel).OnControl(*buffer_, context, id);
}

PressOutcome CChipPropsTabs::OnButton(const PageContext& context, int id, const PageActions& actions) {
  if (context.panel < 0 || context.panel >= PageCount()) return PressOutcome::Unknown();
  return Page(context.panel).OnButton(*buffer_, context, id, actions);
}

std::optional<ValueTable> CChipPropsTabs::TableOf(int page, int id) {
  if (page < 0 || page >= PageCount()) return std::nullopt;
  return Page(page).TableOf(*buffer_, id);
}

void CChipPropsTabs::OnTableChanged(int page, int id) {
  if (page >= 0 && page < PageCount()) Page(page).OnTableChanged(*buffer_, id);
}

}  // namespace modeller
