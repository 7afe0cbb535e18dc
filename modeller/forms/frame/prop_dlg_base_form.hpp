// The steps every property dialog shares, without a window: its values are members in SI; the
// controls show them in the current units (Load) and are read back (Save; a field whose text is
// still the one loaded keeps its member exactly); OK, Apply, Cancel and
// Units run in a fixed order on the document's commit. A refused step is a value (the message
// and the control to focus) and changes nothing in the object.
//
// Modeless (the document's open object dialog): Apply and OK store in a commit that adds to the
// dialog's undo step and sends kPropertiesDone; the close ends the document's edit, accepted or
// not. Modal: OK stores only; the code that ran the dialog makes the commit (Accepted tells it).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/units/unit_listeners.hpp"
#include "modeller/document/app/dialog_memory.hpp"
#include "modeller/forms/frame/form_controls.hpp"
#include "modeller/forms/frame/linear_func_form.hpp"
#include "modeller/forms/frame/refusal.hpp"

namespace common {
class CUnitsTable;
class IUserPrompt;
}

namespace modeller {

struct PropField;
class CKelviaDoc;
class CObjLib;
class CNodeObj;
class IMaterialSelector;

// What a form reaches of the program around it.
struct FormHost {
  CKelviaDoc* doc = nullptr;  // may be null: values are stored, the document calls skipped
  common::CUnitsTable* units = nullptr;  // required
  // The application's Units Setup; false when cancelled (none: nothing to show, as cancelled).
  std::function<bool()> unitsSetup;
  // The units table changed: the windows are told and the profile keeps it (none: the
  // document's context is told).
  std::function<void()> unitsChanged;
  // The "Select Power Type" popup below its button: the command chosen (33067 Constant, 33035
  // T Curve, 33036 Transient, 33066 Joule Heating), 0 when dismissed (none: dismissed).
  std::function<int(int current_kind, bool transient)> selectPowerType;
  // The material selection of "Material..." buttons (none: nothing chosen).
  IMaterialSelector* materials = nullptr;
  // Questions and file choices of "Browse..." buttons (none: cancelled).
  common::IUserPrompt* prompt = nullptr;
  // Whether the project's solver runs now (none: it does not).
  std::function<bool()> solverRunning;
  // The probe choice of the table dialog's "Select..." buttons: the chosen object's path, empty
  // when cancelled (none: the buttons are disabled).
  std::function<std::string()> chooseProbe;
  // An objects library shipped beside the program, by its file name, loaded ("Library" buttons;
  // none, or null: missing or unreadable).
  std::function<std::shared_ptr<CObjLib>(const std::string& file)> shippedLibrary;
  // Where a form's "Copy" puts its text, as rich text and its plain form (none: the window copies
  // to the desktop's clipboard itself).
  std::function<void(const std::string& rich, const std::string& plain)> copyText;
  // The program's memory of the dialogs' pages (none: the one of the document's program, or,
  // without a document, nothing is remembered).
  DialogMemory* memory = nullptr;
};

// The program's dialog memory a form with this host reaches: the host's own, else the one of the
// document's program; null when there is neither.
DialogMemory* ProgramMemoryOf(const FormHost& host);

// The document's physics switches a dialog reads when it opens; they enable its controls.
struct PhysicsSwitches {
  bool heatTransfer = true;
  bool transient = false;
  bool radiation = false;
  bool emissivitySwitch = false;  // radiation model 1: an object may leave its emissivity out
  bool solar = false;             // solar loading with heat transfer
};
PhysicsSwitches ReadPhysicsSwitches(CKelviaDoc* doc);

// When a field's controls are enabled.
enum class EnableRule : std::uint8_t { kAlways, kHeatTransfer, kTransientHeat, kRadiation, kSolar };
bool RuleHolds(EnableRule rule, const PhysicsSwitches& physics);

namespace form_buttons {
inline constexpr int kOk = 1, kCancel = 2, kApply = 10017, kUnits = 10528;
}

class CPropDlgBaseForm;

// What the user did at one of a form's controls: typed in an edit, set a check box, chose a row,
// pressed a button (other than OK, Cancel, Apply and Units), or confirmed the table of value
// editor `id` (which may share its id with the editor's own edit or box).
struct ControlEvent {
  enum class Act : std::uint8_t { kTyped, kChecked, kChosen, kPressed, kTableChanged };
  int id;
  Act act;
  bool Typed() const { return act == Act::kTyped; }
  bool Checked() const { return act == Act::kChecked; }
  bool Chosen() const { return act == Act::kChosen; }
  bool Pressed() const { return act == Act::kPressed; }
  bool TableChanged() const { return act == Act::kTableChanged; }
};

// A value editor's table as its form offers it: the value the table makes dependent, and the
// table dialog's caption, columns, order and point check.
struct ValueTable {
  CDependentPropImpl* value = nullptr;
  std::string title;
  TableColumn argument, result;
  bool byValue = false;
  bool argumentDifference = false;  // T1 - T2 of two objects: the value names them (a CDependentPropObjImpl)
  PointCheck check;
  // "Altit&ude Adjust" offered with this factor (0: not offered); `altitudeOn` holds whether it
  // is in force, which the table's OK stores.
  double altitudeFactor = 0;
  std::int32_t* altitudeOn = nullptr;
};

struct TableOutcome {
  bool known = true;    // false: no value editor of that id offers a table now
  std::string failure;  // a point the table would not take (its key exists)
  Check refusal;        // the point check refused a point: nothing changed
};

struct PressOutcome {
  bool known = true;  // false: no such button, or it is disabled
  Check refusal;
  bool closed = false;
  // A dialog the button opens, modal over this one (the caller runs it to its close).
  std::shared_ptr<CPropDlgBaseForm> child;

  PressOutcome() = default;
  PressOutcome(bool is_known, Check why, bool is_closed, std::shared_ptr<CPropDlgBaseForm> dialog)
      : known(is_known), refusal(std::move(why)), closed(is_closed), child(std::move(dialog)) {}
  // A changed control's reaction: what it refused, if anything.
  PressOutcome(Check why) : refusal(std::move(why)) {}
  PressOutcome(std::nullopt_t) {}

  static PressOutcome Unknown() { return {false, std::nullopt, false, nullptr}; }
  static PressOutcome Refused(Refusal why) { return {true, std::move(why), false, nullptr}; }
  static PressOutcome Done(bool closed) { return {true, std::nullopt, closed, nullptr}; }
  static PressOutcome Opens(std::shared_ptr<CPropDlgBaseForm> dialog) { return {true, std::nullopt, false, std::move(dialog)}; }
};

class CPropDlgBaseForm : public common::IUnitLabelListener {
 public:
  explicit CPropDlgBaseForm(FormHost host);
  ~CPropDlgBaseForm() override = default;
  CPropDlgBaseForm(const CPropDlgBaseForm&) = delete;
  CPropDlgBaseForm& operator=(const CPropDlgBaseForm&) = delete;

  // The dialog runs as the document's modeless dialog (set before Open).
  void SetModeless(bool modeless) { modeless_ = modeless; }
  bool IsModeless() const { return modeless_; }
  // The node the document's views are told of (null: the model as a whole).
  void SetEditedObject(CNodeObj* node) { edited_ = node; }
  const std::string& Caption() const { return caption_; }

  // The opening: unit labels, then the controls loaded, then the form's own enabling.
  void Open();
  // UpdateData: the members into the controls; the controls' texts into the members (the
  // first text that is no number refuses with 515 at its control).
  void Load();
  Check Save();

  // The user's input; false when the control is missing, of another kind or disabled.
  bool SetText(int id, const std::string& text);
  // A value typed and confirmed at once (the scripted `field` line): a number outside its field's
  // range is refused where it is typed and the text before it stays; anything else is typed as
  // by SetText (a text that is no number is left to OK).
  Check TypeText(int id, const std::string& text, bool* known = nullptr);
  // A check box or a choice changed: the form reacts (and may refuse, putting the old state back).
  Check SetCheck(int id, bool on, bool* known = nullptr);
  // The dialog the last check box opened above this one, taken once (the caller runs it to its
  // close, as a button's child); null when the box opened none.
  std::shared_ptr<CPropDlgBaseForm> TakeOpenedDialog() { return std::move(opened_); }
  // A dialog this one opened (a button's child, a box's) has closed: the form takes what it
  // needs of it; true when this form closed with it.
  virtual bool OnChildClosed(CPropDlgBaseForm& /*child*/) { return false; }
  Check Choose(int id, int index, bool* known = nullptr);
  // A list of extended selection given several rows at once, the first taking the caret; false
  // (nothing changes) for a control that takes one row only or a row outside the list.
  virtual bool ChooseSeveral(int /*id*/, const std::vector<int>& /*rows*/) { return false; }
  PressOutcome Press(int id);
  // A row editor (a choice with `cells`, see FormControl) as a grid: every row's cells as its
  // controls show them with that row chosen (the choice's row is put back), and one cell typed
  // in place: its row chosen, the cell's control given the text (a choice cell: the item of
  // that text) and the editor's button pressed, with what the button refuses.
  std::vector<std::vector<RowCell>> RowEditorCells(int id, int panel);
  Check EditRowCell(int id, int panel, int row, int column, const std::string& text);
  // The table dialog of value editor `id` confirmed with these points (argument, value pairs in
  // the units shown): no points make the value constant again.
  virtual TableOutcome SetTable(int id, const std::vector<double>& pairs);

  bool Applied() const { return applied_; }
  bool Closed() const { return closed_; }
  // Closed by OK, or by Cancel after an Apply that was not reverted.
  bool Accepted() const { return accepted_; }
  // The hints the closing commit adds when the edit is accepted (beside kPropertiesDone).
  virtual std::uint64_t AcceptedHints() const { return 0; }
  // The stored values' refusal when the dialog opened (a script logs it as a window shows it).
  virtual Check OpeningRefusal() const { return std::nullopt; }

  // The property set's field a control is bound to (its unit and range); null for none.
  const PropField* FieldRowOf(const FormControl& control) const;
  FormControls& Controls() { return controls_; }
  const FormControls& Controls() const { return controls_; }
  FormControl* Control(int id) { return controls_.Find(id, shown_panel_); }
  // Within the user's reach: the dialog's own, on the page shown or on a page at hand (see
  // PanelAtHand).
  bool IsShown(const FormControl& c) const;
  int ShownPanel() const { return shown_panel_; }
  const PhysicsSwitches& Physics() const { return physics_; }
  const FormHost& Host() const { return host_; }
  // The page `dialog` showed last (of its `pages`), and keeping the one it shows now.
  int RememberedPage(std::string_view dialog, int pages = std::numeric_limits<int>::max()) const;
  void RememberPage(std::string_view dialog, int page) const;
  // The values of kind T the dialog keeps for its next opening in the program's memory; without
  // one they last for this dialog only.
  template <class T>
  T& Remembered() {
    DialogMemory* memory = ProgramMemoryOf(host_);
    return (memory != nullptr ? *memory : own_memory_).Kept<T>();
  }

  // The steps, as the buttons run them.
  PressOutcome Ok();
  PressOutcome Apply();
  PressOutcome Cancel();
  PressOutcome Units();

  // IUnitLabelListener: the typed values saved with the old unit, shown again in the new one.
  void OnUnitsChanging() override;
  void OnUnitsChanged() override;

 protected:
  // A panel besides the one shown whose controls the user reaches and whose values are kept
  // (another tab of the same sheet); a form whose other panels are hidden says false for them.
  virtual bool PanelAtHand(int /*panel*/) const { return true; }
  virtual Check Validate() { return std::nullopt; }
  virtual void RefreshUnitLabels() {}
  virtual void StoreProperties() {}
  // Puts the opening values back into the object; true when it did (Cancel then ends the
  // edit as not accepted even after an Apply).
  virtual bool RevertChanges() { return false; }
  // Cancel (a window's Close) asks first; true keeps the dialog open.
  virtual bool KeepOpenOnCancel() { return false; }
  // OK (button 1, Enter) done otherwise by the form (a tool's Apply that stays open); none: the frame's.
  virtual std::optional<PressOutcome> OkInstead() { return std::nullopt; }
  // The end of a modeless edit; a form adds its own before calling this one.
  virtual void NotifyModified(bool accepted);
  // At the opening, before the first load: what depends on modal or modeless use.
  virtual void OnOpen() {}
  // After every load: enable and show controls by the form's own rules.
  virtual void AfterLoad() {}
  // The form's reaction to the user at a control. A press answers as Press does (unknown: not
  // the form's button; a value editor's table button then opens its table); a check box or a
  // choice may be refused (the form puts the old state back); what a typed text or a confirmed
  // table answers is not read: the form's state and controls follow the new value.
  virtual PressOutcome OnControl(const ControlEvent& /*event*/) { return PressOutcome::Unknown(); }
  // The table value editor `id` offers now (none: no table there).
  virtual std::optional<ValueTable> TableOf(int /*id*/) { return std::nullopt; }
  // The table dialog of value editor `id`, modal over this one (unknown when it offers no table).
  // A button the form does not know, numbered as an editor's table button, opens it too.
  PressOutcome OpenTable(int id);
  // A box or a choice that switches part of the dialog: `member` takes its state and the
  // enabling follows (AfterLoad).
  PressOutcome Switched(std::int32_t& member, int id);
  // A value's table box changed: the typed values kept, the value made dependent or constant as
  // the box says and the controls loaded again; ticked while the value has no table yet, the
  // table dialog of editor `opens` comes above (0: none, the table is made with its button).
  void FollowTableBox(int box, CDependentPropImpl& value, int opens = 0);
  // A value's table button: without a table the table dialog of editor `editor` opens; with one
  // the value goes back to `constant` (read once the typed values are kept), the table kept for
  // the way back.
  PressOutcome ToggleTable(CDependentPropImpl& value, int editor, const double& constant);
  // A check box's reaction opens `dialog` above this one (see TakeOpenedDialog).
  void OpenAbove(std::shared_ptr<CPropDlgBaseForm> dialog) { opened_ = std::move(dialog); }

  // Fields: a member in SI bound to an edit (a percentage shows 0-100), a check box, a choice.
  enum class Scale : std::uint8_t { kPlain, kPercent };
  FormControl& AddField(int control, int category, double* member, EnableRule rule = EnableRule::kAlways,
                        int panel = kDialogItself, Scale scale = Scale::kPlain);
  // A member that holds a property set's field: its unit and its range are the row's, and OK
  // and Apply refuse a value outside the range with the row's limit in the unit shown.
  FormControl& AddField(int control, const PropField& row, double* member, EnableRule rule = EnableRule::kAlways,
                        int panel = kDialogItself, Scale scale = Scale::kPlain);
  // What OK and Apply run before they store: the controls read (Save), the form's own checks
  // (Validate, whose limits come first where they are stricter), then every enabled field's row.
  Check SaveAndCheck();
  // Before a choice switches the page's model (`model`, bound to the choice): the values saved
  // and checked; refused, the model in force before comes back with its values shown.
  Check SaveBeforeModelChange(std::int32_t& model);
  // Before a choice that `member` follows only once saved: refused, the choice shows `member`
  // again, its panel and the refused text kept.
  Check SaveBeforeChoiceChange(FormControl& choice, std::int32_t& member);
  FormControl& AddCheck(int control, std::int32_t* member, EnableRule rule = EnableRule::kAlways,
                        int panel = kDialogItself);
  FormControl& AddChoice(int control, std::int32_t* member, std::vector<std::string> items,
                         EnableRule rule = EnableRule::kAlways, int panel = kDialogItself);
  FormControl& AddButton(int control, EnableRule rule = EnableRule::kAlways, int panel = kDialogItself);
  // The field's text may also be an arithmetic expression ("0.01*0.02/4"); a text that is
  // neither is refused with 1218 instead of 515.
  void AcceptExpression(int control, int panel = kDialogItself);
  void Enable(int id, bool enable, int panel = kDialogItself);
  void ShowPanel(int panel) { shown_panel_ = panel; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  LimitField Limit(int category, int control) const { return {host_.units, category, control}; }

 private:
  struct Binding {
    FormControl* control() const;
    FormControls* controls;
    std::size_t index;
    int category;
    double* value;
    std::int32_t* flag;
    EnableRule rule;
    Scale scale;
    bool expression = false;
    const PropField* row = nullptr;
    // The text the last load showed: a field still showing it keeps its member as it is, so a
    // rounding of the display (a unit change, Units, OK) never writes back.
    std::string shown;
  };
  FormControl& Bind(FormControl& control, int category, double* value, std::int32_t* flag, EnableRule rule, Scale scale);
  // The typed text of a field as a number in SI; false when it is none.
  bool ReadTyped(const Binding& b, const std::string& text, double& si) const;
  // The first enabled field whose member breaks its row's range.
  Check RowRanges() const;
  Check RowRange(const Binding& b, double si) const;
  // Stores in a commit when there is a document: one notification of kPropertiesDone (and
  // `extra`), added to the open dialog's step.
  void StoreInCommit(bool store, std::uint64_t extra);
  void Close(bool accepted);

  FormHost host_;
  PhysicsSwitches physics_;
  FormControls controls_;
  std::vector<Binding> bindings_;
  CNodeObj* edited_ = nullptr;
  std::string caption_;
  int shown_panel_ = kDialogItself;
  std::shared_ptr<CPropDlgBaseForm> opened_;
  bool modeless_ = false;
  bool applied_ = false;
  bool closed_ = false;
  bool accepted_ = false;
  DialogMemory own_memory_;  // Remembered's values when the program has no memory to hand
};

}  // namespace modeller
