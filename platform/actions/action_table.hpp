#pragma once
// One record per user action (a menu item, a bar button, a key), and the tables a program
// registers. Menus, bars, keys and enable/check rules are all built from these records (the
// toolkit's side lives in platform/gui), so a command's number, text, key and rules are said
// once. Nothing here knows the toolkit.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace actions {

enum class ActionKind { normal, check };

struct Action {
  Action() = default;
  explicit Action(int command, std::string text = {}) : id(command), label(std::move(text)) {}
  // Set in a chain: Action(33035, "&Create Section").Tip("Create Section").Does(...).
  Action& Tip(std::string text) { tooltip = std::move(text); return *this; }
  Action& Icon(std::string name) { icon = std::move(name); return *this; }
  Action& Key(std::string text) { key = std::move(text); return *this; }
  Action& EnabledWhen(std::function<bool()> rule) { enabled = std::move(rule); return *this; }
  // A check action: a check item, a button that stays pressed while `rule` holds.
  Action& CheckedWhen(std::function<bool()> rule) {
    kind = ActionKind::check;
    checked = std::move(rule);
    return *this;
  }
  Action& Does(std::function<void()> handler) { run = std::move(handler); return *this; }
  // Left out of the program's use statistics.
  Action& Uncounted() { counted = false; return *this; }

  int id = 0;             // the program's own command number
  std::string label;      // menu text with its mnemonic ("&Create Section"); empty for key-only actions
  std::string tooltip;    // bar tip and status prompt
  std::string icon;       // the picture's name in the program's set; empty: none
  std::string key;        // accelerator ("Ctrl+3", "Ins", "T"); empty: none
  ActionKind kind = ActionKind::normal;
  bool counted = true;
  // No predicate: always enabled, never checked.
  std::function<bool()> enabled;
  std::function<bool()> checked;
  // What the action does; none: the action is only described here (a window of its own
  // handles it), it is neither bound nor enabled by its table.
  std::function<void()> run;

  bool IsEnabled() const { return !enabled || enabled(); }
  bool IsChecked() const { return checked && checked(); }
};

// The actions one handler of the routing chain answers (a frame's, a view's, the document's).
class ActionTable {
 public:
  explicit ActionTable(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // Appends the record; its id may already be in the table (Registry::DuplicateIds tells).
  Action& Add(Action action);
  const Action* Find(int id) const;
  Action* Find(int id);
  const std::vector<Action>& Actions() const { return actions_; }

 private:
  std::string name_;
  std::vector<Action> actions_;
};

// A program's tables. The toolkit takes command numbers below 32768 only: a program whose
// numbers lie above gives the offset its toolkit ids are taken down by; ids of the toolkit's
// own commands (open, undo, exit...) are mapped one by one.
class ActionRegistry {
 public:
  explicit ActionRegistry(int toolkit_offset = 0) : toolkit_offset_(toolkit_offset) {}
  // The table stays the caller's and must outlive the registry's use.
  void Register(const ActionTable& table);
  void Unregister(const ActionTable& table);
  void MapToolkitId(int id, int toolkit_id);

  // The first registered record of the id (none when no table has it).
  const Action* Find(int id) const;
  const ActionTable* TableOf(int id) const;
  // Ids declared more than once, within a table or across tables, each named once.
  std::vector<int> DuplicateIds() const;
  const std::vector<const ActionTable*>& Tables() const { return tables_; }

  int ToolkitId(int id) const;
  int FromToolkitId(int toolkit_id) const;

 private:
  int toolkit_offset_;
  std::vector<const ActionTable*> tables_;
  std::map<int, int> to_toolkit_, from_toolkit_;
};

}  // namespace actions
