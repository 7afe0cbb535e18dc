// The program-wide registry of unit-change listeners: every unit label that registers a
// listener counts once; a listener stays until its last label goes. Listeners are told before
// and after a category's current unit changes.
#pragma once

namespace common {

class IUnitLabelListener {
 public:
  virtual ~IUnitLabelListener() = default;
  virtual void OnUnitsChanging() = 0;
  virtual void OnUnitsChanged() = 0;
};

void RegisterUnitListener(IUnitLabelListener* listener);
void UnregisterUnitListener(IUnitLabelListener* listener);
bool IsUnitListenerRegistered(IUnitLabelListener* listener);
void NotifyUnitsChanging();
void NotifyUnitsChanged();

}  // namespace common
