// A settings sheet without a window: pages over the project's settings objects, one shown at a
// time and chosen by the tab row (a choice, so the scripted lines reach it as any other); a page
// takes part in the exchange and the stores only once it has been shown. Values are members in
// SI shown in the current units; a refusal names its message and control. OK and Cancel run
// the pages in a fixed order and end with the sheet's own closing (NotifyModified).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CKelviaDoc;
class CSettingsSheetForm;
class DialogMemory;
class IMaterialSelector;

namespace sheet_controls {
inline constexpr int kTabs = 12320;         // the tab row
inline constexpr int kReset = 11051;        // the sheet's Reset: the active page's defaults
inline constexpr int kExpertKeys = 11052;   // Ctrl+Shift+H: the active page's expert controls
}  // namespace sheet_controls

// What a sheet reaches of the program around it.
struct SheetHost {
  CKelviaDoc* doc = nullptr;             // may be null: values are stored, nothing committed
  common::CUnitsTable* units = nullptr;  // required
  common::IUserPrompt* prompt = nullptr;  // the questions (none: each answers Cancel)
  std::function<void()> unitsChanged;     // the units table changed: the program is told
  IMaterialSelector* materials = nullptr;  // the materials library's selection (none: cancelled)
  DialogMemory* memory = nullptr;  // the program's page memory (none: the document's program's)
};

class CSettingsPageForm {
 public:
  // `title`: the page's tab.
  explicit CSettingsPageForm(std::string title) : title_(std::move(title)) {}
  virtual ~CSettingsPageForm() = default;
  const std::string& Title() const { return title_; }
  // Its controls, made once when the sheet is built (in page `page`).
  virtual void AddControls(CSettingsSheetForm& sheet, int page) = 0;
  // The members into the controls, then the enabling.
  virtual void Load(CSettingsSheetForm& sheet) = 0;
  // The controls into the members, in the exchange order, with their checks.
  virtual Check Exchange(CSettingsSheetForm& sheet) = 0;
  // Leaving the page (a tab switch or OK on it) after a good exchange; a refusal stays.
  virtual Check Leave(CSettingsSheetForm& /*sheet*/) { return std::nullopt; }
  virtual void Store(CSettingsSheetForm& sheet) = 0;
  // The user at one of the page's controls, answered as a form's OnControl.
  virtual PressOutcome OnControl(CSettingsSheetForm& /*sheet*/, const ControlEvent& /*event*/) {
    return PressOutcome::Unknown();
  }
  virtual void ToggleExpert(CSettingsSheetForm& /*sheet*/) {}
  // A value editor's table (the "table" line and the table dialog reach it).
  virtual std::optional<ValueTable> TableOf(int /*id*/) { return std::nullopt; }

 protected:
  // For a page that keeps its controls apart from the sheet's others (their ids are shared with
  // another page): its control `id` on `page`, and the check that the sheet adds the page where
  // it was made for. Either miss is a fault of the page, named `what` ("plot page").
  static FormControl& PageControl(CSettingsSheetForm& sheet, int id, int page, const char* what);
  static void CheckAddedAt(int page, int own_page, const char* what);

 private:
  std::string title_;
};

class CSettingsSheetForm : public CPropDlgBaseForm {
 public:
  CSettingsSheetForm(SheetHost host, std::string caption);

  const SheetHost& Sheet() const { return sheet_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int ActivePage() const { return ShownPanel(); }
  bool IsPageMade(int page) const { return made_.at(static_cast<std::size_t>(page)); }
  CSettingsPageForm& Page(int page) { return *pages_.at(static_cast<std::size_t>(page)); }

  // The shown page's expert controls shown or hidden (the window's Ctrl+Shift+H).
  void ToggleExpert();
  // Another page asked for (a second opening's request): false when the active page refused to
  // be left or there is no such page.
  bool SelectPage(int page);

  // A page's box ticked before its value has a table: the table dialog of `id` opens above.
  void OpenTableAbove(int id) {
    if (PressOutcome table = OpenTable(id); table.child) OpenAbove(std::move(table.child));
  }

  // For the pages: controls and the values they show.
  FormControl& AddEdit(int id, int page);
  FormControl& AddCheckBox(int id, int page);
  FormControl& AddChoiceBox(int id, int page, std::vector<std::string> items);
  FormControl& AddButtonOn(int id, int page);
  FormControl& At(int id);  // a control the pages made (throws for another id)
  void SetEnabled(int id, bool enabled) { At(id).enabled = enabled; }
  void SetShown(int id, bool shown) { At(id).shown = shown; }
  // `si` in the category's current unit (-1: as is), at `digits` significant digits (0: the
  // program's).
  void ShowValue(int id, int category, double si, int digits = 0);
  // The edit's text in SI: 515 for a text that is no number, or 1218 when formulas are taken. A
  // text still as ShowValue wrote it gives the value shown, exactly (a rounding of the display
  // never writes back).
  Check ReadValue(int id, int category, double& si, bool formula = false) const;
  // The same without a refusal (the previews while typing): false when the text does not read.
  bool PeekValue(int id, int category, double& si, bool formula = false) const;
  LimitField LimitOf(int category, int control) const { return {sheet_.units, category, control}; }
  // A question of the pages: the user's answer (Cancel without a prompt).
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons buttons) const;

  void OnUnitsChanging() override;

 protected:
  // Called by the sheet's constructor chain; the first page is made and shown at Open.
  void AddPage(std::unique_ptr<CSettingsPageForm> page);
  void SetStartPage(int page) { start_ = page; }
  // The pages from `first` on are left out of the tab row until RevealPages (expert pages).
  void HidePagesFrom(int first) { tabs_ = first; }
  void RevealPages();
  int TabCount() const { return tabs_ >= 0 && tabs_ < PageCount() ? tabs_ : PageCount(); }

  void OnOpen() override;
  void AfterLoad() override;
  Check Validate() override;
  // A page not made yet is stored by nothing: its tab must be chosen before its fields.
  bool PanelAtHand(int panel) const override { return panel >= 0 && panel < PageCount() && IsPageMade(panel); }
  // The tab row and the expert keys are the sheet's; any other control goes to its page.
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

  // The made pages' stores, in tab order.
  void StoreMadePages();

 private:
  int PageOf(int id) const;
  void MakePage(int page);

  struct ShownValue {
    std::string text;
    int category;
    double si;
  };

  SheetHost sheet_;
  std::map<int, ShownValue> shown_;  // by control: the last value ShowValue wrote there
  std::vector<std::unique_ptr<CSettingsPageForm>> pages_;
  std::vector<bool> made_;
  int start_ = 0;
  int tabs_ = -1;  // the pages in the tab row (-1: all)
};

}  // namespace modeller
