#include "modeller/model/props/props_hooks.hpp"

#include <array>
#include <utility>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {
std::array<PropsKindHooks, kPropsKindCount>& Registry() {
  static std::array<PropsKindHooks, kPropsKindCount> hooks;
  return hooks;
}
}  // namespace

bool RegisterPropsKindHooks(std::int32_t kind, PropsKindHooks hooks) {
  if (kind < 0 || kind >= kPropsKindCount) return false;
  Registry()[kind] = std::move(hooks);
  return true;
}

const PropsKindHooks& GetPropsKindHooks(std::int32_t kind) {
  static const PropsKindHooks none;
  return kind >= 0 && kind < kPropsKindCount ? Registry()[kind] : none;
}

}  // namespace modeller
