// The windows of the parametric kinds' dialogs, found by each kind's class name, and what every
// registration of them does alike: the form made through the kind's registered maker, the
// dialogs' owner, the hooks taken back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/ui/dialogs/frame/window_maker.hpp"

class wxWindow;

namespace modeller {

class CParametricObj;
struct ModelServices;

struct KindWindow {
  std::string className;
  KindWindowMaker make;
};

// The application's top window, null without one.
wxWindow* KindWindowOwner();
// The kind's form over `object`, which it edits, made by the program's registered maker, its host made only for a kind that has a form.
std::shared_ptr<CPropDlgBaseForm> MakeKindForm(const ModelServices& services, CParametricObj& object, const std::function<FormHost()>& host);
// The kinds' panel and edit hooks taken back; their other hooks stay.
void UnregisterKindWindows(const std::vector<KindWindow>& windows);

}  // namespace modeller
