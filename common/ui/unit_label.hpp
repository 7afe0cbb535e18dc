#pragma once
// A label beside a value field, e.g. "&Temperature (%s)": the unit stands in blue, underlined
// like a link; a click on it opens a menu of the category's units and the choice changes the
// category's current unit for the whole program, the registered listeners told before and after.
#include <wx/control.h>

#include "common/units/unit_listeners.hpp"
#include "common/units/units_table.hpp"

namespace common {

class CUnitLabel : public wxControl {
 public:
  // style: wxALIGN_LEFT (default), wxALIGN_RIGHT or wxALIGN_CENTRE_HORIZONTAL for the text block.
  CUnitLabel(wxWindow* parent, wxWindowID id, const wxString& text, CUnitsTable& table, int category,
             IUnitLabelListener* listener = nullptr, long style = 0);
  ~CUnitLabel() override;

  // Splits the text at its first "%s" into the parts before and after the unit.
  void SetText(const wxString& text);
  void SetCategory(int category);
  // Takes the category's current unit name again.
  void UpdateUnit();

  const wxString& Prefix() const { return prefix_; }
  const wxString& Suffix() const { return suffix_; }
  const wxString& UnitName() const { return unit_; }
  // The unit part in client coordinates (empty without "%s").
  wxRect UnitRect() const;
  // A new font measures the parts again (its underlined twin draws the unit).
  bool SetFont(const wxFont& font) override;
  // A click at `x`: inside the unit part it opens the units menu.
  void ClickAt(int x);
  void Draw(wxDC& dc) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  int BlockLeft() const;
  void SplitText(const wxString& text);
  void Measure();
  // Whether the widths were measured for the words, font and surface the label has now.
  bool MeasuredAsNow() const;
  bool Drawable() const;

  CUnitsTable& table_;
  int category_;
  IUnitLabelListener* listener_;
  bool has_unit_ = false;
  wxString prefix_, suffix_, unit_;
  int prefix_width_ = 0, unit_width_ = 0, suffix_width_ = 0, text_height_ = 0;
  wxFont underlined_;
  // The words, font and surface the widths above were measured for.
  bool measured_ = false, measured_has_unit_ = false, measured_drawable_ = false;
  wxString measured_prefix_, measured_suffix_, measured_unit_;
  wxFont measured_font_;
};

}  // namespace common
