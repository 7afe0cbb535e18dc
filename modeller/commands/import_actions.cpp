#include "modeller/commands/import_actions.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"

namespace modeller {
namespace {
using actions::Action;
using cmd::kRackImport;
}  // namespace

void AddImportActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  t.Add(Action(kRackImport).Tip("Rack Import").Icon("Rack Import")
            .EnabledWhen([doc, &state] {
              return doc() != nullptr && !doc()->IsObjectDialogOpen() && state.clipboard_text && GetRackMaker();
            })
            .Does([doc, &state, done] {
              CKelviaDoc* d = doc();
              if (d == nullptr || !state.clipboard_text) return;
              const std::optional<std::string> text = state.clipboard_text();
              // No text on the clipboard is a table that is not there: the reader's message.
              ImportRacks(*d, text.value_or(std::string()), GetRackMaker());
              if (done) done();
            }));
}

}  // namespace modeller
