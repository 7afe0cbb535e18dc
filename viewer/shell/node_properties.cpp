#include "shell/node_properties.hpp"

#include "dialogs/results_table_dialog.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_nodes.hpp"
#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/component_tables.hpp"
#include "shell/floating_frames.hpp"
#include "views/scene/label_dialogs.hpp"

namespace viewer::shell {

bool HasProperties(const CObjManNode* node) {
  if (node == nullptr) return false;
  if (dynamic_cast<const CObjManLabel*>(node) != nullptr || dynamic_cast<const CObjManSection*>(node) != nullptr ||
      dynamic_cast<const CObjManStreamtrace*>(node) != nullptr || dynamic_cast<const CObjManTable*>(node) != nullptr)
    return true;
  if (const auto* board = dynamic_cast<const CObjManGroupComp*>(node)) return board->circuit_board;
  const auto* group = dynamic_cast<const CObjManGroupStreamtrace*>(node);
  return group != nullptr && group->CountLeaves() > 0;
}

bool EditNodeProperties(const NodePropertiesHost& host, CObjManNode& node) {
  if (!HasProperties(&node)) return false;
  const auto command = [&host](int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(&host.owner);
    host.owner.ProcessWindowEvent(e);
  };
  if (auto* label = dynamic_cast<CObjManLabel*>(&node)) {
    // The dialog previews in the 3D view while it is open.
    CFloatingFrame* model = host.model_frame();
    const auto repaint = [model] {
      if (model != nullptr) model->Scene()->Refresh(true);
    };
    if (EditLabelProperties(*label, &host.owner, repaint)) host.app.Doc().UpdateViews(hints::kLabels);
    host.show_document();
  } else if (auto* table = dynamic_cast<CObjManTable*>(&node)) {
    // The table's dialog edits it in place: one undoable change on OK, none on Cancel.
    CPlot3DDoc& doc = host.app.Doc();
    doc.BeginViewChange(kUndoTables);
    dialogs::CAddTableDlg dialog(&host.owner, doc, *table, host.app.TreeIcons());
    if (host.on_table_dialog) host.on_table_dialog(dialog);
    if (dialog.ShowModal() == wxID_OK) {
      doc.UpdateViews(hints::kTables);
      doc.EndViewChange();
    } else {
      doc.EndViewChangeNoUndo();
    }
  } else if (dynamic_cast<CObjManSection*>(&node) != nullptr) {
    command(kCmdSectionBar);
  } else if (auto* board = dynamic_cast<CObjManGroupComp*>(&node)) {
    host.tables.OpenBoardTable(board);
  } else {
    command(kCmdStreamlineProperties);
  }
  return true;
}

}  // namespace viewer::shell
