#include "modeller/objects/parametric/initial_temperatures.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/tree_walk.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

class CInitialTemperatureSetter final : public INodeProcessor {
 public:
  explicit CInitialTemperatureSetter(double temperature) : temperature_(temperature) {}
  std::int32_t Process(const NodeVisit& visit) override {
    CNodeObj* node = visit.node;
    if (CCompObj* comp = node->AsCompObj(); comp != nullptr && comp->GetProps() != nullptr) {
      CModelProps* set = comp->GetProps();
      ScalarView initial;
      if (set->GetInitialTemperature(initial) && initial) initial->Set(temperature_);
      // A patch's ambient is its boundary condition, not a start value: only one that follows
      // the ambient temperature takes the new one; its own value stays.
      // The wall patch's ambient.
      if (auto* patch = dynamic_cast<CProps_EWP*>(set); patch != nullptr && patch->useDocumentAmbient != 0) {
        patch->UpdateAmbient();
        patch->ambientTemperature.SetFunction(nullptr);
        patch->ambientTemperature.SetValue(temperature_);
      }
    } else if (CParametricObj* object = node->AsParametric(); object != nullptr && object->GetLayout() != nullptr) {
      ScalarView initial;
      if (object->GetLayout()->GetInitialTemperatureProp(initial) && initial) initial->Set(temperature_);
    }
    return 1;
  }

 private:
  double temperature_;
};

}  // namespace

void SetInitialTemperatures(CNodeObj* root, double temperature) {
  if (root == nullptr) return;
  CInitialTemperatureSetter setter(temperature);
  CNodeTreeWalker(&setter, true).Walk(root);
}

void ResetInitialTemperatures(CKelviaDoc& doc, double temperature, double pressure) {
  CCommit commit = doc.Commit(CommitKind::kProjectWhole, "Initial Temperatures");
  commit.Stage(Change::kProperties);
  if (CGlobalSettings* settings = doc.GetGlobalSettings()) {
    settings->fPressure = pressure;
    settings->fTemperature = temperature;
  }
  SetInitialTemperatures(doc.GetRoot(), temperature);
  commit.Push();
}

}  // namespace modeller
