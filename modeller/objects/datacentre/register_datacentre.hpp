// Makes the data-centre unit classes known to the program (so that projects and libraries
// holding them load) and their outlines to the grid's element builders. Called once by the
// program's start and by test mains; calling it again changes nothing.
#pragma once

namespace modeller {

struct ModelServices;

void RegisterDataCentreKinds();
// The room builder into a program's services (the document runs it when the model is resized).
void InstallDataCentreServices(ModelServices& services);

}  // namespace modeller
