// The data-centre units' dialogs as the parametric kinds' forms, by class name: the scripted run
// opens them without a window and the windows bind them.
#pragma once

namespace modeller {

struct ModelServices;

void RegisterDataCentreForms(ModelServices& services);

}  // namespace modeller
