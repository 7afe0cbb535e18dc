#include "modeller/ui/shell/run_button_images.hpp"

#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>

#include "platform/actions/action_table.hpp"

namespace modeller::ui {

wxBitmap RunButtonImages::StopPicture(int slot) {
  wxBitmap b(16, 15, 24);
  wxMemoryDC dc(b);
  dc.SetBackground(wxBrush(wxColour(212, 208, 200)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(128, 0, 0)));
  dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
  dc.DrawRectangle(3, 2, 10, 10);
  if (slot == 1) {
    // The temperature's stop: a T on the square.
    dc.SetPen(wxPen(*wxWHITE));
    dc.DrawLine(5, 4, 11, 4);
    dc.DrawLine(8, 4, 8, 10);
  }
  dc.SelectObject(wxNullBitmap);
  return b;
}

void RunButtonImages::Show(wxAuiToolBar& bar, const actions::ActionRegistry& registry, int slot, int command) {
  Slot& s = slots_.at(static_cast<std::size_t>(slot));
  if (s.command == command) return;
  if (s.command != -1)
    if (wxAuiToolBarItem* going = bar.FindTool(registry.ToolkitId(s.command))) going->SetBitmap(s.own);
  s.command = -1;
  if (command != -1)
    if (wxAuiToolBarItem* button = bar.FindTool(registry.ToolkitId(command))) {
      s.own = button->GetBitmapBundle();
      s.command = command;
      button->SetBitmap(wxBitmapBundle(StopPicture(slot)));
    }
  bar.Refresh(false);
}

}  // namespace modeller::ui
