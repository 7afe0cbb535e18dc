// The composite-object constructors' windows behind their rows of "Object Constructors".
#pragma once

namespace modeller {

class CAppObj;

void RegisterConstructorDialogs(CAppObj& app);
void UnregisterConstructorDialogs(CAppObj& app);

}  // namespace modeller
