// The forms of the property-set kinds' dialogs by kind, registered at the program's start: the
// scripted run opens them without a window and the windows bind them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CModelProps;
class CCompObj;

using PropsFormMaker = std::function<std::unique_ptr<CPropDlgBaseForm>(CModelProps& set, CCompObj* comp, FormHost host)>;

// Replaces the maker of a kind (an empty one removes it); false for a kind outside the table.
bool RegisterPropsKindForm(std::int32_t kind, PropsFormMaker maker);
// Empty for a kind without a form.
const PropsFormMaker& GetPropsKindForm(std::int32_t kind);

// The form of a kind for several components edited at once, on one working set (no object):
// `distribute` answers the "distribute power" switch as the form was left.
struct SeveralObjectsForm {
  std::unique_ptr<CPropDlgBaseForm> form;
  std::function<bool()> distribute;
};
using PropsSeveralFormMaker = std::function<SeveralObjectsForm(CModelProps& set, FormHost host, bool distribute)>;

// As above, for the kinds with a dialog of their own for several components.
bool RegisterPropsKindSeveralForm(std::int32_t kind, PropsSeveralFormMaker maker);
const PropsSeveralFormMaker& GetPropsKindSeveralForm(std::int32_t kind);

}  // namespace modeller
