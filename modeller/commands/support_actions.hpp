// Help > Support: the notice that tells the user how to ask for help, with the open project's
// support package put beside the project (or left in the profile's folder where the project's
// folder takes no file) and its place named.
#pragma once

#include <string>

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

// The notice's text for the project `title` and the package's place (empty: no package).
std::string SupportNotice(const std::string& title, const std::string& package, const std::string& address);

void AddSupportActions(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
