// The board components library's file rows: New, Open, Close, Save and Save As, carried out by
// its manager.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CKelviaLibUi;

void AddPcbLibraryActions(actions::ActionTable& table, CKelviaLibUi& library);

}  // namespace modeller
