#include "modeller/forms/checks/mates_page_form.hpp"

#include <algorithm>
#include <cctype>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The path from the object's topmost parent.
std::string PathFromTop(const CNodeObj* node) {
  const CNodeObj* top = node;
  while (top->GetParent() != nullptr) top = top->GetParent();
  return GetNodePath(node, top, false);
}

MateRow RowOf(const CMateObj& mate, const std::string& search, bool by_path, std::int32_t group, std::int32_t entry) {
  MateRow row;
  const TAnchorPoint p = mate.GetAnchorPoint(false);
  row.node = p.node;
  row.name = p.node ? p.node->GetName() : std::string();
  row.axis = p.axis;
  row.side = p.side;
  row.coordinate = p.coordinate;
  row.groupIndex = group;
  row.entryIndex = entry;
  const std::string text = p.node ? (by_path ? PathFromTop(p.node) : row.name) : std::string();
  row.matched = search.empty() || Upper(text).find(search) != std::string::npos;
  return row;
}

}  // namespace

MatesPage BuildMateGroups(CKelviaDoc& doc, const std::string& search_text, bool broken_only) {
  MatesPage page;
  const bool by_path = search_text.find('/') != std::string::npos;
  const std::string search = Upper(search_text);
  const std::vector<Ref<CMateAnchor>> groups = doc.Mates();
  for (std::size_t j = 0; j < groups.size(); ++j) {
    if (!groups[j]) continue;
    const auto gj = static_cast<std::int32_t>(j);
    MateGroupRow group;
    static_cast<MateRow&>(group) = RowOf(*groups[j], search, by_path, gj, -1);
    bool any_matched = group.matched;
    for (std::int32_t l = 0; l < groups[j]->GetMateCount(); ++l) {
      const CMateObj* mate = groups[j]->GetMate(l);
      if (!mate) continue;
      MateRow entry = RowOf(*mate, search, by_path, gj, l);
      if (!doc.IsMateSatisfied(gj, l)) {
        entry.intact = group.intact = false;
        page.anyBroken = true;
      }
      any_matched = any_matched || entry.matched;
      if ((!broken_only || !entry.intact) && (group.matched || entry.matched)) group.mates.push_back(entry);
    }
    if ((!broken_only || !group.intact) && any_matched) page.groups.push_back(std::move(group));
  }
  return page;
}

}  // namespace modeller
