#include "modeller/forms/frame/form_registry.hpp"

#include <array>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {
std::array<PropsFormMaker, kPropsKindCount>& Makers() {
  static std::array<PropsFormMaker, kPropsKindCount> makers;
  return makers;
}
std::array<PropsSeveralFormMaker, kPropsKindCount>& SeveralMakers() {
  static std::array<PropsSeveralFormMaker, kPropsKindCount> makers;
  return makers;
}
}  // namespace

bool RegisterPropsKindForm(std::int32_t kind, PropsFormMaker maker) {
  if (kind < 0 || kind >= kPropsKindCount) return false;
  Makers()[static_cast<std::size_t>(kind)] = std::move(maker);
  return true;
}

const PropsFormMaker& GetPropsKindForm(std::int32_t kind) {
  static const PropsFormMaker none;
  return kind >= 0 && kind < kPropsKindCount ? Makers()[static_cast<std::size_t>(kind)] : none;
}

bool RegisterPropsKindSeveralForm(std::int32_t kind, PropsSeveralFormMaker maker) {
  if (kind < 0 || kind >= kPropsKindCount) return false;
  SeveralMakers()[static_cast<std::size_t>(kind)] = std::move(maker);
  return true;
}

const PropsSeveralFormMaker& GetPropsKindSeveralForm(std::int32_t kind) {
  static const PropsSeveralFormMaker none;
  return kind >= 0 && kind < kPropsKindCount ? SeveralMakers()[static_cast<std::size_t>(kind)] : none;
}

}  // namespace modeller
