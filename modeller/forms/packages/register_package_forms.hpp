// The IC package's dialog registered by its class name at the program's start: the scripted run
// opens it without a window and the window binds it.
#pragma once

namespace modeller {

void RegisterPackageForms();

}  // namespace modeller
