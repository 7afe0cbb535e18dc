#include "modeller/solver-input/input-set/least_checks.hpp"

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace {

bool CyclicSidesPair(CEnclosureObj& enclosure, std::string& message) {
  for (int axis = 0; axis < 3; ++axis) {
    CESideObj* low = enclosure.GetSideOf(axis, 0);
    CESideObj* high = enclosure.GetSideOf(axis, 1);
    if (low == nullptr || high == nullptr) continue;
    const bool low_cyclic = low->GetSideKind() == kPropsECY, high_cyclic = high->GetSideKind() == kPropsECY;
    if (low_cyclic == high_cyclic) continue;
    const CESideObj* lone = low_cyclic ? low : high;
    const CESideObj* other = low_cyclic ? high : low;
    message = "The enclosure side \"" + lone->GetName() + "\" is cyclic but its opposite side \"" + other->GetName() +
              "\" is not: cyclic sides come in pairs.";
    return false;
  }
  return true;
}

// Walks the enabled objects of the model for the first one the solver could not take.
struct ObjectChecks : INodeProcessor {
  CNodeObj* root = nullptr;
  std::string message;
  std::int32_t Process(const NodeVisit& visit) override {
    CNodeObj* node = visit.node;
    if (HoldsControlCharacter(node->GetName())) {
      message = "The name of the object \"" + GetNodePath(node->GetParent(), root, true) + "/" +
                ReplaceControlCharacters(node->GetName()) +
                "\" holds a control character (a line break or a tab): rename the object.";
      return 0;
    }
    CCompObj* comp = node->AsCompObj();
    if (comp == nullptr || comp->HasFlags(node_flags::kDisabled) || (visit.ancestor_or & node_flags::kDisabled) != 0)
      return 1;
    if (const auto* network = dynamic_cast<const CProps_RNT*>(comp->GetProps())) {  // the network's resistors
      bool solvable = !network->resistors.empty();
      for (const TNetworkResistor& r : network->resistors)
        solvable = solvable && std::isfinite(r.resistance) && r.resistance > 0.0;
      if (!solvable) {
        message = "The resistors network \"" + GetNodePath(comp, root, true) +
                  "\" has no resistances to solve: every resistor needs a resistance above zero.";
        return 0;
      }
    }
    return 1;
  }
};

}  // namespace

bool PassesLeastChecks(CKelviaDoc& doc, std::string& message) {
  CPackageObj* root = doc.GetRoot();
  if (root == nullptr) return true;
  if (root->GetEnclosure() != nullptr && !CyclicSidesPair(*root->GetEnclosure(), message)) return false;
  ObjectChecks checks;
  checks.root = root;
  CNodeTreeWalker(&checks, true).Walk(root);
  if (checks.message.empty()) return true;
  message = checks.message;
  return false;
}

}  // namespace modeller
