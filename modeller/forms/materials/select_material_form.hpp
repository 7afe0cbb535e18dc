// The material selection without a window: the catalogue and the open library in two sorted
// lists (materials, surface finishes), the entry closest to the object's values preselected,
// the chosen material's values as shown texts, and "Library..." that runs the editor and fills
// the lists again. Entries are pointers into their lists, never dereferenced after the editor
// ran unless found in the lists again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modeller/model/materials/materials_container.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

namespace select_material_controls {
inline constexpr int kMaterials = 12510, kPlaceholder = 12523, kLibrary = 12529, kSurfaceLabel = 12540;
inline constexpr int kSurfaces = 12513, kEmissivityLabel = 12538, kEmissivity = 12536;
inline constexpr int kAbsorptivityLabel = 12539, kAbsorptivity = 12537;
}  // namespace select_material_controls

// What a property dialog asks for.
struct SelectMaterialRequest {
  const CMaterialObj* material = nullptr;  // the object's values as a material (may be none)
  const CMaterialObj* surface = nullptr;
  std::uint32_t compare = 0;  // the mask bits of the values that matter
  bool surfacePart = false;
  std::vector<const ClassInfo*> accepted;  // none: every kind
};

struct MaterialChoice {
  const CMaterialObj* material = nullptr;
  const CMaterialObj* surface = nullptr;

  // The chosen finish's emissivity and solar absorptivity, each where the finish gives one.
  void TakeFinish(double& emissivity, double& absorptivity) const;
};

// How the property forms reach the application's selection dialog (the application keeps the
// last choices' names); nothing when cancelled.
class IMaterialSelector {
 public:
  virtual ~IMaterialSelector() = default;
  virtual std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) = 0;
};

struct SelectMaterialHost {
  const CMaterialsContainer* builtin = nullptr;
  // The open library's list at the moment (none open: null); it may change under the editor.
  std::function<const CMaterialsContainer*()> library;
  const common::CUnitsTable* units = nullptr;
  // Runs the materials editor showing `first`; answers the material it showed last (or none).
  std::function<const CMaterialObj*(const CMaterialObj* first)> editLibrary;
};

// A value page: the controls of the chosen kind's values.
struct MaterialViewValue {
  int control;
  std::int32_t param;
  std::string text;
};

class CSelectMaterialDlgForm {
 public:
  CSelectMaterialDlgForm(SelectMaterialHost host, SelectMaterialRequest request, std::string last_material,
                         std::string last_surface);

  const std::vector<const CMaterialObj*>& Materials() const { return materials_; }
  const std::vector<const CMaterialObj*>& Surfaces() const { return surfaces_; }
  int MaterialIndex() const { return material_index_; }
  int SurfaceIndex() const { return surface_index_; }
  const CMaterialObj* Chosen() const { return At(materials_, material_index_); }
  const CMaterialObj* ChosenSurface() const { return request_.surfacePart ? At(surfaces_, surface_index_) : nullptr; }
  bool SurfacePart() const { return request_.surfacePart; }

  void ChooseMaterial(int index);
  void ChooseSurface(int index);
  // The editor over the chosen material, then the lists again.
  void Library();

  // The chosen material's page (-1 none: 0 solid, 1 liquid, 2 gas, 3 PCM) and its value texts
  // in the current units.
  int PageIndex() const;
  std::vector<MaterialViewValue> PageValues() const;
  // The chosen surface's emissivity and absorptivity texts ("Not defined" without a surface).
  std::pair<std::string, std::string> SurfaceValues() const;

 private:
  static const CMaterialObj* At(const std::vector<const CMaterialObj*>& list, int index);
  bool Accepted(const CMaterialObj* entry) const;
  // `search`: the entries closest to the request, or the last choices by name; then
  // `preselect` when listed, else the last choices by name, else the first entries.
  void FillLists(const CMaterialObj* preselect, bool search);
  std::vector<const CMaterialsContainer*> Sources() const;

  SelectMaterialHost host_;
  SelectMaterialRequest request_;
  std::string last_material_, last_surface_;
  std::vector<const CMaterialObj*> materials_, surfaces_;
  int material_index_ = -1, surface_index_ = -1;
};

// A material's value as the selection shows it: "Not defined", a number in the current unit
// (the melting range as a difference), "Yes" or "No".
std::string MaterialValueText(const CMaterialObj& material, std::int32_t param, const common::CUnitsTable* units);

}  // namespace modeller
