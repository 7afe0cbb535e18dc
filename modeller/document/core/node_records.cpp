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
    place.emplace(node, static_cast<std::uint32_t>(nodes.size()));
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
  return WriteState([&object](common::Archive& ar) { ar.writeObject(&object); });
}

std::vector<std::uint8_t> NodeRecordWriter::WriteState(const std::function<void(common::Archive&)>& body) {
  common::MemorySink sink;
  common::Archive ar(static_cast<common::ByteSink&>(sink), "undo");
  if (setup_) setup_(ar);
  ar.setStoreFilter(this);
  named_other_ = false;
  body(ar);
  self_ = nullptr;
  ++written_;
  return sink.take();
}

bool NodeRecordWriter::WriteInstead(common::Archive& ar, common::Persistent& object) {
  if (&object == self_) return false;
  if (auto* node = dynamic_cast<CNodeObj*>(&object)) {
    const auto it = places_.place.find(node);
    // A node outside the tree has no place: it ties the object as any other node named.
    ar.writeForeignTag(it != places_.place.end() ? it->second : 0xFFFFFFFFu);
    const auto* self_node = dynamic_cast<const CNodeObj*>(self_);
    if (self_node == nullptr || node->GetParent() != self_node) {
      named_other_ = true;
      tied_.insert(node);
      if (self_node != nullptr) tied_.insert(self_node);
    }
    return true;
  }
  // A part reached from two records is shared by their objects.
  const auto [it, fresh] = part_owner_.emplace(&object, self_);
  if (!fresh && it->second != self_) {
    if (const auto* a = dynamic_cast<const CNodeObj*>(it->second)) tied_.insert(a);
    if (const auto* b = dynamic_cast<const CNodeObj*>(self_)) tied_.insert(b);
    named_other_ = true;
  }
  return false;
}

}  // namespace modeller
