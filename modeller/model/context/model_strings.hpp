// The texts the model shows by string id (kind names, dialog titles). The application registers
// its string table at start-up; an id it has not registered loads as empty text and the caller
// falls back on its built-in English text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace modeller {

// Adds or replaces texts by id.
void RegisterModelStrings(std::initializer_list<std::pair<std::int32_t, const char*>> strings);
void ClearModelStrings();
std::string LoadModelString(std::int32_t id);

}  // namespace modeller
