// What an object's work needs of the program it runs in, reached through the document that owns
// the object (none outside a document).
#pragma once

#include <string>

#include "modeller/document/app/app_context.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// The application context of the object's document; null outside one.
CAppContext* OwnerProgram(const CNodeObj& object);
// A message to the user, or a line of the log in unattended runs.
void TellUser(CAppContext& app, const std::string& text);

}  // namespace modeller
