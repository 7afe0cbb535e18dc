// Resetting the initial temperature of the model: every component's set that has one and every
// parametric object's layout (its generated solids) take the new reference temperature, and the
// enclosure's wall patches that follow the ambient temperature follow it too. The settings'
// Environment page asks for it when the reference temperature changed.
#pragma once

namespace modeller {

class CKelviaDoc;
class CNodeObj;

// The walk alone, from `root` down (K).
void SetInitialTemperatures(CNodeObj* root, double temperature);

// The settings' "reset the Initial Temperature in components": the reference temperature and
// pressure stored, the walk over the model, all in one undo step, then the model-change hint.
void ResetInitialTemperatures(CKelviaDoc& doc, double temperature, double pressure);

}  // namespace modeller
