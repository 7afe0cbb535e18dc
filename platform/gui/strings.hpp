#pragma once
// The program's string table, compiled in: each program registers its texts by id at start-up;
// dialogs, menus and messages load them by id.
#include <initializer_list>
#include <string>
#include <utility>

namespace gui {

void RegisterStrings(std::initializer_list<std::pair<int, const char*>> strings);
// The text of `id`; empty when the program has none.
std::string LoadString(int id);
bool HasString(int id);

}  // namespace gui
