// Makes the IC package classes known to the program (so that projects holding packages load)
// and their texts to the model string table. Called once by the program's start and by test
// mains; calling it again changes nothing.
#pragma once

namespace modeller {

void RegisterPackageKinds();

}  // namespace modeller
