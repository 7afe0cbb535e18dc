// The main window's status line: three text panes the views and the grid fill, the model-check
// pane (a double click runs the model check) and the three key-state panes.
#pragma once

#include <wx/statbmp.h>
#include <wx/statusbr.h>

#include <cstdint>
#include <functional>
#include <string>

#include "modeller/commands/status_texts.hpp"

namespace modeller::ui {

class CStatusLine : public wxStatusBar {
 public:
  explicit CStatusLine(wxWindow* frame);
  // Panes 0-2 after the frame's width.
  void RecalcPaneWidths(int frame_width);
  void SetPaneText(int pane, const std::string& text);
  void ClearPanes();
  void SetCheckResults(std::int32_t conflicts, std::int32_t warnings);
  // The grid's cells in pane 0, grouped as the user's locale does.
  void ShowCellCount(std::int64_t cells, const std::int32_t counts[3]);
  CheckIndicator::Icon CheckIcon() const { return check_.icon; }
  std::function<void()> on_check_pane_double_click;

 private:
  wxBitmap IconPicture(CheckIndicator::Icon icon);
  void PlaceIcon();
  CheckIndicator check_;
  wxStaticBitmap* icon_ = nullptr;
  // The model-check and key panes as wide as their texts; the text panes share the rest.
  int check_width_ = 80, key_width_ = 40;
  int frame_width_ = 0;
};

}  // namespace modeller::ui
