#include "common/ui/unit_label.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "platform/gui/app.hpp"
#include "platform/gui/wx_text.hpp"

namespace common {

CUnitLabel::CUnitLabel(wxWindow* parent, wxWindowID id, const wxString& text, CUnitsTable& table, int category,
                       IUnitLabelListener* listener, long style)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxBORDER_NONE),
      table_(table),
      category_(category),
      listener_(listener) {
  if (listener_ != nullptr) RegisterUnitListener(listener_);
  underlined_ = GetFont();
  underlined_.SetUnderlined(true);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    // Measured before the label was on the screen, on a stand-in surface whose font options may
    // differ: the unit would be drawn over the words before it. Measured again on its own
    // surface, and the window laid out again when the label's size changed.
    if (!MeasuredAsNow()) {
      const wxSize before = GetBestSize();
      Measure();
      if (GetBestSize() != before)
        CallAfter([this] {
          if (wxWindow* top = wxGetTopLevelParent(this)) top->Layout();
        });
    }
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ClickAt(e.GetX()); });
  SplitText(text);
  UpdateUnit();  // measures the parts once, the unit's name with them
}

CUnitLabel::~CUnitLabel() {
  if (listener_ != nullptr) UnregisterUnitListener(listener_);
}

void CUnitLabel::SetText(const wxString& text) {
  SplitText(text);
  Measure();
}

void CUnitLabel::SplitText(const wxString& text) {
  int at = text.Find("%s");
  has_unit_ = at != wxNOT_FOUND;
  prefix_ = has_unit_ ? text.Left(static_cast<size_t>(at)) : text;
  suffix_ = has_unit_ ? text.Mid(static_cast<size_t>(at) + 2) : wxString();
}

void CUnitLabel::SetCategory(int category) {
  category_ = category;
  UpdateUnit();
}

void CUnitLabel::UpdateUnit() {
  const CUnitsCategory& c = table_.Category(category_);
  unit_ = c.units.empty() ? wxString() : gui::ToWx(c.CurrentUnit().name);
  Measure();
}

bool CUnitLabel::SetFont(const wxFont& font) {
  const bool changed = wxControl::SetFont(font);
  underlined_ = GetFont();
  underlined_.SetUnderlined(true);
  Measure();
  return changed;
}

bool CUnitLabel::Drawable() const {
  // A window not yet on the screen measures on a stand-in surface, whose font options may differ.
#ifdef __WXGTK__
  return GTKGetDrawingWindow() != nullptr;
#else
  return true;
#endif
}

bool CUnitLabel::MeasuredAsNow() const {
  return measured_ && has_unit_ == measured_has_unit_ && prefix_ == measured_prefix_ && suffix_ == measured_suffix_ &&
         unit_ == measured_unit_ && GetFont() == measured_font_ && Drawable() == measured_drawable_;
}

void CUnitLabel::Measure() {
  // The bars show their values again on every change of the document, each label its unit
  // again: a device context only when the words differ from those measured last.
  const bool drawable = Drawable();
  const wxFont font = GetFont();
  if (MeasuredAsNow()) {
    InvalidateBestSize();
    Refresh();
    return;
  }
  measured_ = true;
  measured_has_unit_ = has_unit_;
  measured_prefix_ = prefix_;
  measured_suffix_ = suffix_;
  measured_unit_ = unit_;
  measured_font_ = font;
  measured_drawable_ = drawable;
  wxClientDC dc(this);
  dc.SetFont(font);
  auto width = [&](const wxString& s) { return s.empty() ? 0 : dc.GetTextExtent(wxStripMenuCodes(s)).x; };
  prefix_width_ = width(prefix_);
  suffix_width_ = width(suffix_);
  text_height_ = dc.GetTextExtent("Ag").y;
  dc.SetFont(underlined_);
  unit_width_ = has_unit_ ? width(unit_) : 0;
  InvalidateBestSize();
  Refresh();
}

wxSize CUnitLabel::DoGetBestSize() const { return wxSize(prefix_width_ + unit_width_ + suffix_width_ + 2, text_height_ + 2); }

int CUnitLabel::BlockLeft() const {
  int block = prefix_width_ + unit_width_ + suffix_width_;
  int width = GetClientSize().x;
  if (HasFlag(wxALIGN_RIGHT)) return width - block;
  if (HasFlag(wxALIGN_CENTRE_HORIZONTAL)) return (width - block) / 2;
  return 0;
}

wxRect CUnitLabel::UnitRect() const {
  if (!has_unit_) return wxRect();
  return wxRect(BlockLeft() + prefix_width_, 0, unit_width_, GetClientSize().y);
}

void CUnitLabel::ClickAt(int x) {
  wxRect unit = UnitRect();
  if (unit.IsEmpty() || x < unit.GetLeft() || x > unit.GetRight()) return;
  CUnitsCategory& category = table_.Category(category_);
  wxMenu menu;
  for (std::size_t i = 0; i < category.units.size(); ++i) {
    menu.AppendCheckItem(static_cast<int>(i) + 1, gui::ToWx(category.units[i].name));
    if (static_cast<std::int32_t>(i) == category.current) menu.Check(static_cast<int>(i) + 1, true);
  }
  int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(this, menu, wxPoint(unit.GetLeft(), GetClientSize().y));
  if (chosen < 1 || static_cast<std::size_t>(chosen) > category.units.size() || chosen - 1 == category.current) return;
  NotifyUnitsChanging();
  category.current = chosen - 1;
  NotifyUnitsChanged();
}

void CUnitLabel::Draw(wxDC& dc) const {
  const wxSize size = GetClientSize();
  const bool enabled = IsThisEnabled();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  int x = BlockLeft();
  int y = HasFlag(wxALIGN_CENTRE_VERTICAL) ? (size.y - text_height_) / 2 : 0;
  const wxColour text = wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT);
  auto part = [&](const wxString& s, int width, const wxFont& font, const wxColour& colour) {
    if (s.empty()) return;
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.DrawLabel(s, wxRect(x, y, width + 1, text_height_));  // '&' underlines the next character
    x += width;
  };
  part(prefix_, prefix_width_, GetFont(), text);
  if (has_unit_) part(unit_, unit_width_, underlined_, enabled ? wxColour(0, 0, 255) : text);
  part(suffix_, suffix_width_, GetFont(), text);
}

}  // namespace common
