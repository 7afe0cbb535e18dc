// A document stand-in for the model's tests: records hints and answers from plain fields.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller::testing {

// Also a holder of sets and shapes (SetOwner, SetHolder) whose document is this one.
class FakeDocument : public IModelDocument, public IDocumentMember {
 public:
  IModelDocument* GetDocument() const override { return const_cast<FakeDocument*>(this); }
  struct Hint {
    std::uint64_t flags;
    CNodeObj* object;
  };

  void NotifyUpdate(const void*, std::uint64_t hint, CNodeObj* object) override {
    if (held_ > 0)
      held_flags_ |= hint;
    else
      hints.push_back({hint, object});
  }
  void NodeDestroyed(CNodeObj* node) override { NotifyUpdate(nullptr, hints::kNodeDestroyed, node); }
  void HoldUpdates() override { ++held_; }
  void ReleaseUpdates(bool send) override {
    if (--held_ == 0 && send && held_flags_ != 0) hints.push_back({std::exchange(held_flags_, 0), nullptr});
  }
  CNodeObj* GetModelRoot() override { return root; }
  bool GetRootPackageSize(double size[3]) override {
    if (!has_package) return false;
    for (int i = 0; i < 3; ++i) size[i] = package_size[i];
    return true;
  }
  CNodeObj* GetActiveContainer() override { return active; }
  ContainerKind GetContainerKind(const CNodeObj* object) override {
    return library_groups.count(object) ? ContainerKind::LibraryObject : ContainerKind::Model;
  }
  bool IsNewProjectSetup() override { return new_project; }
  CNodeObj* GetSelectableObject(CNodeObj* node) override { return selectable ? selectable(node) : node; }
  void SetObjectDisabled(CNodeObj* node, bool disable) override { disabled_calls.push_back({node, disable}); }
  double GetMinObjectSize() override { return min_object_size; }
  bool IsTransient() override { return transient; }
  bool HasGlobalSettings() override { return true; }
  double GetAmbientTemperature() override { return ambient_temperature; }
  double GetAmbientPressure() override { return ambient_pressure; }
  std::int32_t GetTurbulenceModel() override { return turbulence_model; }
  double GetKinematicViscosity() override { return kinematic_viscosity; }
  double GetFluidConductivity() override { return fluid_conductivity; }
  bool HasRoomSettings() override { return room; }
  bool IsRoomFixedId(const GUID& id) override { return room_ids.count(id) != 0; }
  std::string GetProjectTitle() override { return project_title; }
  bool ReportIncludesObject(const std::string& path) override { return report_all || report_names.count(path); }
  common::CTexturesLibsContainer* GetTexturesContainer() override { return &textures; }
  ModelServices* Services() override { return services; }

  std::vector<Hint> hints;
  CNodeObj* root = nullptr;
  CNodeObj* active = nullptr;
  bool has_package = false;
  double package_size[3] = {1, 1, 1};
  std::set<const CNodeObj*> library_groups;
  bool new_project = false;
  CNodeObj* (*selectable)(CNodeObj*) = nullptr;
  std::vector<std::pair<CNodeObj*, bool>> disabled_calls;
  double min_object_size = 1e-6;
  bool transient = false;
  double ambient_temperature = 293.15;
  double ambient_pressure = 101325.0;
  std::int32_t turbulence_model = 0;
  double kinematic_viscosity = 1.5e-5;
  double fluid_conductivity = 0.026;
  bool room = false;
  std::set<GUID> room_ids;
  bool report_all = false;
  std::set<std::string> report_names;
  std::string project_title;
  common::CTexturesLibsContainer textures;
  ModelServices* services = nullptr;  // the hooks a test hands the model (none: no program)

 private:
  int held_ = 0;
  std::uint64_t held_flags_ = 0;
};

}  // namespace modeller::testing
