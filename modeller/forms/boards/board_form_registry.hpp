// The board kinds' dialog forms, registered by class name with the parametric kinds' forms.
#pragma once

namespace modeller {

void RegisterBoardForms();

}  // namespace modeller
