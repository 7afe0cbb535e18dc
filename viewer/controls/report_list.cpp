#include "controls/report_list.hpp"

#include <wx/datetime.h>
#include <wx/settings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace viewer::controls {

wxDEFINE_EVENT(kEvtReportSorted, wxCommandEvent);

bool ReadHexCell(const std::string& text, std::uint32_t& value) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  const char* p = begin;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // No second sign: the magnitude itself is unsigned.
  if (*p == '-' || *p == '+' || *p == ' ') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(p, &end, 16);
  if (end == p || *end != '\0') return false;
  // Beyond 32 bits: the largest value; a sign wraps around as in 32-bit unsigned arithmetic.
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull) {
    value = 0xFFFFFFFFu;
  } else {
    value = static_cast<std::uint32_t>(magnitude);
    if (negative) value = static_cast<std::uint32_t>(0u - value);
  }
  return true;
}

bool ReadDecimalCell(const std::string& text, double& value) {
  if (text.empty()) return false;
  std::string t = text;
  if (t.back() == '%') t.pop_back();
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0') return false;
  value = v;
  return true;
}

namespace {

bool ReadDate(const std::string& text, wxDateTime& when) {
  if (text.empty()) return false;
  const wxString s = wxString::FromUTF8(text.c_str());
  wxString::const_iterator end;
  return when.ParseDateTime(s, &end) && end == s.end();
}

template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareCells(const std::string& a, const std::string& b) {
  std::uint32_t ha = 0, hb = 0;
  if (ReadHexCell(a, ha) && ReadHexCell(b, hb)) return Order(ha, hb);
  double da = 0, db = 0;
  if (ReadDecimalCell(a, da) && ReadDecimalCell(b, db)) return Order(da, db);
  wxDateTime ta, tb;
  if (ReadDate(a, ta) && ReadDate(b, tb)) return ta.IsEarlierThan(tb) ? -1 : (tb.IsEarlierThan(ta) ? 1 : 0);
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

CReportCtrl::CReportCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, (style & ~(wxLC_ICON | wxLC_SMALL_ICON | wxLC_LIST | wxLC_EDIT_LABELS)) |
                                            wxLC_REPORT | wxLC_VIRTUAL | wxVSCROLL | wxHSCROLL) {
  Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
    // Another column sorts ascending; the same one again reverses the order.
    const int column = e.GetColumn();
    SortItems(column, column != sort_column_ || !ascending_);
  });
  // Space neither selects nor toggles anything here.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_SPACE) e.Skip();
  });
}

long CReportCtrl::InsertColumn(long index, const wxString& heading, int format, int width) {
  const long at = wxListCtrl::InsertColumn(index, heading, format, width);
  if (at < 0) return at;
  ++columns_;
  for (Row& r : rows_) {
    const auto pos = static_cast<std::size_t>(std::min<long>(at, static_cast<long>(r.texts.size())));
    r.texts.insert(r.texts.begin() + static_cast<long>(pos), std::string());
    r.text_colours.insert(r.text_colours.begin() + static_cast<long>(pos), wxNullColour);
    r.back_colours.insert(r.back_colours.begin() + static_cast<long>(pos), wxNullColour);
  }
  return at;
}

long CReportCtrl::InsertItem(long index, const wxString& text, std::intptr_t data) {
  sort_column_ = -1, ascending_ = true;
  const auto columns = static_cast<std::size_t>(std::max(columns_, 1));
  Row row{data, std::vector<std::string>(columns), std::vector<wxColour>(columns, wxNullColour),
          std::vector<wxColour>(columns, wxNullColour)};
  row.texts[0] = text.utf8_string();
  index = std::clamp<long>(index, 0, Count());
  rows_.insert(rows_.begin() + index, std::move(row));
  SetItemCount(Count());
  Refresh();
  return index;
}

bool CReportCtrl::SetItemText(long item, int column, const wxString& text) {
  if (item < 0 || item >= Count() || column < 0 || column >= static_cast<int>(rows_[static_cast<std::size_t>(item)].texts.size()))
    return false;
  rows_[static_cast<std::size_t>(item)].texts[static_cast<std::size_t>(column)] = text.utf8_string();
  RefreshItem(item);
  return true;
}

wxString CReportCtrl::GetItemText(long item, int column) const { return OnGetItemText(item, column); }

bool CReportCtrl::SetItemData(long item, std::intptr_t data) {
  if (item < 0 || item >= Count()) return false;
  rows_[static_cast<std::size_t>(item)].data = data;
  return true;
}

std::intptr_t CReportCtrl::GetItemData(long item) const {
  return item >= 0 && item < Count() ? rows_[static_cast<std::size_t>(item)].data : 0;
}

void CReportCtrl::SetColours(long item, int column, const wxColour& colour, bool text, bool redraw) {
  const bool item_ok = item >= 0 && item < Count(), column_ok = column >= 0 && column < columns_;
  for (long r = item_ok ? item : 0; r < (item_ok ? item + 1 : Count()); ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    std::vector<wxColour>& colours = text ? row.text_colours : row.back_colours;
    for (int c = column_ok ? column : 0; c < (column_ok ? column + 1 : columns_); ++c)
      if (static_cast<std::size_t>(c) < colours.size()) colours[static_cast<std::size_t>(c)] = colour;
  }
  if (redraw) Refresh();
}

void CReportCtrl::SetItemTextColor(long item, int column, const wxColour& colour, bool redraw) {
  SetColours(item, column, colour, true, redraw);
}

void CReportCtrl::SetItemBackColor(long item, int column, const wxColour& colour, bool redraw) {
  SetColours(item, column, colour, false, redraw);
}

wxColour CReportCtrl::CellTextColour(long item, int column) const {
  if (item < 0 || item >= Count()) return wxNullColour;
  const Row& row = rows_[static_cast<std::size_t>(item)];
  if (column < 0 || static_cast<std::size_t>(column) >= row.text_colours.size()) return wxNullColour;
  const wxColour& c = row.text_colours[static_cast<std::size_t>(column)];
  return c.IsOk() ? c : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

bool CReportCtrl::DeleteAllItems() {
  rows_.clear();
  SetItemCount(0);
  Refresh();
  return true;
}

wxString CReportCtrl::OnGetItemText(long item, long column) const {
  if (item < 0 || item >= Count()) return wxString();
  const Row& row = rows_[static_cast<std::size_t>(item)];
  if (column < 0 || static_cast<std::size_t>(column) >= row.texts.size()) return wxString();
  return wxString::FromUTF8(row.texts[static_cast<std::size_t>(column)].c_str());
}

wxItemAttr* CReportCtrl::OnGetItemColumnAttr(long item, long column) const {
  if (item < 0 || item >= Count()) return nullptr;
  const Row& row = rows_[static_cast<std::size_t>(item)];
  if (column < 0 || static_cast<std::size_t>(column) >= row.text_colours.size()) return nullptr;
  attr_ = wxItemAttr();
  attr_.SetTextColour(CellTextColour(item, static_cast<int>(column)));
  const wxColour& back = row.back_colours[static_cast<std::size_t>(column)];
  attr_.SetBackgroundColour(back.IsOk() ? back : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  return &attr_;
}

void CReportCtrl::SortItems(int column, bool ascending) {
  if (column < 0 || column >= columns_ || HasFlag(wxLC_NO_HEADER) || HasFlag(wxLC_NO_SORT_HEADER)) return;
  sort_column_ = column, ascending_ = ascending;
  const auto text = [this, column](std::size_t row) -> const std::string& {
    return rows_[row].texts[static_cast<std::size_t>(column)];
  };
  std::vector<std::size_t> order(rows_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto before = [&](std::size_t a, std::size_t b) {
    const int c = CompareCells(text(a), text(b));
    return ascending ? c < 0 : c > 0;
  };
  // The quicksort of the middle pivot: the left part recursively, the right part in the loop.
  std::function<void(long, long)> sort = [&](long lower, long upper) {
    while (lower < upper) {
      long i = lower, j = upper;
      const std::size_t pivot = order[static_cast<std::size_t>((lower + upper) / 2)];
      while (i <= j) {
        while (before(order[static_cast<std::size_t>(i)], pivot)) ++i;
        while (before(pivot, order[static_cast<std::size_t>(j)])) --j;
        if (i <= j) {
          if (i != j) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
          ++i, --j;
        }
      }
      if (lower < j) sort(lower, j);
      lower = i;
    }
  };
  if (rows_.size() > 1) sort(0, static_cast<long>(rows_.size()) - 1);
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
  Refresh();
  if (wxWindow* parent = GetParent()) {
    wxCommandEvent e(kEvtReportSorted, GetId());
    e.SetEventObject(this);
    e.SetInt(column);
    e.SetExtraLong(ascending ? 1 : 0);
    parent->GetEventHandler()->ProcessEvent(e);
  }
}

}  // namespace viewer::controls
