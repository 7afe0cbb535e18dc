// A library dialog in a scripted run: its form opened as the run's dialog, without a window, over
// the application's units, prompt and materials. The libraries are no part of the project, so the
// dialog holds no step of it.
#pragma once

#include <functional>
#include <memory>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CAppObj;

// Closes any open dialog as Cancel, makes the form over the host, opens it and logs its caption.
void OpenLibraryScriptDialog(CAppObj& app, const std::function<std::unique_ptr<CPropDlgBaseForm>(FormHost host)>& makeForm);

}  // namespace modeller
