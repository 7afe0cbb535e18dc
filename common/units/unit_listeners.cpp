#include "common/units/unit_listeners.hpp"

#include <map>
#include <vector>

namespace common {

namespace {
// Program-wide like the units table itself; used on the GUI thread only.
std::map<IUnitLabelListener*, int>& Listeners() {
  static std::map<IUnitLabelListener*, int> listeners;
  return listeners;
}

template <class Call>
void Notify(Call call) {
  std::vector<IUnitLabelListener*> snapshot;  // a listener may unregister while being told
  for (auto& [listener, count] : Listeners()) snapshot.push_back(listener);
  for (IUnitLabelListener* l : snapshot)
    if (Listeners().count(l)) call(l);
}
}  // namespace

void RegisterUnitListener(IUnitLabelListener* listener) {
  if (listener) ++Listeners()[listener];
}

void UnregisterUnitListener(IUnitLabelListener* listener) {
  auto it = Listeners().find(listener);
  if (it != Listeners().end() && --it->second <= 0) Listeners().erase(it);
}

bool IsUnitListenerRegistered(IUnitLabelListener* listener) { return Listeners().count(listener) > 0; }

void NotifyUnitsChanging() {
  Notify([](IUnitLabelListener* l) { l->OnUnitsChanging(); });
}
void NotifyUnitsChanged() {
  Notify([](IUnitLabelListener* l) { l->OnUnitsChanged(); });
}

}  // namespace common
