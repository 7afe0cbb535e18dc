// The depth-first walk over the model tree: each visited node with its accumulated placement,
// its index, depth and the flags of its ancestors, handed to a visitor.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

struct NodeVisit {
  CTransform transform;  // the visited node's parent frame in the walk's start frame
  CNodeObj* node = nullptr;
  std::int32_t index = 0;
  std::int32_t depth = 0;
  std::uint32_t ancestor_or = 0;
  std::uint32_t ancestor_and = node_flags::kOwnMask;
  CNodeObj* start = nullptr;
};

class INodeProcessor {
 public:
  // Non-zero goes on, 0 ends the whole walk.
  virtual std::int32_t Process(const NodeVisit& visit) = 0;

 protected:
  ~INodeProcessor() = default;
};

class CNodeTreeWalker {
 public:
  CNodeTreeWalker(INodeProcessor* processor, bool visit_groups) : processor_(processor), visit_groups_(visit_groups) {}
  std::int32_t Walk(CNodeObj* start) { return WalkFrom(start, CTransform{}); }
  std::int32_t WalkFrom(CNodeObj* start, const CTransform& transform);
  std::int32_t Visit(const NodeVisit& visit);

 private:
  INodeProcessor* processor_;
  bool visit_groups_;
};

// Collects nodes whose own flags match (flags & mask == value) or whose ancestors' OR matches.
class CNodeCollector : public INodeProcessor {
 public:
  CNodeCollector(std::uint32_t value, std::uint32_t mask, std::uint32_t ancestor_value, std::uint32_t ancestor_mask,
                 std::vector<CNodeObj*>& out)
      : value_(value), mask_(mask), ancestor_value_(ancestor_value), ancestor_mask_(ancestor_mask), out_(out) {}
  std::int32_t Process(const NodeVisit& visit) override;

 private:
  std::uint32_t value_, mask_, ancestor_value_, ancestor_mask_;
  std::vector<CNodeObj*>& out_;
};

}  // namespace modeller
