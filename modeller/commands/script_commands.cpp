#include "modeller/commands/script_commands.hpp"

namespace modeller {

ScriptCommandTable::ScriptCommandTable(CAppObj& app) : app_(app), table_("script") {
  state_.document = [&app]() -> CKelviaDoc* { return app.Session().OpenDocument(); };
  state_.profile = &app.Profile();
  state_.post_command = [this](int id) { Run(id); };
  state_.clipboard_text = [&app]() -> std::optional<std::string> { return app.clipboardText; };
  table_ = MakeDocumentActions(state_);
  app_.runCommand = [this](int id) { return Run(id); };
}

ScriptCommandTable::~ScriptCommandTable() { app_.runCommand = nullptr; }

ScriptCommandOutcome ScriptCommandTable::Run(int id) {
  const actions::Action* row = table_.Find(id);
  if (row == nullptr || !row->run) return ScriptCommandOutcome::kUnknown;
  if (!row->IsEnabled()) return ScriptCommandOutcome::kDisabled;
  row->run();
  return ScriptCommandOutcome::kRan;
}

}  // namespace modeller
