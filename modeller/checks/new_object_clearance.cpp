#include "modeller/checks/new_object_clearance.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "modeller/checks/component_conflicts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

// Each try rebuilds the pre-processed model: enough to step past a few neighbours on every
// axis, few enough that an insertion into a large model stays quick.
constexpr std::size_t kMostTries = 48;
constexpr std::size_t kShiftsPerAxis = 6;

using Shift = std::array<double, 3>;

struct Standing {
  TBox3D box;                // the new object's world box
  bool conflicts = false;    // with anything but itself, or with the enclosure's bounds
};

bool IsMine(const CPreprocObj& o, const CNodeObj& node) { return InSubtree(o.GetNode(), &node); }

bool Near(const TBox3D& a, const TBox3D& b, double margin) {
  for (int k = 0; k < 3; ++k)
    if (a.max(k) + margin < b.min(k) || b.max(k) + margin < a.min(k)) return false;
  return true;
}

// The pairs of the component conflict check that hold the new object, and its bounds against the
// enclosure's, on the model as it stands now.
Standing Examine(CPreprocModelData& data, CNodeObj* root, const CNodeObj& node) {
  data.ForceRebuild();
  data.Rebuild(root);
  Standing s;
  const double tol = data.GetTolerance();
  const auto& objects = data.Objects();
  std::vector<const CPreprocObj*> mine, others;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i);
    if (IsMine(*objects[i], node)) mine.push_back(objects[i].get());
    else if (n != data.FloorIndex() && n != data.CeilingIndex()) others.push_back(objects[i].get());
  }
  if (mine.empty()) return s;
  s.box = mine.front()->GetBox();
  for (const CPreprocObj* m : mine) s.box.Include(m->GetBox());
  double size[3] = {0, 0, 0};
  root->GetSize(size);
  for (int k = 0; k < 3; ++k)
    if (s.box.min(k) < -tol || s.box.max(k) > size[k] + tol) s.conflicts = true;
  for (const CPreprocObj* m : mine) {
    if (s.conflicts) break;
    for (const CPreprocObj* o : others) {
      if (!Near(m->GetBox(), o->GetBox(), 2 * tol)) continue;
      const bool later = m->GetIndex() > o->GetIndex();
      if (!CheckObjectPair(later ? *m : *o, later ? *o : *m, tol)) {
        s.conflicts = true;
        break;
      }
    }
  }
  return s;
}

// World axes the object may not move along: across its enclosure side, across its board.
std::array<bool, 3> FixedAxes(const CPreprocModelData& data, CNodeObj& node, CNodeObj* root) {
  std::array<bool, 3> fixed{false, false, false};
  for (const auto& o : data.Objects())
    if (IsMine(*o, node) && o->GetEnclosureSide() >= 0) fixed[static_cast<std::size_t>(o->GetEnclosureSide() / 2 % 3)] = true;
  // A data-centre unit keeps the height its placement mode gave it (on the floor, at the ceiling).
  if (dynamic_cast<IDataCentreRole*>(&node) != nullptr) fixed[1] = true;
  for (CNodeObj* n = node.GetParent(); n != nullptr; n = n->GetParent())
    if (n->AsNewPcb() != nullptr) {
      CTransform board;
      if (GetRelativeTransform(board, n, root)) {
        const int normal = board.InverseAxisIndex(2);
        if (normal >= 0 && normal < 3) fixed[static_cast<std::size_t>(normal)] = true;
      }
      break;
    }
  return fixed;
}

// The shifts along one axis that bring a face of the object to a face of a neighbour (flush, and
// a little beyond for the kinds that may not even touch) or inside the enclosure, smallest first;
// each keeps the object within the enclosure on that axis.
std::vector<double> AxisShifts(const CPreprocModelData& data, const CNodeObj& node, const TBox3D& box, int axis,
                               double length) {
  const double tol = data.GetTolerance();
  const double extent = box.max(axis) - box.min(axis);
  // Clear of the touching rule's tolerance by a margin the grid can still resolve.
  const double gap = std::max(100 * tol, 0.02 * std::min(length, std::max(extent, 0.05 * length)));
  std::vector<double> faces = {0.0, length};
  for (const auto& o : data.Objects())
    if (!IsMine(*o, node) && Near(o->GetBox(), box, gap)) {
      faces.push_back(o->GetBox().min(axis));
      faces.push_back(o->GetBox().max(axis));
    }
  std::vector<double> shifts;
  for (double f : faces)
    for (double g : {0.0, gap}) {
      shifts.push_back(f + g - box.min(axis));  // the object's lower face beyond the face
      shifts.push_back(f - g - box.max(axis));  // its upper face short of it
    }
  const auto inside = [&](double d) { return box.min(axis) + d >= -tol && box.max(axis) + d <= length + tol; };
  std::erase_if(shifts, [&](double d) { return std::fabs(d) <= tol || !inside(d); });
  std::sort(shifts.begin(), shifts.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  shifts.erase(std::unique(shifts.begin(), shifts.end(), [tol](double a, double b) { return std::fabs(a - b) <= tol; }),
               shifts.end());
  if (shifts.size() > kShiftsPerAxis) shifts.resize(kShiftsPerAxis);
  shifts.insert(shifts.begin(), 0.0);
  return shifts;
}

// Moves the node by a world shift, through its parent's frame.
void MoveBy(CNodeObj& node, CNodeObj* root, const Shift& world) {
  CTransform parent;
  if (node.GetParent() == nullptr || !GetRelativeTransform(parent, node.GetParent(), root)) return;
  double local[3];
  common::ApplyAxisRotationInverse(world.data(), parent.Rot, local);
  CTransform t = node.GetTransform();
  for (int k = 0; k < 3; ++k) t.Trans[static_cast<std::size_t>(k)] += local[k];
  node.SetTransform(t);
}

double Length(const Shift& s) { return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]); }

}  // namespace

ClearanceOutcome MoveNewObjectClear(CKelviaDoc& doc, CNodeObj& node) {
  CNodeObj* root = doc.GetRoot();
  if (root == nullptr || !InSubtree(&node, root)) return ClearanceOutcome::kClear;
  CPreprocModelData data(&doc);
  const Standing first = Examine(data, root, node);
  if (!first.conflicts) return ClearanceOutcome::kClear;
  double size[3] = {0, 0, 0};
  root->GetSize(size);
  const std::array<bool, 3> fixed = FixedAxes(data, node, root);
  std::array<std::vector<double>, 3> along;
  for (int k = 0; k < 3; ++k)
    along[static_cast<std::size_t>(k)] =
        fixed[static_cast<std::size_t>(k)] ? std::vector<double>{0.0} : AxisShifts(data, node, first.box, k, size[k]);
  // One axis first, the least distance overall: combinations of the axes' own shifts by length.
  std::vector<Shift> tries;
  for (double dx : along[0])
    for (double dy : along[1])
      for (double dz : along[2])
        if (dx != 0 || dy != 0 || dz != 0) tries.push_back({dx, dy, dz});
  std::stable_sort(tries.begin(), tries.end(), [](const Shift& a, const Shift& b) {
    const auto axes = [](const Shift& s) { return (s[0] != 0) + (s[1] != 0) + (s[2] != 0); };
    return axes(a) != axes(b) ? axes(a) < axes(b) : Length(a) < Length(b);
  });
  if (tries.size() > kMostTries) tries.resize(kMostTries);
  Shift at{0, 0, 0};
  for (const Shift& s : tries) {
    MoveBy(node, root, {s[0] - at[0], s[1] - at[1], s[2] - at[2]});
    at = s;
    if (!Examine(data, root, node).conflicts) return ClearanceOutcome::kMoved;
  }
  MoveBy(node, root, {-at[0], -at[1], -at[2]});
  return ClearanceOutcome::kNoFreePlace;
}

const char* ClearanceStatusText(ClearanceOutcome outcome) {
  return outcome == ClearanceOutcome::kNoFreePlace
             ? "The new object conflicts with the model where it was placed: no free place was found for it"
             : "";
}

}  // namespace modeller
