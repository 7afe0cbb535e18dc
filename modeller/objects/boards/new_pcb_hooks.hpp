// The layered board's property dialogs, set by the layers above (a board group is no parametric
// kind, so it has its own pair): modal, true when closed with OK; modeless, null when it could
// not be made. Without them the board has no dialog.
#pragma once

#include <functional>

namespace modeller {

class CNewPcbObj;
class IModelDocument;
class CParentWindow;
class CPropertyPanel;

struct NewPcbDialogHooks {
  std::function<bool(CNewPcbObj& board, IModelDocument* document, CParentWindow* parent)> edit_properties;
  std::function<CPropertyPanel*(CNewPcbObj& board, IModelDocument* document, CParentWindow* parent)>
      create_property_panel;
};

void SetNewPcbDialogHooks(NewPcbDialogHooks hooks);
const NewPcbDialogHooks& GetNewPcbDialogHooks();

}  // namespace modeller
