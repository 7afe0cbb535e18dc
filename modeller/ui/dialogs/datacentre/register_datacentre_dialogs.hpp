// The data-centre units' dialogs as their kinds' dialog hooks (32798, double clicks in the
// objects manager and the views); the kinds' report sections stay.
#pragma once

namespace modeller {

class CAppObj;

void RegisterDataCentreDialogs(CAppObj& app);
void UnregisterDataCentreDialogs(CAppObj& app);

}  // namespace modeller
