// The forms of the parametric kinds' dialogs by class name, registered at the program's start:
// the scripted run opens them without a window and the windows bind them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CParametricObj;

using ParametricFormMaker = std::function<std::unique_ptr<CPropDlgBaseForm>(CParametricObj& object, FormHost host)>;

// Replaces the maker of a kind (an empty one removes it).
void RegisterParametricKindForm(const std::string& class_name, ParametricFormMaker maker);
// Empty for a kind without a form.
const ParametricFormMaker& GetParametricKindForm(const std::string& class_name);
// The forms of the kinds this area knows.
void RegisterParametricForms();

}  // namespace modeller
