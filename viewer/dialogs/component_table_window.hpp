// What both component tables ("Printed Circuit Board" and "Data Center Info") share: the place
// and the column widths they keep (one list for both), the copy of the rows as text, and the
// selection of a row's object in the document.
#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/sorted_header.hpp"

namespace gui {
class Prompt;
}

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
}  // namespace viewer

namespace viewer::dialogs {

// Where the tables keep their layout: the shared column widths, and the window's state and
// normal rectangle (left, top, right, bottom; not stored while left >= right or top >= bottom).
struct TableLayout {
  std::vector<std::int32_t>* widths = nullptr;
  std::int32_t* state = nullptr;
  std::array<std::int32_t, 4>* normal = nullptr;
};

class CComponentTableWindow : public wxDialog {
 public:
  CComponentTableWindow(wxWindow* parent, const std::string& title, CPlot3DDoc& doc, TableLayout layout, gui::Prompt& prompt);
  ~CComponentTableWindow() override;
  wxListCtrl* List() const { return list_; }
  const common::CSortedHeaderCtrl& Header() const { return *header_; }
  // "&Copy": the headings and rows on the clipboard, then the message that says so; nothing
  // without rows.
  bool Copy();
  // "Close": the layout kept, then the window goes. Esc: the board table goes without keeping.
  void CloseKeepingLayout();
  void CloseWithoutLayout();
  // Told once, when the window goes: its owner forgets it.
  std::function<void()> on_gone;

 protected:
  // The list made by the table (a plain list or the report control) and its columns.
  // Its columns are inserted by `insert` (index, caption, width), as the list's own kind wants.
  void Build(wxListCtrl* list, int copy_id, const std::vector<std::string>& captions,
             const std::function<void(long, const wxString&, int)>& insert);
  void SelectObject(CObjManNode* node);
  virtual std::vector<std::vector<std::string>> CellTexts() const;
  CPlot3DDoc& doc_;
  std::vector<std::string> captions_;
  std::unique_ptr<common::CSortedHeaderCtrl> header_;
  bool esc_keeps_layout_ = true;

 private:
  void KeepLayout();
  void Gone();
  TableLayout layout_;
  gui::Prompt& prompt_;
  wxListCtrl* list_ = nullptr;
  bool gone_ = false;
};

}  // namespace viewer::dialogs
