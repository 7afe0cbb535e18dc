#include "modeller/forms/look/probe_collect_dlg_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace pc = probe_collect_controls;

namespace {

class ProbeLineCollector : public INodeProcessor {
 public:
  ProbeLineCollector(CNodeObj* root, const CNodeObj* current, std::vector<ProbeLine>& out)
      : root_(root), current_(current), out_(out) {}
  std::int32_t Process(const NodeVisit& visit) override {
    CNodeObj* node = visit.node;
    CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
    if (comp == nullptr || node == current_) return 1;
    const CModelProps* set = comp->GetProps();
    const bool gauge = set != nullptr && set->GetKind() == kPropsGAU;
    if (!gauge && !IsProbeObject(comp)) return 1;
    const bool probe = set != nullptr && set->GetKind() == kPropsMPO;
    // Below a node hidden from the listings the path leaves that node out, and the table's
    // name would find nothing: such an object cannot be named, so it is not offered.
    std::string path = GetNodePath(node, root_, true);
    if (FindNodeByPath(root_, path) != node) return 1;
    out_.push_back({std::move(path), probe ? pc::kProbeImage : pc::kOtherImage, comp});
    return 1;
  }

 private:
  CNodeObj* root_;
  const CNodeObj* current_;
  std::vector<ProbeLine>& out_;
};

}  // namespace

std::vector<ProbeLine> CollectProbeLines(const CKelviaDoc& doc) {
  std::vector<ProbeLine> lines;
  CNodeObj* root = doc.GetRoot();
  if (root == nullptr) return lines;
  ProbeLineCollector collector(root, doc.GetCurrentObject(), lines);
  CNodeTreeWalker(&collector, false).Walk(root);
  return lines;
}

CProbeCollectDlgForm::CProbeCollectDlgForm(FormHost host, const CKelviaDoc& doc)
    : CPropDlgBaseForm(std::move(host)), lines_(CollectProbeLines(doc)) {
  SetCaption(pc::kCaption);
  std::vector<std::string> items;
  items.reserve(lines_.size());
  for (const ProbeLine& line : lines_) items.push_back(line.path);
  AddChoice(pc::kList, &selected_, std::move(items));
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

void CProbeCollectDlgForm::StoreProperties() {
  const bool one = selected_ >= 0 && static_cast<std::size_t>(selected_) < lines_.size();
  chosen_ = one ? lines_[static_cast<std::size_t>(selected_)].path : std::string();
}

}  // namespace modeller
