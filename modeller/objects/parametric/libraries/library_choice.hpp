// What the dialogs' "Library" buttons take from the object chosen in a shipped library: only
// the listed values, each into the dialog's working copy. Every function changes nothing and
// answers false when the chosen object is not of the dialog's kind (or there is none).
#pragma once

#include <string>

namespace modeller {

class CNodeObj;
class CHeatSinkPinsLayout;

// A heat sink of either fin kind: its name, base sizes, base property set, fins across, fin
// width and height, taper and tip width, and the four margins. The base set is copied: the
// library entry and the model object never share one.
bool TakeLibraryHeatSink(const CNodeObj* chosen, CHeatSinkPinsLayout& into, std::string& name);

}  // namespace modeller
