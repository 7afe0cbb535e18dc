// Makes the data-centre unit classes known to the program (so that projects and libraries
// holding them load), their outlines to the grid's element builders, the room builder to the
// document and the rack maker to the rack-table import. Called once by the
// program's start and by test mains; calling it again changes nothing.
#pragma once

namespace modeller {

void RegisterDataCentreKinds();

}  // namespace modeller
