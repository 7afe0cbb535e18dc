// The property dialogs of kinds whose window is their form's layout alone, one row a kind.
#pragma once

#include "modeller/ui/dialogs/frame/laid_out_panel.hpp"

namespace modeller {

extern const LaidOutWindow kCoolingPipeWindow, kColdPlateWindow, kContactWindow, kOpeningWindow, kWallPatchWindow,
    kFlowSourceWindow, kPcmWindow, kFluidRegionWindow, kViaWindow, kHeatPipeWindow, kSubmodelWindow, kResistorWindow, kProbeWindow;

}  // namespace modeller
