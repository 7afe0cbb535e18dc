// The makers of the insert rows whose classes this program's parametric library holds (fans,
// heat sinks, components array, hollow box, LED); calling it again changes nothing.
#pragma once

namespace modeller {

void RegisterParametricInsertMakers();

}  // namespace modeller
