#include "modeller/forms/frame/select_object_form.hpp"

#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

namespace select_object_form {

bool ShowsBold(const CNodeObj& node) {
  const std::string& name = node.runtimeClass().name;
  for (const char* bold : {"CPackageObj", "CEnclosureObj", "CInteriorObj", "CContainerObj", "CESideObj"})
    if (name == bold) return true;
  return false;
}

void Add(CNodeObj& node, int depth, std::vector<SelectObjectEntry>& out) {
  // A parametric object's children are its own making: it is chosen whole.
  CGroupObj* group = node.AsParametric() == nullptr ? node.AsGroupObj() : nullptr;
  out.push_back({.node = &node,
                 .depth = depth,
                 .image = node.GetImageIndex(),
                 .bold = ShowsBold(node),
                 .dimmed = node.HasFlags(node_flags::kDisabled),
                 .expanded = !node.HasFlags(node_flags::kCollapsed),
                 .hasChildren = group != nullptr});
  if (group == nullptr) return;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    CNodeObj* child = group->GetChildAt(i);
    if (child != nullptr && !child->HasFlags(node_flags::kLeftOutOfPaths)) Add(*child, depth + 1, out);
  }
}

}  // namespace select_object_form

std::vector<SelectObjectEntry> SelectObjectEntries(CNodeObj& root) {
  std::vector<SelectObjectEntry> out;
  select_object_form::Add(root, 0, out);
  return out;
}

CSelectObjectForm::CSelectObjectForm(FormHost host, CNodeObj& root, bool multiple, CNodeObj* initial, Chosen on_ok)
    : CPropDlgBaseForm(std::move(host)),
      entries_(SelectObjectEntries(root)),
      selected_(entries_.size(), false),
      multiple_(multiple),
      initial_(initial),
      onOk_(std::move(on_ok)) {
  SetCaption("Select Object");
  FormControl& tree = Controls().Add(select_object_controls::kTree, ControlKind::kChoice);
  tree.value = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    tree.items.push_back(entries_[i].node->GetName());
    if (entries_[i].node == initial) {
      selected_[i] = true;
      tree.value = static_cast<int>(i);
    }
  }
}

PressOutcome CSelectObjectForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != select_object_controls::kTree) return PressOutcome::Unknown();
  const auto index = static_cast<std::size_t>(Control(id)->value);
  if (multiple_) {
    selected_[index] = !selected_[index];
  } else {
    selected_.assign(selected_.size(), false);
    selected_[index] = true;
  }
  return std::nullopt;
}

void CSelectObjectForm::SelectNodes(const std::vector<CNodeObj*>& nodes) {
  selected_.assign(selected_.size(), false);
  for (CNodeObj* node : nodes)
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].node == node) {
        selected_[i] = true;
        if (!multiple_) return;
      }
}

void CSelectObjectForm::StoreProperties() {
  result_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (selected_[i]) result_.push_back(entries_[i].node);
  if (onOk_) onOk_(result_);
}

}  // namespace modeller
