// The power kinds of a heat source (0 Constant, 1 T Curve, 2 Transient, 3 Joule Heating), edited
// on a private copy of it: the block of controls a dialog with a power shows (the power edit,
// its dependence box, the "Joule" box and "Edit...", the "Select Power Type" popup's button),
// what a chosen kind, an unchecked box and a confirmed table do, and the copy written back on
// OK or Apply only. The dialog owns the controls; it hands this block whether its last read of
// the controls passed (`read`) so that a text refused keeps the last number read.
#pragma once

#include <optional>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

class CPowerKinds {
 public:
  // A copy of `source` (a constant 2D source when there is none).
  explicit CPowerKinds(const CProps_HSx* source);

  CProps_HSx& Work() { return *work_; }
  std::int32_t Kind() const { return work_->powerMode; }
  // The power edit's member: the constant of the kind shown.
  double* Power() { return &power_; }

  // The block's controls after a load; `enabled` (the physics allow a power) holds them all off.
  void Show(FormControls& controls, bool enabled) const;
  // The popup's command chosen (0: dismissed); true when the kind changed (the dialog loads).
  bool Choose(int command, bool transient, bool read);
  // A box unchecked makes the power constant (and the dependence box drops its table); true
  // when the dialog should load again.
  bool Uncheck(int id, bool read);
  // The table of the kind chosen or shown (none for Joule heating).
  std::optional<ValueTable> Table();
  void TableChanged(bool read);
  // The copy as it will be stored: the typed power in its kind, one constant for both powers.
  const CProps_HSx& Finished(bool transient, bool read);

 private:
  bool IsTable(std::int32_t kind) const;
  void KeepTyped(bool read);
  void Switch(std::int32_t kind, bool read);

  Ref<CProps_HSx> work_;
  double power_ = 0;
  // A table kind chosen while it has no table yet: its table dialog is the next to open.
  std::int32_t tablePending_ = -1;
};

}  // namespace modeller
