#include "modeller/model/tree/node_paths.hpp"

#include <algorithm>
#include <utility>

#include "modeller/model/tree/ui_hooks.hpp"

#include <cfloat>
#include <charconv>

#include "modeller/model/context/model_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

bool EnsureUniqueNodeName(const CGroupObj* group, CNodeObj* node, CParentWindow* parent) {
  if (node == nullptr) return false;
  const CNodeNameChecker checker(group, node);
  if (checker.IsUnique(node->GetName())) return true;
  const NameConflictHook& dialog = GetNameConflictHook();
  std::string name;
  if (!dialog || !dialog(checker, node->GetName(), name, parent)) return false;
  // Two siblings of one name would make their path names ambiguous.
  if (!checker.IsValidName(name) || !checker.IsUnique(name)) return false;
  node->SetName(std::move(name));
  return true;
}

namespace {
bool IsControlCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool IsRoomFixedNode(const CNodeObj* node) {
  IModelDocument* doc = node->GetDocument();
  return doc != nullptr && doc->IsRoomFixedId(node->GetId());
}

// Builds the path from the node up to (not including) the root; false when the root is not above.
bool PathBelow(const CNodeObj* node, const CNodeObj* root, char separator, bool skip_internal, std::string& out) {
  if (!node->IsDescendantOf(root)) return false;
  std::string path;
  for (const CNodeObj* n = node; n != root; n = n->GetParent()) {
    if (skip_internal && n->HasFlags(node_flags::kLeftOutOfPaths)) continue;
    path = separator + n->GetName() + path;
  }
  out = std::move(path);
  return true;
}
}  // namespace

bool HoldsControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsControlCharacter(c); });
}

std::string ReplaceControlCharacters(std::string text) {
  for (char& c : text)
    if (IsControlCharacter(c)) c = ' ';
  return text;
}

std::string CleanImportedName(const std::string& raw) {
  std::string name = ReplaceControlCharacters(raw);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsValidNodeName(const std::string& name) {
  if (name.empty() || name[0] == '[' || HoldsControlCharacter(name)) return false;
  return name.find_first_of("/\\") == std::string::npos;
}

bool IsUniqueAmongSiblings(const CGroupObj* group, const std::string& name, const CNodeObj* node) {
  if (group == nullptr) return true;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    const CNodeObj* child = group->GetChildAt(i);
    if (child != node && child->GetName() == name) return false;
  }
  return true;
}

bool CNodeNameChecker::IsUnique(const std::string& name) const { return IsUniqueAmongSiblings(group_, name, node_); }

bool CNodeNameChecker::MakeUniqueName(const std::string& name, std::string& out) const {
  if (IsUnique(name)) {
    out = name;
    return true;
  }
  std::string stem = name;
  long long number = 0;
  const std::size_t dash = name.rfind('-');
  if (dash != std::string::npos && dash + 1 < name.size() &&
      name.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
    long long n = 0;
    const auto r = std::from_chars(name.data() + dash + 1, name.data() + name.size(), n);
    if (r.ec == std::errc()) {
      stem = name.substr(0, dash);
      number = n;
    }
  }
  do {
    ++number;
    out = stem + "-" + std::to_string(number);
  } while (!IsUnique(out));
  return false;
}

std::string GetNodePath(const CNodeObj* node, const CNodeObj* root, bool skip_internal) {
  if (node == nullptr) return {};
  if (node == root) return node->GetName();
  std::string path;
  return PathBelow(node, root, '/', skip_internal, path) ? path : node->GetName();
}

std::string GetNodePathWithSeparator(const CNodeObj* node, const CNodeObj* root, char separator) {
  if (node == nullptr) return {};
  if (node == root) return node->GetName();
  std::string path;
  return PathBelow(node, root, separator, true, path) ? path : node->GetName();
}

CNodeObj* FindNodeByPath(CNodeObj* start, const std::string& path) {
  if (start == nullptr) return nullptr;
  if (start->GetName() == path) return start;
  CNodeObj* current = start;
  std::size_t pos = 0;
  while (pos < path.size()) {
    CGroupObj* group = current->AsGroupObj();
    if (group == nullptr || path[pos] != '/') return nullptr;
    const std::size_t end = path.find('/', pos + 1);
    const std::string segment = path.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
    current = group->FindChildByName(segment);
    if (current == nullptr) return nullptr;
    pos = end == std::string::npos ? path.size() : end;
  }
  return current;
}

bool GetRelativeTransform(CTransform& out, const CNodeObj* node, const CNodeObj* ancestor) {
  if (node == nullptr) return false;
  if (node == ancestor) {
    out = CTransform{};
    return true;
  }
  if (!node->IsDescendantOf(ancestor)) return false;
  CTransform t = node->GetTransform();
  for (const CNodeObj* p = node->GetParent(); p != ancestor; p = p->GetParent()) t.PreMultiply(p->GetTransform());
  out = t;
  return true;
}

void GetAllowedBox(TBox3D& out, const CNodeObj* node, const CNodeObj* ancestor) {
  out.SetInverted();
  if (node == nullptr || node == ancestor || !node->IsDescendantOf(ancestor)) return;
  CTransform running = node->GetTransform();
  const CGroupObj* group = node->GetParent();
  while (true) {
    group->ClipChildBounds(out, running);
    if (group == ancestor) break;
    running.PreMultiply(group->GetTransform());
    group = group->GetParent();
  }
}

void SetNodeFlagsRecursive(CNodeObj* node, std::uint32_t set, std::uint32_t clear) {
  // The room's raised floor and ceiling are never disabled (their subtree flags leave the bit out
  // too); their children are.
  struct Setter : INodeProcessor {
    std::uint32_t set, clear;
    bool touches_disabled;
    std::int32_t Process(const NodeVisit& visit) override {
      if (!(touches_disabled && IsRoomFixedNode(visit.node))) visit.node->SetFlags(set, clear);
      return 1;
    }
  } setter;
  setter.set = set;
  setter.clear = clear;
  setter.touches_disabled = ((set | clear) & node_flags::kDisabled) != 0;
  CNodeTreeWalker(&setter, true).Walk(node);
}

namespace {
void AccumulateFlags(const CNodeObj* node, std::uint32_t& or_flags, std::uint32_t& and_flags) {
  std::uint32_t f = node->GetFlags();
  if (IsRoomFixedNode(node)) f &= ~node_flags::kDisabled;
  or_flags |= f;
  and_flags &= f;
  if (const CGroupObj* group = const_cast<CNodeObj*>(node)->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) AccumulateFlags(group->GetChildAt(i), or_flags, and_flags);
}
}  // namespace

void GetSubtreeFlags(const CNodeObj* node, std::uint32_t* or_out, std::uint32_t* and_out) {
  std::uint32_t o = 0, a = node_flags::kOwnMask;
  if (node != nullptr) AccumulateFlags(node, o, a);
  if (or_out) *or_out = o;
  if (and_out) *and_out = a;
}

}  // namespace modeller
