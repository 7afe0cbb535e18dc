#include "commands/document_actions.hpp"

#include "commands/document_rows.hpp"

namespace viewer {

actions::ActionTable MakeDocumentActions(CDocumentCommands& commands, const ICommandHost& host,
                                         std::function<void()> after) {
  actions::ActionTable table("document");
  CDocumentCommands* c = &commands;
  for (const DocumentCommandRow& row : DocumentCommandRows()) {
    const int id = row.id;
    actions::Action a(id, row.label);
    a.Key(row.key).Tip(row.tip).EnabledWhen([c, id] { return c->Update(id).enabled; });
    if (row.check) a.CheckedWhen([c, id] { return c->Update(id).checked; });
    // A command whose window is not here stays listed, disabled (no one handles it).
    if (!row.own_window || host.HasOwnWindows())
      a.Does([c, id, after] {
        if (c->Execute(id) && after) after();
      });
    table.Add(std::move(a));
  }
  return table;
}

}  // namespace viewer
