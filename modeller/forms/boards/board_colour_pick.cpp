#include "modeller/forms/boards/board_colour_pick.hpp"

#include "common/text/user_prompt.hpp"

namespace modeller {

PressOutcome PickLookColour(const FormHost& host, common::Ref<common::CVisualProps>& look) {
  if (host.prompt == nullptr) return PressOutcome::Done(false);
  // A component stored without a look gets a plain one: what the user picks must be kept.
  if (!look) look = common::Ref<common::CVisualProps>(new common::CVisualProps);
  if (const std::optional<std::uint32_t> colour = host.prompt->ChooseColour(look->GetColor())) look->SetColor(*colour);
  return PressOutcome::Done(false);
}

}  // namespace modeller
