#include "modeller/imports/stl/facet_tree.hpp"

#include <cmath>

#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/predicates.hpp"

namespace modeller {

CFacetBox::CFacetBox(const CMeshVertex& v) {
  min[0] = max[0] = v.x;
  min[1] = max[1] = v.y;
  min[2] = max[2] = v.z;
}

void CFacetBox::Extend(const CMeshVertex* v) {
  if (!v) return;
  const double p[3] = {v->x, v->y, v->z};
  for (int a = 0; a < 3; ++a) {
    if (p[a] < min[a]) min[a] = p[a];
    if (p[a] > max[a]) max[a] = p[a];
  }
}

void CFacetBox::Extend(const CFacetBox* other) {
  if (!other) return;
  for (int a = 0; a < 3; ++a) {
    if (other->min[a] < min[a]) min[a] = other->min[a];
    if (other->max[a] > max[a]) max[a] = other->max[a];
  }
}

bool CFacetBox::IsHitByRay(const CMeshVertex& p) const {
  return p.x <= max[0] && min[1] <= p.y && p.y <= max[1] && min[2] <= p.z && p.z <= max[2];
}

CFacetTreeNode* CFacetTreeNode::AddChild(CFacetTreeNode* child) {
  if (!child || !child->IsDetached() || (firstChild && firstChild->parent != this)) return nullptr;
  child->next = firstChild;
  if (firstChild) firstChild->previous = child;
  child->parent = this;
  firstChild = child;
  return child;
}

void CFacetTreeNode::FindRayCandidates(const CMeshVertex& p, std::vector<const CFacetBox*>& out) const {
  if (!box || !box->IsHitByRay(p)) return;
  if (!firstChild) {
    out.push_back(box);
    return;
  }
  for (const CFacetTreeNode* c = firstChild; c; c = c->next) c->FindRayCandidates(p, out);
}

void FindRayCandidates(const CFacetTreeNode* node, const CMeshVertex* p, std::vector<const CFacetBox*>& out) {
  if (node && p) node->FindRayCandidates(*p, out);
}

CFacetTree::CFacetTree(const CMeshFaceSet& faces) {
  std::deque<CFacetBox*> list;
  for (const CMeshFace* f : faces.faces()) {
    CFacetBox& b = boxes_.emplace_back(*f->corner0);
    b.Extend(f->corner1);
    b.Extend(f->corner2);
    b.face = f;
    list.push_front(&b);
  }
  if (!list.empty()) root_ = Build(list);
}

CFacetTreeNode* CFacetTree::Build(std::deque<CFacetBox*>& list) {
  CFacetTreeNode* node = &nodes_.emplace_back();
  if (list.size() == 1) {
    node->box = list.front();
    list.clear();
    return node;
  }
  CFacetBox* box = &boxes_.emplace_back();
  for (CFacetBox* b : list) box->Extend(b);
  node->box = box;
  const double dx = box->max[0] - box->min[0], dy = box->max[1] - box->min[1], dz = box->max[2] - box->min[2];
  const int axis = dx > dy ? (dz > dx ? 2 : 0) : (dz > dy ? 2 : 1);
  const double split = (box->min[axis] + box->max[axis]) * 0.5;
  std::deque<CFacetBox*> upper, lower;
  for (CFacetBox* b : list) {
    if ((b->min[axis] + b->max[axis]) * 0.5 > split)
      upper.push_front(b);
    else
      lower.push_front(b);
  }
  auto balance = [](std::deque<CFacetBox*>& empty, std::deque<CFacetBox*>& full) {
    const std::size_t move = (full.size() + 1) / 2;
    for (std::size_t i = 0; i < move; ++i) {
      empty.push_front(full.back());
      full.pop_back();
    }
  };
  if (upper.empty()) balance(upper, lower);
  if (lower.empty()) balance(lower, upper);
  node->AddChild(Build(upper));
  node->AddChild(Build(lower));
  list.clear();
  return node;
}

namespace {

void Dump(std::FILE* out, const CFacetTreeNode* node, int depth) {
  for (int i = 1; i < depth; ++i) std::fputs("  ", out);
  const CFacetBox& b = *node->box;
  std::fprintf(out, "%d - %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f\n", depth, b.min[0], b.max[0], b.min[1], b.max[1],
               b.min[2], b.max[2]);
  for (const CFacetTreeNode* c = node->firstChild; c; c = c->next) Dump(out, c, depth + 1);
}

}  // namespace

void DumpFacetTree(std::FILE* out, const CFacetTreeNode* node) {
  if (out && node) Dump(out, node, 1);
}

bool CMeshFace::CrossesSegment(const CMeshVertex& p, const CMeshVertex& q) const {
  const CMeshVertex *a = corner0, *b = corner1, *c = corner2;
  int sQ = Orient3dSoS(a, b, c, &q), sP = Orient3dSoS(a, b, c, &p);
  const CMeshVertex *v = &q, *u = &p;
  int sV = sQ, sU = sP;
  if (!(sQ >= 0 && sP <= 0)) {
    v = &p;
    u = &q;
    sV = sP;
    sU = sQ;
  }
  return sV >= 0 && sU <= 0 && Orient3dSoS(a, u, c, v) >= 0 && Orient3dSoS(a, b, u, v) >= 0 &&
         Orient3dSoS(b, c, u, v) >= 0;
}

bool IsPointInMesh(const CFacetTreeNode* root, const CMeshVertex* p, bool invert,
                   std::vector<const CFacetBox*>& candidates) {
  if (!root || !p) return false;
  const double X = root->box->max[0];
  // Strictly beyond the mesh, even where a tenth of a tiny X would vanish.
  const double farX = X != 0 ? std::fmax(X + std::fabs(X) / 10, std::nextafter(X, HUGE_VAL)) : 1.0;
  const CMeshVertex far(farX, p->y, p->z, kFarEndKey);
  candidates.clear();
  root->FindRayCandidates(*p, candidates);
  int crossings = 0;
  for (const CFacetBox* box : candidates)
    if (box->face->CrossesSegment(*p, far)) ++crossings;
  const bool odd = crossings % 2 == 1;
  return invert ? !odd : odd;
}

}  // namespace modeller
