// A list box of items that wrap over as many lines as the width needs, each item with its own
// background colour (the check window's miscellaneous page alternates two).
#pragma once

#include <wx/vlbox.h>

#include <string>
#include <vector>

namespace common {

class CMultiLineListBox : public wxVListBox {
 public:
  CMultiLineListBox(wxWindow* parent, wxWindowID id);

  void AddItem(const std::string& text, const wxColour& background);
  void ClearItems();
  std::size_t ItemCount() const { return items_.size(); }
  // The lines an item shows at the current width.
  std::vector<wxString> WrappedLines(std::size_t item) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  static constexpr int kMargin = 3;
  struct Item {
    wxString text;
    wxColour background;
  };
  int TextWidth() const;
  std::vector<Item> items_;
};

}  // namespace common
