// The forms of the parametric kinds' dialogs by class name, registered into each program's
// services at its start: the scripted run opens them without a window and the windows bind them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modeller/document/app/model_services.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CParametricObj;

using ParametricFormMaker = ModelServices::ParametricFormMaker;

// Replaces the maker of a kind (an empty one removes it).
void RegisterParametricKindForm(ModelServices& services, const std::string& class_name, ParametricFormMaker maker);
// Empty for a kind without a form.
const ParametricFormMaker& GetParametricKindForm(const ModelServices& services, const std::string& class_name);
// The one of the host's document's program; empty without a document.
const ParametricFormMaker& GetParametricKindForm(const FormHost& host, const std::string& class_name);
// The forms of the kinds this area knows.
void RegisterParametricForms(ModelServices& services);

}  // namespace modeller
