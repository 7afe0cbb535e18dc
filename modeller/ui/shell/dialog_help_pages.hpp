// The help book's page of each dialog that carries no page of its own, by its title (a title
// that goes on with a file or an object's name after " - " is known by its start).
#pragma once

#include <string>
#include <vector>

namespace modeller::ui {

struct DialogHelpPage {
  const char* title;
  int context;
};

const std::vector<DialogHelpPage>& DialogHelpPages();
// The page of a dialog of this title; 0 for none.
int DialogHelpContext(const std::string& title);

}  // namespace modeller::ui
