#include "modeller/document/core/selection_set.hpp"

#include "modeller/document/core/object_roles.hpp"

namespace modeller {

void SelectionSet::Set(const std::vector<CNodeObj*>& list) {
  Discard();
  for (CNodeObj* node : list)
    if (node != nullptr) nodes_.emplace_back(node);
}

void SelectionSet::Apply() {
  if (nodes_.empty()) return;
  if (backup_.empty())
    for (const auto& node : nodes_) backup_.emplace_back(node->Clone());
  CNodeObj* first = nodes_.front().get();
  for (std::size_t i = 1; i < nodes_.size(); ++i)
    if (auto* role = dynamic_cast<ISelectedPropertiesRole*>(nodes_[i].get())) role->CopySelectedPropertiesFrom(first);
}

void SelectionSet::Restore() {
  // The first object is the one the dialog edited; the others get their own settings back.
  for (std::size_t i = 1; i < nodes_.size() && i < backup_.size(); ++i)
    if (auto* role = dynamic_cast<ISelectedPropertiesRole*>(nodes_[i].get()))
      role->CopySelectedPropertiesFrom(backup_[i].get());
}

void SelectionSet::Discard() {
  backup_.clear();
  nodes_.clear();
}

}  // namespace modeller
