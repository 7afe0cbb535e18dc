// The steps the checks before a solver run take on the elements, as the document's global
// settings call for them: the sun's loads and the radiation surfaces.
#pragma once

#include "modeller/grid/elements/elems_container.hpp"

namespace modeller {

class CGlobalSettings;

// Heat transfer and radiation on, with the surface-to-surface model (model 1).
bool TakesRadiationSurfaces(const CGlobalSettings& settings);
// The fluid's conductivity and the largest patch sizes, inside and on the enclosure's sides,
// relative to the model's size.
RadiationSettings RadiationSettingsFor(const CGlobalSettings& settings, double model_size);
// With heat transfer and the sun on, a flux that is not 0 and a direction that is not zero:
// the sun's loads of every grid block along the settings' (normalised) direction. False when
// the settings ask for none.
bool AddSolarLoadsFor(CSolvElemsContainer& root, const CGlobalSettings& settings);

}  // namespace modeller
