#include "modeller/ui/views/label_wnd.hpp"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <array>
#include <utility>

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

namespace {

// The arrow pair and the letters, drawn here in place of the image lists' bitmaps: an arrow
// along the horizontal axis and one along the vertical axis meeting at their common corner.
constexpr int kArrowSize = 12, kLetterWidth = 5, kLetterHeight = 7;

// Image 0 (both axes positive): the corner at the bottom left, arrows to the right and upwards.
constexpr std::array<std::array<int, 2>, 26> kArrowPixels{{
    {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}, {10, 9}, {11, 9},  // across
    {10, 8}, {9, 7}, {10, 10}, {9, 11},                                                         // its head
    {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8},                    // up
    {1, 1}, {3, 1}}};                                                                           // its head

constexpr const char* kLetters[3][kLetterHeight] = {
    {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"},
    {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."},
    {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}};

void Pixel(wxDC& dc, int x, int y) { dc.DrawRectangle(x, y, 1, 1); }

void DrawArrows(wxDC& dc, int left, int top, bool h_negative, bool v_negative) {
  for (const auto& [x, y] : kArrowPixels)
    Pixel(dc, left + (h_negative ? kArrowSize - 1 - x : x), top + (v_negative ? kArrowSize - 1 - y : y));
}

void DrawLetter(wxDC& dc, int axis, int left, int top) {
  if (axis < 0 || axis > 2) return;
  for (int row = 0; row < kLetterHeight; ++row)
    for (int col = 0; col < kLetterWidth; ++col)
      if (kLetters[axis][row][col] == 'X') Pixel(dc, left + col, top + row);
}

constexpr int kFirstMenuId = wxID_HIGHEST + 1;
// The caption menu's rows: command and text; 0 a separator. Rows 1 to 7 are the view kinds.
constexpr std::array<std::pair<int, const char*>, 12> kCaptionRows{{{cmd::kMaximizeView, "&Maximized\tW"},
                                                                    {cmd::kViewFront, "&Front (XY)"},
                                                                    {cmd::kViewRear, "&Rear (XY)"},
                                                                    {cmd::kViewTop, "&Top (XZ)"},
                                                                    {cmd::kViewBottom, "&Bottom (XZ)"},
                                                                    {cmd::kViewLeft, "&Left (ZY)"},
                                                                    {cmd::kViewRight, "R&ight (ZY)"},
                                                                    {cmd::kViewPerspective, "&Perspective"},
                                                                    {0, ""},
                                                                    {cmd::kConfigurePanels, "M&ore..."},
                                                                    {cmd::kViewUndo, "Pr&evious (Alt+LeftArrow)"},
                                                                    {cmd::kViewRedo, "&Next (Alt+RightArrow)"}}};

}  // namespace

CLabelWnd* LabelOf(wxWindow* view) {
  if (view == nullptr) return nullptr;
  for (wxWindow* child : view->GetChildren())
    if (auto* label = dynamic_cast<CLabelWnd*>(child)) return label;
  return nullptr;
}

const char* ViewKindCaption(int kind) { return kind >= 0 && kind < 7 ? kCaptionRows[1 + kind].second : ""; }

int ViewKindCommand(int kind) { return kind >= 0 && kind < 7 ? kCaptionRows[1 + kind].first : 0; }

CLabelWnd::CLabelWnd(wxWindow* view, int kind, const ProjectionAxes& axes, CAppObj& app,
                     std::function<void(int command)> post_command, std::function<bool()> maximised)
    : wxWindow(view, 1, wxPoint(0, 0), wxSize(kSize, kSize)),
      view_(view),
      kind_(kind),
      axes_(axes),
      app_(app),
      post_command_(std::move(post_command)),
      maximised_(std::move(maximised)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetToolTip("Maximize/Restore Panel (Double Click or W)");  // 620
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc);
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
    if (post_command_) post_command_(cmd::kMaximizeView);
  });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    // The menu's commands act on the active panel: this view becomes it first.
    view_->SetFocus();
    std::unique_ptr<wxMenu> menu = CaptionMenu();
    PopupMenu(menu.get(), e.GetPosition());
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    const int command = CaptionMenuCommand(e.GetId());
    if (command != 0 && post_command_) post_command_(command);
  });
  // The view's focus, watched here: the label shows it, and the view becomes the active one.
  view_->Bind(wxEVT_SET_FOCUS, &CLabelWnd::OnViewFocus, this);
  view_->Bind(wxEVT_KILL_FOCUS, &CLabelWnd::OnViewFocus, this);
}

CLabelWnd::~CLabelWnd() {
  view_->Unbind(wxEVT_SET_FOCUS, &CLabelWnd::OnViewFocus, this);
  view_->Unbind(wxEVT_KILL_FOCUS, &CLabelWnd::OnViewFocus, this);
  if (app_.Context().activeView == view_) app_.Context().activeView = nullptr;
}

void CLabelWnd::OnViewFocus(wxFocusEvent& e) {
  focused_ = e.GetEventType() == wxEVT_SET_FOCUS;
  if (focused_) app_.Context().activeView = view_;
  Refresh(false);
  e.Skip();
}

bool CLabelWnd::ViewIsActive() const { return app_.Context().activeView == view_; }

wxBitmap CLabelWnd::Render() const {
  wxBitmap bitmap(kSize, kSize, 24);
  {
    wxMemoryDC dc(bitmap);
    Draw(dc);
  }
  return bitmap;
}

void CLabelWnd::Draw(wxDC& dc) const {
  wxColour ground = *wxWHITE;
  if (ViewIsActive()) ground = focused_ ? wxColour(0, 255, 255) : wxColour(0, 191, 191);
  dc.SetBackground(wxBrush(ground));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  if (kind_ == 6) {
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize text = dc.GetTextExtent("3D");
    dc.DrawText("3D", (kSize - text.x) / 2, 1);
  } else {
    DrawAxes(dc);
  }
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME), 1));
  dc.DrawLine(0, kSize - 1, kSize - 1, kSize - 1);
  dc.DrawLine(kSize - 1, kSize - 1, kSize - 1, -1);
}

void CLabelWnd::DrawAxes(wxDC& dc) const {
  const int w = kSize, h = kSize;
  const bool hn = axes_.sh < 0, vn = axes_.sv < 0;
  DrawArrows(dc, hn ? w - kArrowSize - 3 : 1, vn ? 1 : h - kArrowSize - 2, hn, vn);
  DrawLetter(dc, axes_.h, hn ? 1 : w - kLetterWidth - 2, vn ? 1 : h - kLetterHeight - 2);
  DrawLetter(dc, axes_.v, hn ? w - kLetterWidth - 2 : 1, vn ? h - kLetterHeight - 2 : 1);
}

std::unique_ptr<wxMenu> CLabelWnd::CaptionMenu() const {
  // The toolkit's menu ids stay below 32768: each item's id is its row's place in kCaptionRows.
  auto menu = std::make_unique<wxMenu>();
  for (std::size_t row = 0; row < kCaptionRows.size(); ++row) {
    const auto& [command, label] = kCaptionRows[row];
    const int id = kFirstMenuId + static_cast<int>(row);
    if (command == 0) {
      menu->AppendSeparator();
    } else if (command == cmd::kMaximizeView) {
      menu->AppendCheckItem(id, label)->Check(maximised_ && maximised_());
    } else if (row >= 1 && row <= 7) {
      menu->AppendCheckItem(id, label)->Check(command == ViewKindCommand(kind_));
    } else {
      menu->Append(id, label);
    }
  }
  return menu;
}

int CaptionMenuCommand(int menu_id) {
  const int row = menu_id - kFirstMenuId;
  return row >= 0 && row < static_cast<int>(kCaptionRows.size()) ? kCaptionRows[static_cast<std::size_t>(row)].first : 0;
}

}  // namespace modeller::ui
