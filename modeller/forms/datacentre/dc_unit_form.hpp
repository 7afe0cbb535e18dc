// What the dialogs of the four data-centre units share, without a window. At the opening the
// unit gets a working copy of its layout and keeps it while the dialog is open; the pages edit
// the form's own values and are stored into the copy at Apply and OK, which then rebuild the
// unit. Cancel puts the opening layout and name back unless nothing was stored and the copy (with
// the unit's name) still equals the opening one. A view-only dialog stores nothing: its "Close"
// reverts as Cancel does. Each kind remembers the page it last stored from for the program run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCoolMdl;
class CObjLayout;

namespace dc_unit_controls {
inline constexpr int kLibrary = 14003;  // "Library"
inline constexpr int kColour = 14128;   // "Color"
}  // namespace dc_unit_controls

// Asked before a grid's "Remove All" empties it.
inline constexpr const char* kDeleteAllQuestion = "Are you sure you want to delete all Items?";

// The unit a "Library" button picks in the data-centre library for a kind (dc_kinds); null when
// the user picked none. The window layer installs it into the program's services; without it
// (or without a document) the button does nothing.
using DCLibraryPicker = std::function<const CCoolMdl*(std::int32_t kind)>;

class CDCUnitForm : public CPropDlgBaseForm {
 public:
  struct Kind {
    const char* caption;
    std::int32_t dcKind;    // dc_kinds
    int tabs;               // the page selector's id (0: no pages)
    std::vector<const char*> pages;  // titles in page order; the program remembers the last by the caption
  };
  CDCUnitForm(FormHost host, CCoolMdl& unit, Kind kind, bool view_only);
  ~CDCUnitForm() override;

  int Page() const { return page_; }
  void SelectPage(int page);
  int PageCount() const { return static_cast<int>(kind_.pages.size()); }
  const char* PageTitle(int page) const;
  bool ViewOnly() const { return viewOnly_; }
  bool Modified() const { return modified_; }
  std::uint32_t Color() const { return colour_; }
  void SetColor(std::uint32_t colour) { colour_ = colour; }

  // The library's unit replaces the working copy when its layout is of this kind's class: the
  // unit takes the chosen one's name and layout at once; nothing is rebuilt until a store.
  // False when the pick was ignored.
  bool PickFromLibrary(const CCoolMdl& chosen);

  std::uint64_t AcceptedHints() const override;

 protected:
  CCoolMdl& Unit() const { return unit_; }
  CObjLayout& WorkingLayout() const { return *working_; }
  const CObjLayout& OpeningLayout() const { return *opening_; }
  const std::string& OpeningName() const { return openingName_; }
  // The name the store gives the unit (the general page's Name edit).
  std::string& NameText();
  int NameControl() const { return nameControl_; }
  void SetNameControl(int id) { nameControl_ = id; }

  // The kind's pages: the working copy into the form's values, one page back into the copy, one
  // page's checks.
  virtual void LoadPages() = 0;
  virtual void StorePage(int page) = 0;
  virtual Check ValidatePage(int page) = 0;
  // The pages in the order they are checked.
  virtual std::vector<int> ValidationOrder() const;
  // Rack and CRAC: each page is stored as soon as it passed, so later checks see its values.
  virtual bool StoresEachCheckedPage() const { return true; }
  // The copy equals the opening layout by the kind's comparison.
  virtual bool SameAsOpening() const = 0;
  virtual bool IsOwnLayout(const CObjLayout& layout) const = 0;
  // After a library pick has been installed.
  virtual void AfterPick() {}
  // After every load: the pages' own enabling.
  virtual void ApplyPageRules() {}

  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;
  // The general page's name, the rebuild, the current-object mark on the new pieces.
  void ApplyToObject();
  // The working copy installed anew (after a pick), loaded into the values and the controls.
  void ReloadPages();

 private:
  friend class CDCThermalPage;
  void InstallWorking(CObjLayout* copy);
  void LoadWorking();

  CCoolMdl& unit_;
  Kind kind_;
  bool viewOnly_;
  CObjLayout* opening_ = nullptr;
  CObjLayout* working_ = nullptr;
  std::string openingName_;
  std::string editedName_;
  std::int32_t page_ = 0;
  int nameControl_ = 0;
  bool modified_ = false;
  std::uint32_t colour_ = 0;
};

// A kind's form over its own layout class: the working copy as that class, a library pick taken
// only when it carries that class, and Cancel's comparison by the layout's own IsSameAs.
template <class Layout>
class CDCUnitFormOf : public CDCUnitForm {
 public:
  using CDCUnitForm::CDCUnitForm;

 protected:
  Layout& Working() const { return static_cast<Layout&>(WorkingLayout()); }
  bool IsOwnLayout(const CObjLayout& layout) const override { return dynamic_cast<const Layout*>(&layout) != nullptr; }
  bool SameAsOpening() const override {
    const auto* opening = dynamic_cast<const Layout*>(&OpeningLayout());
    return opening != nullptr && Working().IsSameAs(*opening);
  }
};

}  // namespace modeller
