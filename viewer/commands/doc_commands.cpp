#include "commands/doc_commands.hpp"

#include "commands/document_rows.hpp"

namespace viewer {

CommandState CDocumentCommands::Update(int id) const {
  const DocumentCommandRow* row = FindDocumentCommandRow(id);
  return row != nullptr ? row->rule(context_, id) : CommandState{};
}

bool CDocumentCommands::Execute(int id) {
  const DocumentCommandRow* row = FindDocumentCommandRow(id);
  return row != nullptr && row->run(context_, id);
}

bool CDocumentCommands::CreateTableFor(const CObjManNode* node) { return CreateResultsTable(context_, node); }

}  // namespace viewer
