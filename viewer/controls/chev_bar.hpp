// A band of tool buttons and controls (lists, labels) in one row that shows a chevron when it is
// too narrow for all of them. The chevron opens a small popup holding what the band cuts off,
// the controls themselves moved into it (a toolkit's overflow menu cannot hold a list); any
// command from the popup closes it, as Escape and its deactivation do, and the controls go back.
// Buttons send their command to the receiver as a menu command; the controls' own handlers
// act where the control stands (they skip the event so that the popup sees it).
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

class wxBitmap;
class wxButton;

namespace viewer::controls {

// The band's row: which items fit wholly in `width` (with the chevron's room kept at the right
// end once any does not) and where each starts. A separator is an item of its own width.
struct ChevronRow {
  std::vector<int> x;          // left edge of every item
  std::vector<bool> shown;     // wholly inside the band
  bool chevron = false;        // something is cut off
};
ChevronRow LayOutChevronRow(const std::vector<int>& widths, int gap, int width, int chevron_width);

// The popup's top left: at `at` (the chevron's lower left corner on the screen), moved left or
// up only as far as the screen's right or bottom edge needs.
wxPoint FitPopupOnScreen(const wxPoint& at, const wxSize& size, const wxSize& screen);

class CChevDrop;

class CChevBar : public wxPanel {
 public:
  // Commands of the buttons go to `receiver` (the frame the band belongs to).
  CChevBar(wxWindow* parent, wxWindow* receiver, wxWindowID id = wxID_ANY);
  ~CChevBar() override;

  // A text button of a command (its toolkit id) with its tip; and a picture button.
  wxButton* AddButton(int id, const wxString& label, const wxString& tip);
  wxButton* AddButton(int id, const wxBitmap& picture, const wxString& tip);
  void AddSeparator();
  // A control made with this band as its parent.
  void AddControl(wxWindow* control);
  // Places the items for the band's width.
  void LayOut();

  // Opens the popup with the items cut off, under the chevron; closes it (the items come back).
  void ShowDrop();
  void HideDrop();
  bool DropShown() const;
  CChevDrop* Drop() const { return drop_; }
  wxButton* Chevron() const { return chevron_; }
  // Whether an item (button or control) stands in the band and is shown there.
  bool ShowsInBand(const wxWindow* item) const;

 private:
  wxButton* AddCommandButton(wxButton* button, const wxBitmap* picture, const wxString& tip);
  struct Item {
    wxWindow* window = nullptr;  // none: a separator
    int width = 0;
  };
  std::vector<Item> items_;
  wxWindow* receiver_;
  wxButton* chevron_ = nullptr;
  CChevDrop* drop_ = nullptr;  // made on the first press, kept for the band's life
  std::vector<bool> shown_;
};

// The popup: a small top-most tool window in which the cut-off items stand in a row.
class CChevDrop : public wxFrame {
 public:
  explicit CChevDrop(wxWindow* parent);
  // The items move here from `band`, in order, and the popup shows at `at` (screen).
  void Hold(wxWindow* band, const std::vector<wxWindow*>& items, const wxPoint& at);
  // The items go back to the band; the popup hides.
  void GiveBack();
  const std::vector<wxWindow*>& Held() const { return held_; }
  wxPanel* Row() const { return row_; }

 private:
  wxPanel* row_;
  wxWindow* band_ = nullptr;
  std::vector<wxWindow*> held_;
};

}  // namespace viewer::controls
