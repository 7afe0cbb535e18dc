// The heat the solver elements carry: the sum the property check compares with the objects'.
#pragma once

namespace modeller {

class CSolvElemsContainer;
class CPreprocModelData;

// Watts over the container's elements and every nested one (elements marked for removal left
// out): heat sources and resistor networks by their largest power, wall patches by their flux
// times their area or by their power (their constant value in a transient run).
double SumElementPower(const CSolvElemsContainer& container, bool transient);

// Watts of the heat-flux wall patches among the objects, flux times area: the objects' power
// total leaves them out (a flux is not a power), their elements carry them.
double SumWallFluxPower(const CPreprocModelData& data, bool transient);

}  // namespace modeller
