// A package kind's sheet without a window: its pages over one buffer layout of the kind, the
// pages' fields shown as controls of the hosting form (one panel per page, only the shown
// sheet's controls present), the checks page by page with the rules that join pages, and the
// store into a layout only once every check passed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/forms/frame/form_controls.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/frame/refusal.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

// The package messages the sheets show by number.
namespace package_messages {
inline constexpr int kNotAnInteger = 61712;
inline constexpr int kMatrixTooSmall = 4973, kMaskTooThick = 4974, kSubstrateTooThin = 4975, kViasTooLarge = 4976;
inline constexpr int kBallsDoNotFit = 4977, kDieTooLarge = 4978, kMoldTooLong = 5035, kLeadsDoNotFit = 5036;
inline constexpr int kLeadsTooWide = 5037, kPaddleTooLarge = 5038, kAttachTooThick = 5039, kPitchBelowWidth = 5040;
}  // namespace package_messages
std::string PackageMessageText(int id);
Refusal PackageWarning(int message, int control);

inline constexpr int kSheetTabs = 12917;  // the sheet's tab row, a choice of its pages

// What the pages see of the form around them.
struct PageContext {
  FormControls* controls = nullptr;
  const common::CUnitsTable* units = nullptr;
  PhysicsSwitches physics;
  bool library = false;   // the library dialog hosts the sheet: every physics field is open
  bool readOnly = false;
  int base = 0;           // the sheet's first panel
  int panel = 0;          // the page's index: its controls stand in panel base + panel
  FormControl& At(int id) const;  // the page's control (throws for another id)
};

// A control of a page as its window lays it out: a value beside its label (a label holding
// "%s" shows the unit of `category`), a check box or a choice with its caption, or a button.
struct PageLine {
  int id = 0;
  const char* caption = "";
  int category = -1;
};

// Panels per sheet in the dialog: each sheet's pages stand in panels kind x this + page.
inline constexpr int kPanelsPerSheet = 8;

// What a page's buttons reach of the dialog around it.
struct PageActions {
  FormHost host;
  // The dialog's table of value editor `id`, modal over it (unknown when the page offers none).
  std::function<PressOutcome(int id)> openTable;
  // The page's values changed behind its controls: shown again.
  std::function<void()> reload;
};

enum class FieldCheck : std::uint8_t { kNone, kAboveZero, kNotBelowZero, kPercent };

class CChipEditPage {
 public:
  explicit CChipEditPage(std::string title) : title_(std::move(title)) {}
  virtual ~CChipEditPage() = default;
  const std::string& Title() const { return title_; }

  virtual void AddControls(FormControls& controls, int panel) const = 0;
  // The page's controls in the order its window shows them.
  virtual std::vector<PageLine> Lines() const = 0;
  // The buffer into the controls, then the page's enabling.
  virtual void Show(const CChipObjLayout& buffer, const PageContext& page) const = 0;
  // The controls into the buffer: 515 (61712 for a count) at the first text that does not read.
  virtual Check Read(CChipObjLayout& buffer, const PageContext& page) const = 0;
  // The page's own checks, in their order.
  virtual Check Validate(const CChipObjLayout& buffer, const common::CUnitsTable* units) const = 0;
  // The page's part of a layout into the buffer and back (false: a layout of another kind).
  virtual void Load(CChipObjLayout& buffer, const CChipObjLayout& layout) const = 0;
  virtual bool Store(const CChipObjLayout& buffer, CChipObjLayout& layout) const = 0;
  // A check box or choice of the page changed: the enabling follows (the buffer already read).
  virtual void OnControl(CChipObjLayout& /*buffer*/, const PageContext& /*page*/, int /*id*/) const {}
  // A button of the page (the buffer already read).
  virtual PressOutcome OnButton(CChipObjLayout& /*buffer*/, const PageContext& /*page*/, int /*id*/,
                                const PageActions& /*actions*/) const {
    return PressOutcome::Unknown();
  }
  // The table a value editor of the page offers now, and its confirmation.
  virtual std::optional<ValueTable> TableOf(CChipObjLayout& /*buffer*/, int /*id*/) const { return std::nullopt; }
  virtual void OnTableChanged(CChipObjLayout& /*buffer*/, int /*id*/) const {}
  // The dialog's "Material..." while this page is in front (the buffer already read): the
  // page's values taken from a chosen library material. Nothing for a page without one.
  virtual PressOutcome RunMaterialCommand(CChipObjLayout& /*buffer*/, const PageContext& /*page*/,
                                          const PageActions& /*actions*/) const {
    return PressOutcome::Done(false);
  }

 private:
  std::string title_;
};

// A rule between pages: it runs once page `after` is checked; a broken rule names the page that
// is shown with its message.
struct CrossPageRule {
  int after = 0;
  int page = 0;
  std::function<Check(const CChipObjLayout& buffer)> broken;
};

class CChipPropsTabs {
 public:
  CChipPropsTabs(std::int32_t kind, Ref<CChipObjLayout> buffer);
  std::int32_t Kind() const { return kind_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const CChipEditPage& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }
  const CChipObjLayout& Buffer() const { return *buffer_; }
  CChipObjLayout& Buffer() { return *buffer_; }
  int CurrentPage() const { return current_; }
  void SelectPage(int index);
  // Whether the host's "Material..." applies to the current page.
  bool HasMaterialCommand() const;
  // The host's "Material..." on the current page (nothing when it does not apply).
  PressOutcome RunMaterialCommand(const PageContext& context, const PageActions& actions);

  // The program-wide page memory of this kind: the page shown when a sheet of the kind opens.
  static int& LastPage(std::int32_t kind);

  // The pages' controls into the form, page p in panel base + p, each page with the tab row.
  void AddControls(FormControls& controls, int base) const;
  void Show(const PageContext& context) const;
  // Every page read in order; the failing page is brought to the front.
  Check Read(const PageContext& context);
  // The pages' checks in order with the rules between them; the failing page stays in front,
  // else the page shown before comes back.
  Check Validate(const common::CUnitsTable* units);
  // The buffer from a layout of the kind (nothing for another kind).
  void Load(const CChipObjLayout& layout);
  // Into a layout of the kind, page by page; false for another kind or a refusing page.
  bool Store(CChipObjLayout& layout) const;
  // A check box or choice of page `panel` changed.
  void OnControl(const PageContext& context, int id);
  PressOutcome OnButton(const PageContext& context, int id, const PageActions& actions);
  std::optional<ValueTable> TableOf(int page, int id);
  void OnTableChanged(int page, int id);
  // The memory of the kind takes the current page (a saving exchange of the sheet).
  void RememberPage() const;

 protected:
  void AddPage(std::unique_ptr<CChipEditPage> page) { pages_.push_back(std::move(page)); }
  void AddRule(CrossPageRule rule) { rules_.push_back(std::move(rule)); }
  void SetMaterialPages(std::vector<int> pages) { materialPages_ = std::move(pages); }

 private:
  std::int32_t kind_;
  Ref<CChipObjLayout> buffer_;
  std::vector<std::unique_ptr<CChipEditPage>> pages_;
  std::vector<CrossPageRule> rules_;
  std::vector<int> materialPages_;
  int current_ = 0;
};

// The sheet of a package kind (null for a kind without one).
std::unique_ptr<CChipPropsTabs> MakeChipSheet(std::int32_t kind);

}  // namespace modeller
