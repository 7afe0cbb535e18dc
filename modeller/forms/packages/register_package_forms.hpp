// The IC package's dialog registered by its class name at the program's start: the scripted run
// opens it without a window and the window binds it.
#pragma once

#include <functional>

namespace modeller {

class CChipsManager;
struct ModelServices;

// `libraries` gives the program's IC package libraries for the dialog's "Library..." (none or
// null: no such button).
void RegisterPackageForms(ModelServices& services, std::function<CChipsManager*()> libraries = {});

}  // namespace modeller
