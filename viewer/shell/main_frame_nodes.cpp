// An objects-manager node's Properties and the objects manager's frame of the viewer.
#include "shell/main_frame.hpp"

#include "dialogs/results_table_dialog.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_nodes.hpp"
#include "document/update_hints.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "views/scene/label_dialogs.hpp"

namespace viewer::shell {

bool CMainFrame::HasProperties(const CObjManNode* node) {
  if (node == nullptr) return false;
  if (dynamic_cast<const CObjManLabel*>(node) != nullptr || dynamic_cast<const CObjManSection*>(node) != nullptr ||
      dynamic_cast<const CObjManStreamtrace*>(node) != nullptr || dynamic_cast<const CObjManTable*>(node) != nullptr)
    return true;
  if (const auto* board = dynamic_cast<const CObjManGroupComp*>(node)) return board->circuit_board;
  const auto* group = dynamic_cast<const CObjManGroupStreamtrace*>(node);
  return group != nullptr && group->CountLeaves() > 0;
}

bool CMainFrame::EditNodeProperties(CObjManNode& node) {
  if (!HasProperties(&node)) return false;
  const auto command = [this](int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(this);
    ProcessWindowEvent(e);
  };
  if (auto* label = dynamic_cast<CObjManLabel*>(&node)) {
    // The dialog previews in the 3D view while it is open.
    CFloatingFrame* model = FindFrame(FrameKind::model);
    const auto repaint = [model] {
      if (model != nullptr) model->Scene()->Refresh(true);
    };
    if (EditLabelProperties(*label, this, repaint)) app_.Doc().UpdateViews(hints::kLabels);
    ShowDocument();
  } else if (auto* table = dynamic_cast<CObjManTable*>(&node)) {
    // The table's dialog edits it in place: one undoable change on OK, none on Cancel.
    CPlot3DDoc& doc = app_.Doc();
    doc.BeginViewChange(kUndoTables);
    dialogs::CAddTableDlg dialog(this, doc, *table, app_.TreeIcons());
    if (on_table_dialog) on_table_dialog(dialog);
    if (dialog.ShowModal() == wxID_OK) {
      doc.UpdateViews(hints::kTables);
      doc.EndViewChange();
    } else {
      doc.EndViewChangeNoUndo();
    }
  } else if (dynamic_cast<CObjManSection*>(&node) != nullptr) {
    command(kCmdSectionBar);
  } else if (auto* board = dynamic_cast<CObjManGroupComp*>(&node)) {
    OpenBoardTable(board);
  } else {
    command(kCmdStreamlineProperties);
  }
  return true;
}

void CMainFrame::ToggleObjectsManager() {
  using objects_manager::CObjectsManagerFrame;
  if (objects_manager_ != nullptr) {
    objects_manager_->Close();
    return;
  }
  CWndPlacement* record = app_.FrameLayout().GetObjectsManagerPlacement();
  auto* frame = new CObjectsManagerFrame(this, app_.File().Title(), &record->pane_size, registry_, app_.GetPrompt(), app_.Units(), app_.TreeIcons());
  objects_manager_ = frame;
  registry_.Register(frame->Actions());
  frame->on_document_changed = [this] { ShowDocument(); };
  frame->on_closing = [this, frame] {
    registry_.Unregister(frame->Actions());
    StoreObjectsManagerPlacement();
    objects_manager_ = nullptr;
    objects_manager_placement_.reset();
  };
  const gui::Placement stored = record->ToPlacement();
  // Without a stored place the frame opens in the middle of the screen.
  const bool restored = gui::ApplyPlacement(*frame, stored);
  if (!restored) frame->Centre();
  KeepOnScreen(*frame, !restored);
  frame->ShowPlaced();
  objects_manager_placement_ = std::make_unique<gui::Placement>(stored);
  frame->Track(objects_manager_placement_.get());
  frame->AttachDocument(&app_.Doc(), app_.ModelViewSettings().crObjManText);
  frame->Raise();
}

void CMainFrame::StoreObjectsManagerPlacement() {
  if (objects_manager_ != nullptr && objects_manager_placement_ != nullptr)
    app_.FrameLayout().GetObjectsManagerPlacement()->FromPlacement(*objects_manager_placement_);
}

}  // namespace viewer::shell
