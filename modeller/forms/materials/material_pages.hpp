// The value pages of the materials editor without a window: one table of fields per kind, the
// values kept in SI, shown in the current units, and read back with the editor's checks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "modeller/forms/frame/form_controls.hpp"
#include "modeller/forms/frame/refusal.hpp"
#include "modeller/model/materials/material_obj.hpp"

namespace modeller {

// Kinds in the order of the kind combo (12517); the index is the page.
enum MaterialKind : int { kKindSolid = 0, kKindLiquid, kKindGas, kKindSurface, kKindPCM, kMaterialKindCount };
int MaterialKindOf(const CMaterialObj* material);  // -1 for none or an unknown class
CMaterialObj* MakeMaterialOfKind(int kind);          // null for an unknown kind
const char* MaterialKindName(int kind);

enum class FieldRule : std::uint8_t { kPositive, kOpenUnit, kFlag };

struct MaterialPageField {
  int control;
  std::int32_t param;
  int optional_box;  // 0: always defined
  FieldRule rule;
  double initial;
};

// A kind's fields in page order (empty for an unknown kind).
std::span<const MaterialPageField> MaterialPageFields(int kind);

// One page: the values in SI and the controls (panel = kind) in `controls`.
class CMaterialPageForm {
 public:
  CMaterialPageForm(int kind, FormControls& controls, const common::CUnitsTable* units);
  int Kind() const { return kind_; }
  // Values the material defines are taken (an optional box set exactly when defined); others
  // keep the page's previous value. Then shown.
  void LoadFromMaterial(const CMaterialObj& material);
  // Reads and checks every enabled field, then writes them all; nothing written on a refusal.
  Check StoreToMaterial(CMaterialObj& material);
  void SetReadOnly(bool read_only);
  bool ReadOnly() const { return read_only_; }
  // The texts again from the SI values (after a unit change).
  void Show();
  // The texts into the SI values (before a unit change); a refusal keeps the old values.
  Check Take();

 private:
  const MaterialPageField* begin() const;
  const MaterialPageField* end() const;
  FormControl& Edit(const MaterialPageField& f) { return *controls_.FindIn(f.control, kind_); }
  FormControl* Box(const MaterialPageField& f) { return f.optional_box ? controls_.FindIn(f.optional_box, kind_) : nullptr; }
  bool Defined(const MaterialPageField& f) { FormControl* b = Box(f); return b == nullptr || b->value != 0; }

  int kind_;
  FormControls& controls_;
  const common::CUnitsTable* units_;
  std::array<double, 6> values_{};
  bool read_only_ = false;
};

}  // namespace modeller
