#include "views/palette/range_view.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "document/update_hints.hpp"
#include "fields/shown_units.hpp"
#include "common/controls/ruler_ticks.hpp"
#include "common/ui/rulers.hpp"
#include "views/palette/palette_legend.hpp"

namespace viewer {

CRangeControl::CRangeControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_SIZE, &CRangeControl::OnSize, this);
  Bind(wxEVT_PAINT, &CRangeControl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CRangeControl::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CRangeControl::OnMouse, this);
  Bind(wxEVT_MOTION, &CRangeControl::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CRangeControl::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &CRangeControl::OnKey, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CRangeControl::OnCaptureLost, this);
  PlaceTrack();
}

void CRangeControl::PlaceTrack() {
  const wxSize size = GetClientSize();
  track_.SetTrack(kMargin, std::max(size.y - kMargin, kMargin + 2));
}

void CRangeControl::OnSize(wxSizeEvent& event) {
  PlaceTrack();
  Refresh(false);
  event.Skip();
}

void CRangeControl::SetLimits(double min, double max) {
  track_.SetLimits(min, max);
  Refresh(false);
}

void CRangeControl::SetValues(double low, double high) {
  track_.SetValues(low, high);
  Refresh(false);
}

void CRangeControl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CRangeControl::Draw(wxDC& dc) {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetBackground(wxBrush(face));
  dc.Clear();
  // The strip: hatched outside the band, the band between the handles' rows.
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_CROSSDIAG_HATCH));
  dc.DrawRectangle(0, track_.top(), kStripWidth, track_.bottom() - track_.top());
  dc.SetBrush(wxBrush(wxColour(96, 96, 96)));
  dc.DrawRectangle(0, track_.upper_row(), kStripWidth, track_.lower_row() - track_.upper_row() + 1);
  // The handles point at their rows from the right of the strip.
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.SetPen(*wxBLACK_PEN);
  for (int row : {track_.upper_row(), track_.lower_row()}) {
    const wxPoint tri[3] = {{kStripWidth, row}, {kStripWidth + 6, row - 4}, {kStripWidth + 6, row + 4}};
    dc.DrawPolygon(3, tri);
  }
  // The limits' scale right of the handles, from min at the track's bottom row up to max: ticks,
  // end marks and the end values on the right, the labels written along the line.
  if (!(track_.max() > track_.min())) return;
  common::RulerStyle style;
  style.minor_length = 5;
  style.major_length = 10;
  style.flags = common::kRulerTicksA | common::kRulerEndMarksA | common::kRulerLabelsOtherSide |
                common::kRulerTurnedText | common::kRulerEndsInside | common::kRulerLabels;
  // The window frame's colour, unless the theme gives it the face's own (the scale would vanish).
  const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME);
  style.line = style.text = frame == face ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT) : frame;
  style.font = GetFont();
  style.digits = 5;
  const int y_min = track_.bottom() - 1, y_max = track_.top();
  common::DrawVertRuler(dc, y_min, y_max, kRulerLeft, track_.min(), track_.max(),
                        common::NiceTickStep(track_.min(), track_.max(), y_min - y_max + 1, 5), 10, style);
}

void CRangeControl::OnMouse(wxMouseEvent& event) {
  const int y = event.GetPosition().y;
  const wxEventType type = event.GetEventType();
  const bool in_strip = event.GetPosition().x >= 0 && event.GetPosition().x < kStripWidth + 6;
  if (type == wxEVT_LEFT_DOWN) {
    // The band reaches a margin beyond each handle's row, so that a handle at the track's end
    // can still be taken.
    const int zone = in_strip ? track_.Zone(y, track_.upper_row() - kMargin, track_.lower_row() + kMargin)
                              : CRangeTrack::kNone;
    if (zone != CRangeTrack::kNone) {
      track_.BeginDrag(zone, y);
      if (!HasCapture() && IsShownOnScreen()) CaptureMouse();
    }
    SetFocus();
  } else if (type == wxEVT_MOTION && track_.dragging() != CRangeTrack::kNone) {
    track_.DragTo(y);
    Notify(false);
  } else if (type == wxEVT_LEFT_UP && track_.dragging() != CRangeTrack::kNone) {
    track_.DragTo(y);
    track_.EndDrag();
    if (HasCapture()) ReleaseMouse();
    Notify(true);
  } else if (type == wxEVT_LEFT_DCLICK && in_strip) {
    // Above or below the band the band moves to that end keeping its width; on a handle's
    // side within the band that handle goes to its end; between the handles the whole range.
    const double width = track_.high() - track_.low();
    const int zone = track_.Zone(y, track_.upper_row() - kMargin, track_.lower_row() + kMargin);
    if (zone == CRangeTrack::kUpper) {
      track_.SetValues(track_.low(), track_.max());
    } else if (zone == CRangeTrack::kLower) {
      track_.SetValues(track_.min(), track_.high());
    } else if (zone == CRangeTrack::kBand) {
      track_.SetValues(track_.min(), track_.max());
    } else if (y < track_.upper_row()) {
      track_.SetValues(track_.max() - width, track_.max());
    } else {
      track_.SetValues(track_.min(), track_.min() + width);
    }
    Notify(true);
  }
}

void CRangeControl::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && track_.dragging() != CRangeTrack::kNone) {
    track_.CancelDrag();
    if (HasCapture()) ReleaseMouse();
    Notify(true);
    return;
  }
  // Page Up/Down move the lower handle, Home/End the upper one, Up/Down the band.
  int mode = CRangeTrack::kNone, direction = 0;
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP: mode = CRangeTrack::kLower, direction = -1; break;
    case WXK_PAGEDOWN: mode = CRangeTrack::kLower, direction = 1; break;
    case WXK_HOME: mode = CRangeTrack::kUpper, direction = -1; break;
    case WXK_END: mode = CRangeTrack::kUpper, direction = 1; break;
    case WXK_UP: mode = CRangeTrack::kBand, direction = -1; break;
    case WXK_DOWN: mode = CRangeTrack::kBand, direction = 1; break;
    default: event.Skip(); return;
  }
  const int step = track_.KeyStep(event.ControlDown(), event.ShiftDown());
  if (step == 0) return;
  track_.MoveBy(mode, direction * step);
  Notify(true);
}

void CRangeControl::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (track_.dragging() == CRangeTrack::kNone) return;
  track_.CancelDrag();
  Notify(true);
}

CRangeView::CRangeView(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  range_ = new CRangeControl(this, 101, wxDefaultPosition, wxSize(40, 200));
  list_ = new wxChoice(this, 103);
  list_->Disable();
  range_->on_range_changed = [this](bool completed) {
    strip_min_ = range_->low(), strip_max_ = range_->high();
    Refresh(false);
    if (completed && doc_ != nullptr && shown_ != nullptr)
      doc_->SetSectionRange(const_cast<CSVarDescriptor*>(shown_), ToSI(range_->low()), ToSI(range_->high()));
  };
  Bind(wxEVT_PAINT, &CRangeView::OnPaint, this);
  Bind(wxEVT_SIZE, &CRangeView::OnSize, this);
  list_->Bind(wxEVT_CHOICE, &CRangeView::OnChoice, this);
  Arrange();
}

wxRect CRangeView::StripArea() const {
  const wxSize size = GetClientSize();
  const int list_height = list_->GetBestSize().y;
  const int label_height = unit_label_ != nullptr ? unit_label_->GetBestSize().y + 4 : 0;
  return wxRect(4, 4, std::max(size.x / 2 - 4, 1), std::max(size.y - list_height - label_height - 12, 1));
}

void CRangeView::Arrange() {
  const wxSize size = GetClientSize();
  const wxRect strip = StripArea();
  range_->SetSize(strip.GetRight() + 4, strip.y, std::max(size.x - strip.GetRight() - 8, 1), strip.height);
  int y = strip.GetBottom() + 4;
  if (unit_label_ != nullptr) {
    const int h = unit_label_->GetBestSize().y;
    unit_label_->SetSize(0, y, std::max(size.x, 1), h);
    y += h + 4;
  }
  list_->SetSize(4, y, std::max(size.x - 8, 1), wxDefaultCoord);
}

void CRangeView::AttachUnits(common::CUnitsTable& units) {
  if (unit_label_ != nullptr) return;
  units_ = &units;
  unit_label_ = new common::CUnitLabel(this, 105, "%s", units, -1, this, wxALIGN_CENTRE_HORIZONTAL);
  Arrange();
  RefreshRange();
}

int CRangeView::Category() const {
  // A category the table lacks, or one whose unit cannot convert, leaves the values in SI.
  if (shown_ == nullptr || ShownUnitDef(units_, shown_->unit_category()) == nullptr) return -1;
  return shown_->unit_category();
}

double CRangeView::Shown(double si) const { return ShownValue(units_, Category(), si); }

double CRangeView::ToSI(double shown) const { return SIOfShown(units_, Category(), shown); }

void CRangeView::OnUnitsChanged() {
  RefreshRange();
  if (unit_label_ != nullptr) unit_label_->UpdateUnit();
  if (doc_ != nullptr) doc_->UpdateViews(hints::kUnits);
}

void CRangeView::OnSize(wxSizeEvent& event) {
  Arrange();
  Refresh(false);
  event.Skip();
}

void CRangeView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

std::vector<LegendTick> CRangeView::LegendTicks() const {
  return PaletteLegendTicks(StripArea(), strip_min_, strip_max_, GetCharHeight());
}

void CRangeView::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  DrawPaletteLegend(dc, StripArea(), *palette_, strip_min_, strip_max_);
  // The marker: a small triangle left of the strip at the value's row.
  const wxRect a = StripArea();
  const double span = strip_max_ - strip_min_;
  const double f = span > 0 ? std::clamp((marker_ - strip_min_) / span, 0.0, 1.0) : 0.5;
  const int y = a.GetBottom() - static_cast<int>(f * (a.height - 1) + 0.5);
  const int x = a.GetRight() - kLegendStripWidth;
  const wxPoint tri[3] = {{x - 1, y}, {x - 6, y - 3}, {x - 6, y + 3}};
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawPolygon(3, tri);
}

void CRangeView::SetVariable(const CSVarDescriptor* variable) {
  if (variable == nullptr && doc_ != nullptr) variable = doc_->default_scalar;
  if (variable == shown_) return;
  shown_ = variable;
  RefreshRange();
  if (doc_ != nullptr) doc_->UpdateViews(hints::kShownVariable);
}

void CRangeView::RefreshRange() {
  if (shown_ != nullptr) {
    range_->SetLimits(Shown(shown_->domain_min), Shown(shown_->domain_max));
    range_->SetValues(Shown(shown_->palette_min), Shown(shown_->palette_max));
  } else {
    range_->SetLimits(0, 1);
    range_->SetValues(0, 1);
  }
  strip_min_ = range_->low(), strip_max_ = range_->high();
  marker_ = strip_min_;
  if (unit_label_ != nullptr) unit_label_->SetCategory(Category());
  if (shown_ != nullptr) {
    const int n = list_->FindString(wxString::FromUTF8(shown_->caption()));
    if (n != wxNOT_FOUND) list_->SetSelection(n);
  }
  Refresh(false);
}

void CRangeView::FillVariableList() {
  list_->Clear();
  if (doc_ != nullptr)
    for (const auto& v : doc_->scalars) list_->Append(wxString::FromUTF8(v->caption()));
  list_->Enable(!list_->IsEmpty());
  // Without variables there is no range to choose in.
  if (list_->IsEmpty()) range_->SetValues(range_->track().min(), range_->track().max());
  if (shown_ != nullptr) {
    const int n = list_->FindString(wxString::FromUTF8(shown_->caption()));
    if (n != wxNOT_FOUND) list_->SetSelection(n);
  }
}

void CRangeView::SetMarkerValue(double value) {
  if (shown_ == nullptr) return;
  marker_ = Shown(value);
  Refresh(false);
}

void CRangeView::OnChoice(wxCommandEvent&) {
  if (doc_ == nullptr) return;
  const std::string text = list_->GetStringSelection().utf8_string();
  if (shown_ != nullptr && shown_->caption() == text) return;
  for (const auto& v : doc_->scalars)
    if (v->caption() == text) {
      shown_ = v.get();
      RefreshRange();
      doc_->UpdateViews(hints::kShownVariable);
      return;
    }
}

}  // namespace viewer
