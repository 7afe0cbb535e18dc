// The layered board's property dialogs are the pair in its document's program's services
// (ModelServices::newPcbDialogs), set by the layers above; without them the board's dialog
// does nothing.
#pragma once

#include "modeller/document/app/model_services.hpp"
