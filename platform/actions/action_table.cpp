#include "platform/actions/action_table.hpp"

#include <algorithm>

namespace actions {

Action& ActionTable::Add(Action action) {
  actions_.push_back(std::move(action));
  return actions_.back();
}

const Action* ActionTable::Find(int id) const {
  for (const Action& a : actions_)
    if (a.id == id) return &a;
  return nullptr;
}

Action* ActionTable::Find(int id) {
  for (Action& a : actions_)
    if (a.id == id) return &a;
  return nullptr;
}

void ActionRegistry::Register(const ActionTable& table) {
  if (std::find(tables_.begin(), tables_.end(), &table) == tables_.end()) tables_.push_back(&table);
}

void ActionRegistry::Unregister(const ActionTable& table) {
  tables_.erase(std::remove(tables_.begin(), tables_.end(), &table), tables_.end());
}

void ActionRegistry::MapToolkitId(int id, int toolkit_id) {
  to_toolkit_[id] = toolkit_id;
  from_toolkit_[toolkit_id] = id;
}

const Action* ActionRegistry::Find(int id) const {
  for (const ActionTable* t : tables_)
    if (const Action* a = t->Find(id)) return a;
  return nullptr;
}

const ActionTable* ActionRegistry::TableOf(int id) const {
  for (const ActionTable* t : tables_)
    if (t->Find(id) != nullptr) return t;
  return nullptr;
}

std::vector<int> ActionRegistry::DuplicateIds() const {
  std::map<int, int> count;
  for (const ActionTable* t : tables_)
    for (const Action& a : t->Actions()) ++count[a.id];
  std::vector<int> twice;
  for (const auto& [id, n] : count)
    if (n > 1) twice.push_back(id);
  return twice;
}

int ActionRegistry::ToolkitId(int id) const {
  if (auto it = to_toolkit_.find(id); it != to_toolkit_.end()) return it->second;
  return id - toolkit_offset_;
}

int ActionRegistry::FromToolkitId(int toolkit_id) const {
  if (auto it = from_toolkit_.find(toolkit_id); it != from_toolkit_.end()) return it->second;
  return toolkit_id + toolkit_offset_;
}

}  // namespace actions
