// "&Properties" of an objects-manager node: a mark-up's dialog, then hints::kLabels; a table's
// dialog as one undoable change; a section shows the section bar; a board its table; a
// streamline, or a group holding one, the streamline page.
#pragma once

#include <functional>

#include <wx/window.h>

namespace viewer {
class CObjManNode;
}

namespace viewer::dialogs {
class CAddTableDlg;
}

namespace viewer::shell {

class CAppObj;
class CFloatingFrame;
class ComponentTables;

struct NodePropertiesHost {
  wxWindow& owner;  // the dialogs' parent, and where the commands go
  CAppObj& app;
  ComponentTables& tables;
  std::function<CFloatingFrame*()> model_frame;  // the 3D frame the mark-up dialog previews in
  std::function<void()> show_document;
  const std::function<void(dialogs::CAddTableDlg&)>& on_table_dialog;  // sees the table's dialog (tests)
};

// False when the node has no properties here.
bool HasProperties(const CObjManNode* node);
bool EditNodeProperties(const NodePropertiesHost& host, CObjManNode& node);

}  // namespace viewer::shell
