#include "document/objman_nodes.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace viewer {

namespace {
common::Persistent* MakeNode() { return new CObjManNode; }
common::Persistent* MakeXyContainer() { return new CXyPlotContainer; }
}  // namespace

const common::ClassInfo CObjManNode::kClass{"CObjManNode", nullptr, 0, true, &MakeNode};
const common::ClassInfo CObjManGroup::kClass{"CObjManGroup", &CObjManNode::kClass, 0, true, nullptr};
const common::ClassInfo CXyPlotContainer::kClass{"CXyPlotContainer", &CObjManGroup::kClass, 0, true, &MakeXyContainer};
namespace {
const common::ClassRegistration reg_node(CObjManNode::kClass);
const common::ClassRegistration reg_group(CObjManGroup::kClass);
const common::ClassRegistration reg_xy(CXyPlotContainer::kClass);
}  // namespace

void CObjManNode::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU32(flags);
    ar.writeString(name);
    return;
  }
  flags = (flags & 0xFFFF0000u) | (ar.readU32() & 0xFFFFu);
  name = ar.readString();
}

void CObjManNode::CopyNodeTo(CObjManNode& c) const {
  c.flags = flags;
  c.display_mode = display_mode;
  c.name = name;
  c.label = label;
  c.type_code = type_code;
  c.max_temperature = max_temperature;
  c.image_index = image_index;
  c.parent = parent;
}

void CObjManNode::CloneChildrenTo(CObjManNode& clone) const {
  for (const auto& ch : children) {
    auto c = ch->Clone();
    clone.InsertChild(std::move(c), -1);
  }
}

std::unique_ptr<CObjManNode> CObjManNode::Clone() const {
  auto c = std::make_unique<CObjManNode>();
  CopyNodeTo(*c);
  return c;
}

std::unique_ptr<CObjManNode> CObjManGroup::Clone() const {
  auto c = std::make_unique<CObjManGroup>();
  CopyNodeTo(*c);
  CloneChildrenTo(*c);
  return c;
}

std::unique_ptr<CObjManNode> CXyPlotContainer::Clone() const {
  auto c = std::make_unique<CXyPlotContainer>();
  CopyNodeTo(*c);
  CloneChildrenTo(*c);
  return c;
}

void CObjManNode::SerializeChildren(common::Archive& ar, const common::ClassInfo& allowed) {
  if (ar.isStoring()) {
    ar.writeU32(static_cast<std::uint32_t>(children.size()));
    for (const auto& c : children) ar.writeObject(c.get());
    return;
  }
  const std::uint32_t count = ar.readU32();
  ar.checkCount(count, 2);  // a child is at least a two-byte tag
  children.clear();
  for (std::uint32_t n = 0; n < count; ++n) {
    bool is_new = false;
    common::Persistent* p = ar.readObject(&allowed, &is_new);
    if (!p || !is_new) ar.fail(common::ArchiveCause::BadClass, "a group's child is missing or stored twice");
    std::unique_ptr<CObjManNode> child(static_cast<CObjManNode*>(p));
    InsertChild(std::move(child), -1);
  }
}

void CObjManGroup::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CObjManNode::kClass);
}

std::uint32_t CObjManNode::AdjustedBits(std::uint32_t bits) const {
  if (!(flags & kNodeCheckBox)) bits &= ~kNodeTicked;
  if (bits & kNodeCurrent) bits |= kNodeInCurrent;
  return bits;
}

void CObjManNode::SetFlags(std::uint32_t clear, std::uint32_t set) {
  // Clearing 0x1 is always allowed: the check-box rule guards setting it only.
  flags = (flags & ~(AdjustedBits(clear) | (clear & kNodeTicked))) | AdjustedBits(set);
}

void CObjManNode::ToggleFlags(std::uint32_t bits) { flags ^= AdjustedBits(bits); }

void CObjManNode::SetDisplayMode(int mode) {
  if (flags & kNodeComponent) display_mode = mode;
}

void CObjManNode::SaveState(std::vector<CObjManNodeState>& list) const {
  list.push_back(CObjManNodeState{flags, true, display_mode});
}

bool CObjManNode::RestoreState(const std::vector<CObjManNodeState>& list, std::size_t& position) {
  if (position >= list.size()) return false;
  const CObjManNodeState& s = list[position++];
  constexpr std::uint32_t kRestored = kNodeTicked | kNodeHidden | kNodeCollapsed;
  flags = (flags & ~kRestored) | (s.flags & kRestored);
  if (s.valid) display_mode = std::clamp(s.display_mode, 0, 4);
  return true;
}

bool CObjManNode::IsDescendantOf(const CObjManNode* group) const {
  for (const CObjManNode* p = parent; p; p = p->parent)
    if (p == group) return true;
  return false;
}

CObjManNode* CObjManNode::InsertChild(std::unique_ptr<CObjManNode> child, long index) {
  child->parent = this;
  const long n = static_cast<long>(children.size());
  long at = index == -1 || index >= n ? n : index < 0 ? 0 : index;
  return children.insert(children.begin() + at, std::move(child))->get();
}

long CObjManNode::IndexOfChild(const CObjManNode* child) const {
  for (std::size_t n = 0; n < children.size(); ++n)
    if (children[n].get() == child) return static_cast<long>(n);
  return -1;
}

std::unique_ptr<CObjManNode> CObjManNode::RemoveChild(const CObjManNode* child) {
  const long at = IndexOfChild(child);
  if (at < 0) return nullptr;
  auto out = std::move(children[static_cast<std::size_t>(at)]);
  children.erase(children.begin() + at);
  out->parent = nullptr;
  return out;
}

bool CObjManNode::MoveChild(long from, long to) {
  const long n = static_cast<long>(children.size());
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return false;
  auto node = std::move(children[static_cast<std::size_t>(from)]);
  children.erase(children.begin() + from);
  children.insert(children.begin() + to, std::move(node));
  return true;
}

std::size_t CObjManNode::CountLeaves() const {
  std::size_t n = 0;
  for (const auto& c : children) n += c->IsGroup() ? c->CountLeaves() : 1;
  return n;
}

std::string CObjManNode::MakeUniqueName(const std::string& base, bool allow_bare) const {
  std::set<std::string> taken;
  for (const auto& c : children) taken.insert(c->name);
  std::size_t digits = 0;
  while (digits < 6 && digits < base.size() && std::isdigit(static_cast<unsigned char>(base[base.size() - 1 - digits])))
    ++digits;
  const std::string stem = base.substr(0, base.size() - digits);
  long n = digits ? std::stol(base.substr(base.size() - digits)) : 0;
  if (allow_bare && digits == 0 && !taken.count(stem)) return stem;
  for (std::size_t tries = 0; tries <= children.size(); ++tries) {
    const std::string candidate = stem + std::to_string(++n);
    if (!taken.count(candidate)) return candidate;
  }
  return stem + std::to_string(n + 1);
}

void CObjManGroup::SetFlags(std::uint32_t clear, std::uint32_t set) {
  const std::uint32_t before = flags;
  const std::uint32_t c = AdjustedBits(clear) | (clear & kNodeTicked), s = AdjustedBits(set);
  flags = (flags & ~c) | s;
  std::uint32_t child_set = 0, child_clear = 0;
  for (const std::uint32_t bit : {kNodeHidden, kNodeInCurrent}) {
    const bool gained = !(before & bit) && (flags & bit), lost = (before & bit) && !(flags & bit);
    if ((s & bit) || gained) child_set |= bit;
    if ((c & bit) || lost) child_clear |= bit;
  }
  if (child_set | child_clear)
    for (auto& ch : children) ch->SetFlags(child_clear, child_set);
}

void CObjManGroup::ToggleFlags(std::uint32_t bits) {
  const std::uint32_t b = AdjustedBits(bits);
  flags ^= b;
  std::uint32_t child_set = 0, child_clear = 0;
  for (const std::uint32_t bit : {kNodeHidden, kNodeInCurrent})
    if (b & bit) (flags & bit ? child_set : child_clear) |= bit;
  if (child_set | child_clear)
    for (auto& ch : children) ch->SetFlags(child_clear, child_set);
}

void CObjManGroup::SetDisplayMode(int mode) {
  CObjManNode::SetDisplayMode(mode);
  for (auto& c : children) {
    const int image = c->GetImageIndex();
    if (mode == 3 && (image == 55 || image == 56)) continue;
    c->SetDisplayMode(mode);
  }
}

void CObjManGroup::SaveState(std::vector<CObjManNodeState>& list) const {
  CObjManNode::SaveState(list);
  for (const auto& c : children) c->SaveState(list);
}

bool CObjManGroup::RestoreState(const std::vector<CObjManNodeState>& list, std::size_t& position) {
  if (!CObjManNode::RestoreState(list, position)) return false;
  for (auto& c : children)
    if (!c->RestoreState(list, position)) return false;
  return true;
}

CObjManIterator CObjManIterator::Begin(CObjManNode& root) {
  CObjManIterator it;
  it.root_ = it.current_ = &root;
  it.stack_.reserve(16);
  it.stack_.push_back(0);
  it.Seek();
  return it;
}

CObjManIterator CObjManIterator::End(CObjManNode& root) {
  CObjManIterator it;
  it.root_ = it.current_ = &root;
  it.stack_.push_back(root.children.size());
  return it;
}

CObjManNode* CObjManIterator::operator*() const { return current_->children[stack_.back()].get(); }

CObjManIterator& CObjManIterator::operator++() {
  ++stack_.back();
  Seek();
  return *this;
}

void CObjManIterator::Seek() {
  for (;;) {
    if (stack_.back() >= current_->children.size()) {
      if (current_ == root_) return;
      stack_.pop_back();
      current_ = current_->parent;
      ++stack_.back();
      continue;
    }
    CObjManNode* node = current_->children[stack_.back()].get();
    if (!node->IsGroup()) return;
    current_ = node;
    stack_.push_back(0);
  }
}

bool AxisRotationFromMatrix(const std::array<std::int32_t, 9>& m, TAxisRotation& out) {
  TAxisRotation r;
  bool used[3] = {false, false, false};
  for (int row = 0; row < 3; ++row) {
    int found = -1;
    for (int col = 0; col < 3; ++col) {
      const std::int32_t v = m[static_cast<std::size_t>(3 * row + col)];
      if (v == 0) continue;
      if ((v != 1 && v != -1) || found >= 0) return false;
      found = col;
      r.sign[static_cast<std::size_t>(row)] = v;
    }
    if (found < 0 || used[found]) return false;
    used[found] = true;
    r.axis[static_cast<std::size_t>(row)] = found;
  }
  out = r;
  return true;
}

void CObjManComp::ParseMonitorIndex() {
  const char* text = label.c_str();
  char* end = nullptr;
  const long long index = std::strtoll(text, &end, 10);
  // An index beyond int range names no history; keep it out of range rather than wrap.
  if (end != text) monitor_index = static_cast<int>(std::clamp<long long>(index, -1, INT32_MAX));
  label.clear();
}

}  // namespace viewer
