// How a registration of dialogs makes the window of a kind over its form: one function per
// window class, so that a table of kinds can name each kind's window.
#pragma once

#include <memory>
#include <utility>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxWindow;

namespace modeller {

using KindWindowMaker = CPropertyPanel* (*)(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                            common::IUserPrompt& prompt);

template <class Window>
CPropertyPanel* MakeKindWindow(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  return new Window(parent, std::move(form), prompt);
}

}  // namespace modeller
