// The window of a property dialog over its form: the controls built in code from a layout (the
// ids, captions and unit labels of the dialog), the form's state copied onto them after every
// step and the user's input handed to the form. One placeholder holds the alternative panels,
// exactly one shown. Modal (ShowModal, ended by OK or Cancel) or modeless (the document's open
// object dialog beside the views, gone with Destroy when it closes). A refusal shows its message
// through the prompt and gives its control the focus with its text selected.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/sketch_picture.hpp"
#include "common/units/unit_listeners.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

class wxBoxSizer;
class wxPanel;
class wxScrolledWindow;

namespace gui {
class CellGrid;
}

namespace common {
class IUserPrompt;
class CUnitLabel;
}  // namespace common

namespace modeller {

// One line of a dialog's layout. An edit or choice stands beside its label (a label holding
// "%s" shows the unit of `category` there and changes it on a click); a check box carries its
// caption; buttons go to the row at the bottom. `kPanelSlot` marks where the panels stand.
struct FrameItem {
  int id = 0;
  int panel = kDialogItself;
  const char* caption = "";
  int label = wxID_ANY;  // the label's id
  int category = -1;     // the label's unit category
  bool dropDown = false;  // a button: the small drop-down arrow beside its value
  bool toggle = false;    // a button that stays down while the form's value is set ("T Curve")
  bool beside = false;    // a button: on the row above, after its edit or choice
  bool greyable = false;  // a choice: a list of its own drawing, its form's greyed items grey
  bool multiLine = false;  // an edit of several lines (Enter a new line, not OK)
  bool readOnlyText = false;  // an edit: several lines, shown only (a report page's text)
  bool radio = false;    // a choice: a group of radio buttons framed by the caption
  bool listBox = false;  // a choice: a list box of its items (a double click is OK unless its dialog takes it)
  // A check box: a radio button of the group of this number (0: a check box); the form keeps
  // exactly one button of a group on.
  int radioGroup = 0;
  const char* picture = nullptr;  // a button: its picture (ui/look/pictures, no ".svg"); the caption is its tip
};
inline constexpr int kPanelSlot = 10505;

// A row editor grid's column: its cell's line of the layout (a "%s" the unit of `category`).
struct GridColumn {
  std::string caption;
  int category = -1;
};

// The window of a dialog a button opens, run modal over `parent` (false: not this runner's form).
// Areas above this one hand theirs to the main window's record (FrameWindows); the table and set
// windows need none.
using ChildWindowRunner =
    std::function<bool(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt)>;

class CPropertyPanel : public wxDialog, public common::IUnitLabelListener {
 public:
  // The title is the form's caption.
  CPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                 const std::vector<FrameItem>& layout, int panels, common::IUserPrompt& prompt);
  ~CPropertyPanel() override;

  CPropDlgBaseForm& Form() { return *form_; }
  // The control of the form's control `id` in `panel` (the dialog's own: kDialogItself).
  wxWindow* Item(int id, int panel = kDialogItself) const;
  wxPanel* Panel(int panel) const { return panels_.at(static_cast<std::size_t>(panel)); }
  // Modeless (its form made modeless before the window): shown beside the main window, ended
  // with Destroy.
  void ShowModeless();
  // The help book's topic of this dialog (F1 in it); 0 for a dialog without its own page.
  int HelpContext() const { return help_context_; }
  // Its pages stand in a scrolled body (the dialog would not fit the screen whole).
  bool Scrolls() const { return body_ != nullptr; }

  // The first show opens it at its best size centred on its parent, its body scrolled when
  // that would not fit the screen.
  bool Show(bool show = true) override;

  void OnUnitsChanging() override;
  void OnUnitsChanged() override;

 protected:
  void SetHelpContext(int context) { help_context_ = context; }
  // The window was put where its user left it: the first show keeps that place.
  void KeepPlacement() { placed_ = true; }
  common::IUserPrompt& Prompt() { return prompt_; }
  // A sketch of the lengths beside the fields of `panel` (the dialog's own: kDialogItself); `id`
  // finds it, the picture's number.
  void AddSketch(int panel, int id, common::Sketch sketch, const wxSize& size);
  // A dialog a button opened: run modal over this one (here the table dialog of a value editor).
  virtual void RunAbove(std::shared_ptr<CPropDlgBaseForm> form);
  // The form's state onto the controls; then what a dialog shows beyond the frame's controls.
  void ShowForm();
  virtual void AfterShowForm() {}
  // A press of the form's control `id` from elsewhere than its button (a menu, a key).
  void PressControl(int id) { Pressed(id); }

 private:
  void Build(const std::vector<FrameItem>& layout, int panels);
  void BindControl(wxWindow* window, const FormControl& control);
  // A row editor's grid: its columns the lines of its cells, edited in place through the form.
  wxWindow* BuildRowGrid(wxWindow* parent, const FrameItem& item, const FormControl& control,
                         std::vector<GridColumn> columns);
  void ShowRowGrid(gui::CellGrid& grid, const FormControl& control);
  std::vector<std::string> ColumnLabels(const std::vector<GridColumn>& columns) const;
  void Refuse(const Refusal& refusal);
  void Pressed(int id);
  void Finish(bool closed);

  std::shared_ptr<CPropDlgBaseForm> form_;
  common::IUserPrompt& prompt_;
  std::vector<wxPanel*> panels_;
  std::vector<wxBoxSizer*> rows_;  // each panel's fields and its picture
  wxBoxSizer* ownRow_ = nullptr;
  wxBoxSizer* buttons_ = nullptr;      // OK, Cancel, Apply, Units
  wxScrolledWindow* body_ = nullptr;   // the rest, when the dialog scrolls
  bool fitted_ = false;
  bool placed_ = false;
  std::map<std::pair<int, int>, wxWindow*> items_;  // by (panel, id)
  std::map<const wxWindow*, wxWindow*> captions_;   // a field's label
  std::vector<common::CUnitLabel*> labels_;
  std::vector<std::pair<gui::CellGrid*, std::vector<GridColumn>>> grids_;
  int help_context_ = 0;
  bool showing_ = false;  // controls being set from the form: their events are not input
};

}  // namespace modeller
