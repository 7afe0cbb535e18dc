#include "modeller/checks/overlap_trim.hpp"

#include <cmath>
#include <set>
#include <utility>

#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

bool Overlap(const TBox3D& a, const TBox3D& b, double tol) {
  for (int k = 0; k < 3; ++k)
    if (!(a.min(k) + tol < b.max(k) && b.min(k) + tol < a.max(k))) return false;
  return true;
}

const char kAxisLetter[3] = {'x', 'y', 'z'};

// The axes a part may be cut across in the active container. A cylinder is cut along its own
// axis only: a cut across it would leave it narrower one way than the other, no longer round.
// A part standing on a board is not cut across the board (its foot would leave the board).
unsigned AllowedAxes(CKelviaDoc& doc, CNodeObj& part) {
  unsigned axes = 7u;
  const CCompObj* comp = part.AsCompObj();
  if (comp != nullptr && comp->GetGeometry() != nullptr && comp->GetGeometry()->GetGeomKind() == kGeomCylinder) {
    const int along = doc.GetObjectTransform(&part).InverseAxisIndex(2);
    if (along >= 0) axes = 1u << along;
  }
  CGroupObj* parent = part.GetParent();
  if (parent == nullptr || parent->AsNewPcb() == nullptr) return axes;
  CTransform board;
  if (!GetRelativeTransform(board, parent, doc.GetActiveContainer())) return axes;
  const int across = board.InverseAxisIndex(2);
  return across < 0 ? axes : axes & ~(1u << across);
}

// The object takes the box's extents as its size (a package refuses one its parts do not fit).
bool TakesBox(CKelviaDoc& doc, const CNodeObj& part, const TBox3D& box) {
  const CTransform placement = doc.GetObjectTransform(const_cast<CNodeObj*>(&part));
  double size[3];
  part.GetSize(size);
  for (int i = 0; i < 3; ++i) size[placement.Rot.index[static_cast<std::size_t>(i)]] = box.max(i) - box.min(i);
  return part.IsValidSize(size);
}

std::string Percent(double fraction) {
  return std::to_string(static_cast<int>(std::lround(100.0 * fraction))) + " %";
}

}  // namespace

std::optional<TrimCut> TrimToFace(const TBox3D& later, const TBox3D& earlier, unsigned axes, double tol) {
  if (!Overlap(later, earlier, tol)) return std::nullopt;
  std::optional<TrimCut> best;
  double best_kept = 0.0;
  for (int a = 0; a < 3; ++a) {
    if ((axes & (1u << a)) == 0) continue;
    const double length = later.max(a) - later.min(a);
    if (!(length > 0.0)) continue;
    for (const bool upper : {true, false}) {
      // The upper face comes down onto the earlier's lower face, or the lower face up onto its upper.
      const double kept = upper ? earlier.min(a) - later.min(a) : later.max(a) - earlier.max(a);
      if (!(kept > tol) || !(kept > best_kept * length)) continue;
      TrimCut cut{later, a, upper};
      (upper ? cut.box.max(a) : cut.box.min(a)) = upper ? earlier.min(a) : earlier.max(a);
      best = cut;
      best_kept = kept / length;
    }
  }
  return best;
}

CNodeObj* ConflictPart(CKelviaDoc& doc, const std::string& path) {
  CNodeObj* active = doc.GetActiveContainer();
  if (active == nullptr || path.empty()) return nullptr;
  CNodeObj* node = FindNodeByPath(active, path[0] == '/' ? path : "/" + path);
  for (CNodeObj* n = node; n != nullptr && n != active; n = n->GetParent())
    if (n->AsParametric() != nullptr) return n;
  return node;
}

TrimReport TrimConflictingParts(CKelviaDoc& doc, const std::vector<const CComponentConflict*>& conflicts, double tol) {
  TrimReport report;
  CNodeObj* active = doc.GetActiveContainer();
  if (active == nullptr) return report;
  // By path: a package's trim rebuilds its parts, and the current one may be among them.
  const CNodeObj* current = doc.GetCurrentObject();
  const std::string was_current = current != nullptr ? GetNodePath(current, active, false) : std::string();
  CCommit commit = doc.Commit(CommitKind::kProject, "Trim Overlapping Parts");
  std::set<std::pair<const CNodeObj*, const CNodeObj*>> seen;
  for (const CComponentConflict* c : conflicts) {
    if (c == nullptr || c->reason != CComponentConflict::kOverlap) continue;
    if (c->geomKind1 == -1 || c->geomKind2 == -1) {
      report.lines.push_back(c->path1 + " and " + c->path2 + ": not two parts, left as they are");
      continue;
    }
    CNodeObj* later = ConflictPart(doc, c->path1);
    CNodeObj* earlier = ConflictPart(doc, c->path2);
    if (later == nullptr || earlier == nullptr || later == earlier || !seen.insert({later, earlier}).second) continue;
    const std::string later_name = GetNodePath(later, active, false);
    const std::string earlier_name = GetNodePath(earlier, active, false);
    const TBox3D lbox = doc.BoxInActiveContainer(later), ebox = doc.BoxInActiveContainer(earlier);
    if (!Overlap(lbox, ebox, tol)) continue;  // answered by a cut made before
    const std::optional<TrimCut> cut = TrimToFace(lbox, ebox, AllowedAxes(doc, *later), tol);
    if (!cut) {
      report.lines.push_back(later_name + " cannot be trimmed clear of " + earlier_name +
                             " (no face of it leaves part of the object); move one of them");
      continue;
    }
    if (!TakesBox(doc, *later, cut->box) || !doc.SetCurrentObject(later, true, true, true) ||
        !doc.SetCurrentObjectBox(cut->box)) {
      report.lines.push_back(later_name + " refuses the trim to " + earlier_name + "; move one of them");
      continue;
    }
    const double length = lbox.max(cut->axis) - lbox.min(cut->axis);
    const double kept = cut->box.max(cut->axis) - cut->box.min(cut->axis);
    report.lines.push_back(later_name + " trimmed along " + kAxisLetter[cut->axis] + " to the " +
                           (cut->upper ? "lower" : "upper") + " face of " + earlier_name + " (" + Percent(kept / length) +
                           " of it kept)");
    ++report.trimmed;
  }
  if (report.trimmed > 0) commit.Push();
  doc.SetCurrentObject(was_current.empty() ? nullptr : FindNodeByPath(active, was_current), true, true, true);
  return report;
}

}  // namespace modeller
