// A property panel whose pages are tabs above it. A tab asks the form for its page; after every
// showing the tab follows the form's page, so a refusal, or a page change the form refused,
// shows the page the form is on.
#pragma once

#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "common/ui/multi_page.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

// `PageForm` has `Page()`; it changes pages by `SelectPage(index)` or, without one, by choosing
// `index` in the tabs' control.
template <class PageForm>
class CTabbedPropertyPanel : public CPropertyPanel {
 public:
  common::CTabPageSelector& Tabs() { return *tabs_; }

 protected:
  CTabbedPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, const std::vector<FrameItem>& layout,
                       int panels, common::IUserPrompt& prompt, int tabs_id, const std::vector<std::string>& titles)
      : CPropertyPanel(parent, std::move(form), layout, panels, prompt), tabs_id_(tabs_id) {
    tabs_ = new common::CTabPageSelector(this, tabs_id);
    for (const std::string& title : titles) tabs_->AddPage(title);
    pages_.dialog = this;
    tabs_->SetAdaptor(&pages_);
    GetSizer()->Insert(0, tabs_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  }

  // The titles of the first `count` pages, as the form names them.
  static std::vector<std::string> PageTitles(int count) {
    std::vector<std::string> titles;
    for (int page = 0; page < count; ++page) titles.emplace_back(PageForm::PageTitle(page));
    return titles;
  }
  // Called last in the window's constructor, once its own AfterShowForm is in place.
  void ShowFirst() {
    ShowForm();
    GetSizer()->SetSizeHints(this);
  }
  PageForm* PagedForm() { return dynamic_cast<PageForm*>(&Form()); }
  // Windows that show more after a showing call this last.
  void AfterShowForm() override {
    PageForm* form = PagedForm();
    if (form != nullptr && tabs_->GetSelection() != form->Page()) tabs_->SelectPage(form->Page());
  }

 private:
  void SelectFormPage(int index) {
    Check refused;
    if constexpr (requires(PageForm& f) { f.SelectPage(index); }) {
      if (PageForm* form = PagedForm()) form->SelectPage(index);
    } else {
      refused = Form().Choose(tabs_id_, index);
    }
    ShowForm();
    if (refused && !refused->text.empty()) common::ShowWarningMessage(Prompt(), refused->text);
  }

  struct FormPages : common::IMultiPageAdaptorItf {
    void SelectPage(int index) override { dialog->SelectFormPage(index); }
    CTabbedPropertyPanel* dialog = nullptr;
  };
  FormPages pages_;
  common::CTabPageSelector* tabs_ = nullptr;
  int tabs_id_;
};

}  // namespace modeller
