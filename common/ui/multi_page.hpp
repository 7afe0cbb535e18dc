#pragma once
// Several groups of fields in one dialog without a property sheet: each group is a child
// window (a page) laid over a placeholder control of the dialog, and a selector control lists
// the pages and tells the adaptor which one the user picked. The adaptor and the selector meet
// only through the two interfaces below, so that other kinds of selector (combo box, tree) serve.
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/notebook.h>

#include <functional>
#include <string>
#include <vector>

namespace gui {
class DataExchange;
}

namespace common {

// Sent (queued, so that it arrives after the switch is complete) to the parent after a page
// switch when the adaptor was asked to tell: GetInt() is the new page index, the id is 2143.
wxDECLARE_EVENT(EVT_MULTI_PAGE_CHANGED, wxCommandEvent);
inline constexpr int kMultiPageChangedId = 2143;

class IMultiPageAdaptorItf {
 public:
  virtual ~IMultiPageAdaptorItf() = default;
  // Shows page `index` (-1: none).
  virtual void SelectPage(int index) = 0;
};

class IPageSelectorItf {
 public:
  virtual ~IPageSelectorItf() = default;
  virtual void AddPage(const std::string& title) = 0;
  // Marks the page as the selector's current one, without telling the adaptor.
  virtual void SelectPage(int index) = 0;
  virtual void SetAdaptor(IMultiPageAdaptorItf* adaptor) = 0;
};

class CMultiPageAdaptor : public IMultiPageAdaptorItf {
 public:
  // A page's data exchange: false when a control refused its text (the exchange then holds it).
  using Exchange = std::function<bool(gui::DataExchange&)>;

  // The selector drives this adaptor; the pages lie over the placeholder control `placeholder`
  // of `parent`. With `notify` each switch is told to the parent.
  void Attach(IPageSelectorItf* selector, wxWindow* parent, int placeholder, bool notify);
  // The placeholder's rectangle read again and every page laid over it (after the parent's
  // layout moved the placeholder).
  void Relayout();
  // The first page becomes the current one and shows; later ones are hidden.
  void AddPage(const std::string& title, wxWindow* page, Exchange exchange = {});
  // Nothing for the current index or one that names no page (-1 hides every page).
  void SelectPage(int index) override;
  void SelectPageAndSelector(int index);
  // Saving without `all_pages`: the current page only. Otherwise every page in turn; while
  // saving each is made current first, so that a page whose exchange fails is the one left
  // showing. False when a page's exchange failed.
  bool DoDataExchange(gui::DataExchange& dx, bool all_pages);

  int CurrentPage() const { return current_; }
  std::size_t PageCount() const { return pages_.size(); }
  wxWindow* Page(std::size_t index) const { return index < pages_.size() ? pages_[index].window : nullptr; }
  const wxRect& PageRect() const { return rect_; }

 private:
  struct PageEntry {
    wxWindow* window;
    Exchange exchange;
  };
  IPageSelectorItf* selector_ = nullptr;
  wxWindow* parent_ = nullptr;
  int current_ = -1;
  std::vector<PageEntry> pages_;
  wxRect rect_;
  int placeholder_ = -1;
  bool notify_ = false;
};

// The tab selector: a row of tabs (a notebook whose pages are empty: the adaptor's pages lie
// over the placeholder, not in the notebook). A click on a tab tells the adaptor, and the
// notebook's own notification still reaches the parent.
class CTabPageSelector : public wxNotebook, public IPageSelectorItf {
 public:
  CTabPageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
  using wxNotebook::AddPage;
  void AddPage(const std::string& title) override;
  void SelectPage(int index) override;
  void SetAdaptor(IMultiPageAdaptorItf* adaptor) override { adaptor_ = adaptor; }

 private:
  IMultiPageAdaptorItf* adaptor_ = nullptr;
};

}  // namespace common
