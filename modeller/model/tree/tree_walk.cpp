#include "modeller/model/tree/tree_walk.hpp"

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

std::int32_t CNodeTreeWalker::WalkFrom(CNodeObj* start, const CTransform& transform) {
  if (processor_ == nullptr || start == nullptr) return 1;
  NodeVisit visit;
  visit.transform = transform;
  visit.node = start;
  visit.start = start;
  return Visit(visit);
}

std::int32_t CNodeTreeWalker::Visit(const NodeVisit& visit) {
  CGroupObj* group = visit.node->AsGroupObj();
  if (group == nullptr) return processor_->Process(visit);
  if (visit_groups_ && processor_->Process(visit) == 0) return 0;
  const std::int32_t count = group->GetChildCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CNodeObj* child = group->GetChildAt(i);
    if (child == nullptr) break;  // the processor took children out
    NodeVisit next;
    next.transform.SetProduct(visit.transform, child->GetTransform());
    next.node = child;
    next.index = i;
    next.depth = visit.depth + 1;
    next.ancestor_or = visit.ancestor_or | group->GetFlags();
    next.ancestor_and = visit.ancestor_and & group->GetFlags();
    next.start = visit.start;
    if (Visit(next) == 0) return 0;
  }
  return 1;
}

std::int32_t CNodeCollector::Process(const NodeVisit& visit) {
  const std::uint32_t flags = visit.node->GetFlags();
  const bool own = (mask_ != 0 || value_ != 0) && (flags & mask_) == value_;
  const bool inherited = ancestor_mask_ != 0 && (visit.ancestor_or & ancestor_mask_) == ancestor_value_;
  if (own || inherited) out_.push_back(visit.node);
  return 1;
}

}  // namespace modeller
