#include "modeller/forms/checks/check_tree_form.hpp"

#include "modeller/checks/model_findings.hpp"

namespace modeller {

std::array<CheckTreeLabel, kCheckTreeItems.size()> CheckTreeForm::Labels() const {
  std::array<CheckTreeLabel, kCheckTreeItems.size()> out;
  for (std::size_t i = 0; i < kCheckTreeItems.size(); ++i) {
    const CheckTreeItem& item = kCheckTreeItems[i];
    out[i].text = std::string(item.name) + " (" + std::to_string(CountErrors(settings_, item.mask)) + ")";
    if (item.mask == 1 || item.mask == 2) {
      out[i].image = item.mask == 1 ? kImageConflicts : kImageWarnings;
    } else if (settings_.IsCategoryEnabled(item.mask) == 0) {
      out[i].image = kImageCategoryFixed;
    } else {
      out[i].image = settings_.GetCategoryOption(item.mask) != 0 ? kImageCategoryOn : kImageCategoryOff;
    }
  }
  return out;
}

void CheckTreeForm::SetCategoryOn(std::int32_t item, std::int32_t value) {
  for (std::size_t i = 0; i < kCheckTreeItems.size(); ++i)
    if (kCheckTreeItems[i].parent == item) SetCategoryOn(static_cast<std::int32_t>(i), value);
  const std::int32_t mask = kCheckTreeItems[static_cast<std::size_t>(item)].mask;
  if (settings_.IsCategoryEnabled(mask) != 0) settings_.SetCategoryOption(mask, value);
}

bool CheckTreeForm::ClickIcon(std::int32_t item, std::string& message) {
  if (item < 0 || item >= static_cast<std::int32_t>(kCheckTreeItems.size())) return false;
  const std::int32_t mask = kCheckTreeItems[static_cast<std::size_t>(item)].mask;
  if (settings_.IsCategoryEnabled(mask) == 0) {
    message = kCannotSwitchText;
    return false;
  }
  SetCategoryOn(item, settings_.GetCategoryOption(mask) != 0 ? 0 : 1);
  return true;
}

std::int32_t CheckTreeForm::ItemOfPage(std::int32_t number) {
  return number >= 0 && number < static_cast<std::int32_t>(kOpenablePages.size())
             ? kOpenablePages[static_cast<std::size_t>(number)]
             : -1;
}

}  // namespace modeller
