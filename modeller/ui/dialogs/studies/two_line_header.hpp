// A list's header whose captions take two lines (the toolkit's list headers hold one): each
// caption's lines in its column, over the list's own column widths, the sorted column marked
// with a small triangle; a click on a caption names its column.
#pragma once

#include <wx/control.h>

#include <functional>
#include <string>
#include <vector>

namespace modeller {

class CTwoLineHeader : public wxControl {
 public:
  CTwoLineHeader(wxWindow* parent, wxWindowID id, std::function<void(int column)> clicked);
  // The captions ("\n" between the lines) and the columns' widths in pixels.
  void SetColumns(std::vector<std::string> captions, std::vector<int> widths);
  // -1: no column sorted.
  void SetSortMark(int column, bool ascending);
  // The list scrolled sideways by `x` pixels.
  void SetScrollOffset(int x);
  const std::vector<std::string>& Captions() const { return captions_; }
  // The column under `x` in the header's client area (-1: none).
  int ColumnAt(int x) const;
  // The width a column needs to show `caption` whole: its longer line, the padding and the room
  // of the sort mark.
  int CaptionWidth(const std::string& caption) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint();

  std::function<void(int)> clicked_;
  std::vector<std::string> captions_;
  std::vector<int> widths_;
  int sorted_ = -1;
  bool ascending_ = true;
  int offset_ = 0;
};

}  // namespace modeller
