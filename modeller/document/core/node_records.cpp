#include "modeller/document/core/node_records.hpp"

#include <utility>

#include "common/archive/byte_stream.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

TreePlaces::TreePlaces(const std::vector<CNodeObj*>& tops) {
  std::vector<CNodeObj*> stack;
  for (CNodeObj* top : tops) {
    if (top != nullptr) stack.push_back(top);
    Walk(stack);
  }
}

void TreePlaces::Walk(std::vector<CNodeObj*>& stack) {
  while (!stack.empty()) {
    CNodeObj* node = stack.back();
    stack.pop_back();
    numbers_.assign(node, static_cast<std::uint32_t>(nodes.size() + 1));
    nodes.push_back(node);
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = group->GetChildCount(); i-- > 0;) stack.push_back(group->GetChildAt(i));
  }
}

bool SameShape(const TreePlaces& a, const TreePlaces& b) {
  if (a.nodes.size() != b.nodes.size()) return false;
  for (std::size_t i = 0; i < a.nodes.size(); ++i) {
    CNodeObj* x = a.nodes[i];
    CNodeObj* y = b.nodes[i];
    if (&x->runtimeClass() != &y->runtimeClass()) return false;
    const CGroupObj* gx = x->AsGroupObj();
    const CGroupObj* gy = y->AsGroupObj();
    if ((gx == nullptr) != (gy == nullptr)) return false;
    if (gx != nullptr && gx->GetChildCount() != gy->GetChildCount()) return false;
  }
  return true;
}

NodeRecordWriter::NodeRecordWriter(const TreePlaces& places, Setup setup)
    : places_(places), setup_(std::move(setup)) {}

std::vector<std::uint8_t> NodeRecordWriter::Write(common::Persistent& object) {
  self_ = &object;
  self_node_ = object.isKindOf(CNodeObj::kClass) ? static_cast<const CNodeObj*>(&object) : nullptr;
  const std::int64_t place = places_.PlaceOf(self_node_);
  self_id_ = place >= 0 ? static_cast<std::uint32_t>(place + 1) : next_other_id_++;
  return WriteState([&object](common::Archive& ar) { ar.writeObject(&object); });
}

std::vector<std::uint8_t> NodeRecordWriter::WriteState(const std::function<void(common::Archive&)>& body) {
  common::MemorySink sink;
  common::Archive ar(static_cast<common::ByteSink&>(sink), "undo");
  if (setup_) setup_(ar);
  ar.setStoreFilter(this);
  named_other_ = false;
  if (self_ == nullptr) self_id_ = next_other_id_++;
  body(ar);
  self_ = nullptr;
  self_node_ = nullptr;
  ++written_;
  return sink.take();
}

bool NodeRecordWriter::WriteInstead(common::Archive& ar, common::Persistent& object) {
  if (&object == self_) return false;
  if (object.isKindOf(CNodeObj::kClass)) {
    const auto* node = static_cast<const CNodeObj*>(&object);
    const std::int64_t place = places_.PlaceOf(node);
    // A node outside the tree has no place: it ties the object as any other node named.
    ar.writeForeignTag(place >= 0 ? static_cast<std::uint32_t>(place) : 0xFFFFFFFFu);
    if (self_node_ == nullptr || node->GetParent() != self_node_) {
      named_other_ = true;
      tied_.insert(node);
      if (self_node_ != nullptr) tied_.insert(self_node_);
    }
    return true;
  }
  // A part reached from two records is shared by their objects.
  const std::uint32_t owner = part_owner_.find(&object);
  if (owner == 0) {
    part_owner_.assign(&object, self_id_);
  } else if (owner != self_id_) {
    TieOwner(owner);
    if (self_node_ != nullptr) tied_.insert(self_node_);
    named_other_ = true;
  }
  return false;
}

void NodeRecordWriter::TieOwner(std::uint32_t owner) {
  if (owner >= 1 && owner <= places_.nodes.size()) tied_.insert(places_.nodes[owner - 1]);
}

}  // namespace modeller
