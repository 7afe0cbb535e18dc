// Bringing projects of older program versions up to date after they are read: visitors over the
// project objects and then the model, each run when the project's version word lies below its
// bound. Objects of kinds outside the model library (boards, racks, heat sinks, imported bodies)
// take part through small role interfaces that they implement.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/document/updaters/imp_obj_updater.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

// Roles of parametric objects that the updaters act on.
class IRebuildableRole {
 public:
  virtual ~IRebuildableRole() = default;
  virtual void Rebuild() = 0;
};
class IRackRole : public IRebuildableRole {
 public:
  // The layout's maximum temperature (K); the result viewer shows it with the rack's group.
  virtual double MaxTemperature() const = 0;
};
class IHeatSinkPinsRole : public IRebuildableRole {
 public:
  // The layout's switch that asks for a rebuild, and whether its pins are cylinders.
  virtual bool NeedsRebuild() const = 0;
  virtual bool HasCylinderPins() const = 0;
  // An old file's sink that cannot be rebuilt as a regular one (it keeps its file's parts).
  virtual bool IsInvalidConversion() const { return false; }
};
class ILayeredBoardRole {
 public:
  virtual ~ILayeredBoardRole() = default;
  // The old board group marked for replacement, or null.
  virtual CNodeObj* OldBoardGroup() const = 0;
  // Replaces the old board group (detached from the board) by a new one filled from it; false
  // when there was none.
  virtual bool ReplaceOldBoardGroup() = 0;
};

class CProps_RES;
class CProps_FANx;

// Objects without a component role whose layout holds a property set of the model's kinds.
class ILayoutPropsRole {
 public:
  virtual ~ILayoutPropsRole() = default;
  // The resistor set of an IC package's resistor-model layout, or null.
  virtual CProps_RES* ResistorModelProps() { return nullptr; }
  // The fan set of a fan-hub-and-shroud or crossflow-fan layout, or null.
  virtual CProps_FANx* FanProps() { return nullptr; }
};

struct UpdaterContext {
  CNodeObj* root = nullptr;             // the model
  CNodeObj* projectObjects = nullptr;   // walked first
  bool hasGlobalSettings = false;
  double ambientPressure = 101325.0;    // Pa
  double fluidDensity = 1.0;            // kg/m3
  BatchRunner runBatch;                 // the progress window of long rebuilds (none: silent)
  // Told of a node about to leave the tree, so that nothing keeps pointing into it.
  std::function<void(CNodeObj*)> nodeLeaving;
};

// Runs the updaters whose bound `update_version` lies below (in the document's order) and
// returns their names.
std::vector<std::string> RunLoadTimeUpdaters(const UpdaterContext& context, std::uint32_t update_version);

// The single visitors (each over one tree); exposed for their tests.
void RunAmbientUpdater(CNodeObj* tree, double ambient_pressure);
void FixEnclosureSidePressures(CPackageObj* package, double ambient_pressure);
void RunFanUpdater(CNodeObj* tree, std::vector<const CModelProps*>& handled);
void RunHsrcUpdater(CNodeObj* tree, CNodeObj* root);
void RunFSRTransformer(CNodeObj* tree, double fluid_density);
void RunRMUpdater(CNodeObj* tree);
void RunSolidBlockUpdater(CNodeObj* tree);
void RunCutoutUpdater(CNodeObj* tree);
void RunGrpObjUpdater(CNodeObj* tree);
void RunRoleUpdater(CNodeObj* tree, const char* role);  // "rack", "heatsink", "impobj", "pcb"
void RunPcbUpdater(CNodeObj* tree, const std::function<void(CNodeObj*)>& node_leaving);
// The heat sinks of an old project that could not be converted to regular ones, in tree order,
// for the document to list.
std::vector<CNodeObj*> ListInvalidHeatSinks(CNodeObj* tree);

}  // namespace modeller
