// An ordered list of materials that owns them: the built-in catalogue and the materials
// library's list. Entries are handed out as the list's own objects, never copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/materials/material_obj.hpp"

namespace modeller {

class CMaterialsContainer : public common::RecordOf<CMaterialsContainer, 0> {
 public:
  static const ClassInfo kClass;

  CMaterialsContainer() = default;
  ~CMaterialsContainer() override;
  CMaterialsContainer(const CMaterialsContainer&) = delete;
  CMaterialsContainer& operator=(const CMaterialsContainer&) = delete;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
  CMaterialObj* GetAt(std::int32_t index) const { return items_.at(static_cast<std::size_t>(index)); }

  // The list takes ownership.
  void Add(CMaterialObj* material);
  std::int32_t InsertNear(CMaterialObj* material, const CMaterialObj* neighbour, bool before);
  std::int32_t IndexOf(const CMaterialObj* material) const;
  // Takes out without deleting (the caller owns it then).
  bool Remove(CMaterialObj* material);
  bool Delete(CMaterialObj* material);
  void DeleteAt(std::int32_t index);
  void DeleteAll();

  // The built-in catalogue: every entry deleted, then the catalogue appended.
  void FillDefaults();
  static CMaterialsContainer* CreateDefault();

  // The first entry strictly closer than every earlier one; null when none is comparable.
  CMaterialObj* FindClosest(const CMaterialObj* material, std::uint32_t exclude, double* distance) const;

  void serialize(Archive& ar) override;

 private:
  std::vector<CMaterialObj*> items_;
};

// Name checks of the materials editor: the node-name rule and uniqueness within a list.
class CMaterialNameChecker {
 public:
  CMaterialNameChecker(const CMaterialsContainer* list, const CMaterialObj* edited) : list_(list), edited_(edited) {}
  bool IsValidName(const std::string& name) const;
  bool IsUnique(const std::string& name) const;

 private:
  const CMaterialsContainer* list_;
  const CMaterialObj* edited_;
};

// The name of the catalogue's (then the library's) closest solid to these values, when closer
// than 0.1; empty otherwise. A density or heat capacity of 0 is left out of the comparison.
std::string DescribeSolidMaterial(const CMaterialsContainer* builtin, const CMaterialsContainer* library,
                                  double kx, double ky, double kz, double density, double heat_capacity);

// The lists the application holds: its built-in catalogue and the open materials library's list
// (either may be null). The caller keeps them alive while installed.
void SetMaterialLists(const CMaterialsContainer* builtin, const CMaterialsContainer* library);
// DescribeSolidMaterial over the installed lists.
std::string DescribeSolidMaterial(double kx, double ky, double kz, double density, double heat_capacity);

}  // namespace modeller
