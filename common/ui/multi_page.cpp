#include "common/ui/multi_page.hpp"

#include <wx/panel.h>

#include "platform/gui/data_exchange.hpp"

namespace common {

wxDEFINE_EVENT(EVT_MULTI_PAGE_CHANGED, wxCommandEvent);

void CMultiPageAdaptor::Attach(IPageSelectorItf* selector, wxWindow* parent, int placeholder, bool notify) {
  selector_ = selector;
  if (selector_ != nullptr) selector_->SetAdaptor(this);
  parent_ = parent;
  placeholder_ = placeholder;
  notify_ = notify;
  // The placeholder is a child of the parent: its rectangle is in the parent's client area.
  wxWindow* frame = parent != nullptr ? parent->FindWindow(placeholder) : nullptr;
  rect_ = frame != nullptr ? frame->GetRect() : wxRect();
}

void CMultiPageAdaptor::Relayout() {
  wxWindow* frame = parent_ != nullptr ? parent_->FindWindow(placeholder_) : nullptr;
  if (frame == nullptr) return;
  rect_ = frame->GetRect();
  for (const PageEntry& page : pages_) page.window->SetSize(rect_);
}

void CMultiPageAdaptor::AddPage(const std::string& title, wxWindow* page, Exchange exchange) {
  if (page == nullptr) return;
  if (selector_ != nullptr) selector_->AddPage(title);
  pages_.push_back({page, std::move(exchange)});
  const bool first = pages_.size() == 1;
  if (first) {
    current_ = 0;
    if (selector_ != nullptr) selector_->SelectPage(0);
  }
  page->Show(first);
  page->SetSize(rect_);
  // Right after the placeholder for the keyboard's order too.
  if (wxWindow* frame = parent_ != nullptr ? parent_->FindWindow(placeholder_) : nullptr;
      frame != nullptr && frame->GetParent() == page->GetParent())
    page->MoveAfterInTabOrder(frame);
}

void CMultiPageAdaptor::SelectPage(int index) {
  // An index that names no page changes nothing (rather than failing the program).
  if (index == current_ || index < -1 || index >= static_cast<int>(pages_.size())) return;
  if (current_ >= 0) pages_[static_cast<std::size_t>(current_)].window->Hide();
  current_ = index;
  if (index >= 0) pages_[static_cast<std::size_t>(index)].window->Show();
  if (notify_ && parent_ != nullptr) {
    auto* event = new wxCommandEvent(EVT_MULTI_PAGE_CHANGED, kMultiPageChangedId);
    event->SetInt(index);
    event->SetEventObject(parent_);
    wxQueueEvent(parent_->GetEventHandler(), event);
  }
}

void CMultiPageAdaptor::SelectPageAndSelector(int index) {
  SelectPage(index);
  if (selector_ != nullptr && index == current_) selector_->SelectPage(index);
}

bool CMultiPageAdaptor::DoDataExchange(gui::DataExchange& dx, bool all_pages) {
  const auto run = [&dx](const PageEntry& page) {
    if (page.exchange && !page.exchange(dx)) return false;
    return !dx.Failed();
  };
  if (dx.Saving() && !all_pages) return current_ < 0 || run(pages_[static_cast<std::size_t>(current_)]);
  const int before = current_;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // While saving the page is shown first: a refused value is then on the page in view.
    if (dx.Saving()) SelectPageAndSelector(static_cast<int>(i));
    if (!run(pages_[i])) return false;
    if (dx.Saving()) SelectPageAndSelector(before);
  }
  return true;
}

CTabPageSelector::CTabPageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxNotebook(parent, id, pos, size) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (adaptor_ != nullptr && e.GetEventObject() == this) adaptor_->SelectPage(e.GetSelection());
    e.Skip();  // the parent hears of it too
  });
}

void CTabPageSelector::AddPage(const std::string& title) {
  // An empty page under each tab: the tab row is all that shows of this control.
  wxNotebook::AddPage(new wxPanel(this), wxString::FromUTF8(title.c_str()), false);
}

void CTabPageSelector::SelectPage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= GetPageCount() || GetSelection() == index) return;
  // The toolkit gives the chosen tab's page the focus; a page the program chose (the form
  // following what is typed elsewhere) leaves it where the user is typing.
  wxWindow* focus = wxWindow::FindFocus();
  ChangeSelection(static_cast<std::size_t>(index));
  if (focus != nullptr && focus != this && !IsDescendant(focus) && wxWindow::FindFocus() != focus) focus->SetFocus();
}

}  // namespace common
