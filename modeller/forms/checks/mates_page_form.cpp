#include "modeller/forms/checks/mates_page_form.hpp"

#include <algorithm>
#include <cctype>

#include "modeller/document/core/commit.hpp"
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

template <class Row>
void SortRows(std::vector<Row>& rows, int column, bool ascending) {
  if (column < 0 || column > 2) return;
  auto less = [column](const MateRow& a, const MateRow& b) {
    switch (column) {
      case 0: return Upper(a.name) < Upper(b.name);
      case 1: return a.axis < b.axis;
      default: return a.coordinate < b.coordinate;
    }
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return ascending ? less(a, b) : less(b, a); });
}

}  // namespace

void SortMateRows(std::vector<MateGroupRow>& rows, int column, bool ascending) { SortRows(rows, column, ascending); }
void SortMateRows(std::vector<MateRow>& rows, int column, bool ascending) { SortRows(rows, column, ascending); }

bool ReapplyMating(CKelviaDoc& doc, std::int32_t group) {
  std::vector<Ref<CMateAnchor>> groups = doc.Mates();
  const auto count = static_cast<std::int32_t>(groups.size());
  if (group >= count || group < -1) return false;
  CCommit commit = doc.Commit(CommitKind::kProject, group < 0 ? "Mate All" : "Mate Selected");
  bool any = false;
  for (std::int32_t j = group < 0 ? 0 : group; j < (group < 0 ? count : group + 1); ++j) {
    if (!groups[static_cast<std::size_t>(j)] || groups[static_cast<std::size_t>(j)]->GetMateCount() == 0) continue;
    if (!any) commit.Stage(Change::kMated);
    any = true;
    groups[static_cast<std::size_t>(j)]->ApplyMating(false);
  }
  return any && commit.Push();
}

bool DeleteMating(CKelviaDoc& doc, std::int32_t group, std::int32_t entry) {
  const auto& groups = doc.Mates();
  if (group < 0 || group >= static_cast<std::int32_t>(groups.size()) || !groups[static_cast<std::size_t>(group)]) return false;
  if (entry < -1 || entry >= groups[static_cast<std::size_t>(group)]->GetMateCount()) return false;
  doc.RemoveMate(group, entry);
  return true;
}

CNodeObj* RowObject(CKelviaDoc& doc, const MateRow& row) {
  // Through the mating the row was made from: a row kept past an edit never reads a freed node.
  const auto& groups = doc.Mates();
  if (row.groupIndex < 0 || row.groupIndex >= static_cast<std::int32_t>(groups.size())) return nullptr;
  const CMateAnchor* group = groups[static_cast<std::size_t>(row.groupIndex)].get();
  if (!group) return nullptr;
  const CMateObj* mate = row.entryIndex < 0 ? group : row.entryIndex < group->GetMateCount() ? group->GetMate(row.entryIndex) : nullptr;
  CNodeObj* node = mate ? mate->GetAnchorPoint(false).node : nullptr;
  CNodeObj* root = doc.GetRoot();
  if (!node || node != row.node || !root) return nullptr;
  return node == root || node->IsDescendantOf(root) ? node : nullptr;
}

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
