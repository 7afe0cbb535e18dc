#include "platform/gui/dialog_fit.hpp"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <set>

namespace gui {
namespace {

wxRect WorkArea(const wxWindow& window) {
  const wxWindow* on = window.GetParent() != nullptr ? wxGetTopLevelParent(window.GetParent()) : &window;
  int at = on != nullptr ? wxDisplay::GetFromWindow(on) : wxNOT_FOUND;
  if (at == wxNOT_FOUND) at = 0;
  return wxDisplay(static_cast<unsigned>(at)).GetClientArea();
}

void WindowsOf(wxSizer& sizer, std::set<wxWindow*>& out) {
  for (wxSizerItem* item : sizer.GetChildren()) {
    if (item->IsWindow()) out.insert(item->GetWindow());
    if (item->IsSizer()) WindowsOf(*item->GetSizer(), out);
  }
}

// Everything of the dialog but its buttons row goes into a scrolled body above that row.
wxScrolledWindow* ScrollBody(wxDialog& dialog, wxSizer& top, wxSizer* buttons, const wxSize& size, long scrolls) {
  int flags = wxALIGN_RIGHT | wxALL, border = 8;
  std::set<wxWindow*> staying;
  if (buttons != nullptr) {
    if (wxSizerItem* item = top.GetItem(buttons)) {
      flags = item->GetFlag();
      border = item->GetBorder();
      top.Detach(buttons);
      WindowsOf(*buttons, staying);
    } else {
      buttons = nullptr;
    }
  }
  // Made at about the size it will have: its scroll bars never get less room than they need.
  auto* body = new wxScrolledWindow(&dialog, wxID_ANY, wxDefaultPosition, size, scrolls | wxTAB_TRAVERSAL);
  body->SetScrollRate((scrolls & wxHSCROLL) != 0 ? 8 : 0, (scrolls & wxVSCROLL) != 0 ? 8 : 0);
  const wxWindowList children = dialog.GetChildren();
  for (wxWindow* child : children)
    if (child != body && !child->IsTopLevel() && staying.count(child) == 0) child->Reparent(body);
  dialog.SetSizer(nullptr, false);
  body->SetSizer(&top);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(body, 1, wxEXPAND);
  if (buttons != nullptr) outer->Add(buttons, 0, flags, border);
  dialog.SetSizer(outer);
  return body;
}

}  // namespace

void RefitBody(wxScrolledWindow& body) {
  body.Layout();
  body.FitInside();
  // Controls shown since the first show may want more width: the dialog grows to hold them, up
  // to its share of the screen (beyond it the body scrolls that way too).
  wxWindow* dialog = body.GetParent();
  if (dialog == nullptr || body.GetSizer() == nullptr) return;
  const int need = body.GetSizer()->GetMinSize().x, have = body.GetClientSize().x;
  if (need <= have) return;
  const wxRect work = WorkArea(*dialog);
  const int limit = static_cast<int>(work.width * kDialogScreenShare);
  const wxSize size = dialog->GetSize();
  const int width = std::min(limit, size.x + need - have);
  if (width > size.x) {
    dialog->SetSize(wxSize(width, size.y));
    dialog->Layout();
  }
}

wxScrolledWindow* FitDialogToScreen(wxDialog& dialog, wxSizer* buttons, bool placed) {
  wxSizer* top = dialog.GetSizer();
  if (top == nullptr) return nullptr;
  wxScrolledWindow* body = nullptr;
  const wxRect work = WorkArea(dialog);
  const wxSize limit(static_cast<int>(work.width * kDialogScreenShare), static_cast<int>(work.height * kDialogScreenShare));
  const wxSize wanted = top->ComputeFittingWindowSize(&dialog);
  // The place and size its user left it at stay; it may not be made smaller than it needs.
  if (placed) {
    dialog.SetMinSize(wxSize(std::min(wanted.x, limit.x), std::min(wanted.y, limit.y)));
    return body;
  }
  if (wanted.x <= limit.x && wanted.y <= limit.y) {
    top->SetSizeHints(&dialog);
  } else {
    // The scroll bar the body shows one way takes room the other way.
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &dialog);
    wxSize size(std::min(wanted.x + (wanted.y > limit.y ? bar : 0), limit.x),
                std::min(wanted.y + (wanted.x > limit.x ? bar : 0), limit.y));
    // Scroll bars only the way the body does not fit (a wider page shown later grows the dialog).
    const long scrolls = (wanted.y > limit.y ? wxVSCROLL : 0) | (wanted.x > limit.x ? wxHSCROLL : 0);
    body = ScrollBody(dialog, *top, buttons, size, scrolls);
    dialog.SetMinSize(wxSize(std::min(size.x, 320), std::min(size.y, 240)));
    dialog.SetSize(size);
    dialog.Layout();
  }
  if (dialog.GetParent() != nullptr)
    dialog.CentreOnParent();
  else
    dialog.CentreOnScreen();
  // Centred on a parent near the screen's edge it would stand partly off the work area.
  wxRect r = dialog.GetRect();
  r.width = std::min(r.width, work.width);
  r.height = std::min(r.height, work.height);
  r.x = std::max(work.x, std::min(r.x, work.GetRight() + 1 - r.width));
  r.y = std::max(work.y, std::min(r.y, work.GetBottom() + 1 - r.height));
  dialog.SetSize(r);
  return body;
}

}  // namespace gui
