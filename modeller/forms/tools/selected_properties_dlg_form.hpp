// "Multiple selected components" (properties): the selected components grouped by the kind of
// their property set and the selected parametric objects by their own kind; one property set per
// kind, edited with the kind's dialog for several and copied to its components on OK (its power
// shared out by area or volume when asked); a parametric kind's own dialog edits its first object
// and the others follow at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/model-base/obj_base.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CNodeObj;
class CCompObj;
class CModelProps;
class CParentWindow;

namespace selected_properties_controls {
inline constexpr int kList = 10508, kEdit = 10507;
inline constexpr int kDialog = 246;
inline constexpr int kCannotEdit = 473, kNothingEditable = 533;
// A component kept out of joint edits.
inline constexpr std::uint32_t kNoJointEdit = 0x8000;
}  // namespace selected_properties_controls

class CSelectedPropertiesDlgForm : public CToolDlgForm {
 public:
  struct KindEntry {
    std::int32_t kind = 0;
    bool edited = false;
    std::int32_t distribute = 0;  // 1: the power is shared out over the kind's components
    common::Ref<CModelProps> set;  // the working copy, of the kind's first component
  };
  struct ParametricGroup {
    std::string title;
    std::vector<CNodeObj*> objects;
  };
  // The first object's own property dialog over the document's selection list (its OK copies
  // its settings into the others); true when confirmed. None: the object's modal dialog.
  using GroupEdit = std::function<bool(CKelviaDoc& doc, CNodeObj& first)>;

  CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection,
                             GroupEdit groupEdit = nullptr, CParentWindow* parent = nullptr);
  // Without windows (the scripted run): a kind is editable when it has a form registered, and a
  // line's editor is that form (its form for several when it has one), opened above this one on
  // the line's working set with `lineHost`; the caller runs it and hands it back through
  // OnChildClosed. A parametric line's editor is its kind's form over the first object (the
  // others take its settings at each store, and theirs back at its Cancel).
  struct LineForms {
    FormHost lineHost;
  };
  CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection, LineForms lineForms);
  int DialogId() const override { return selected_properties_controls::kDialog; }
  // Why the selection has nothing to edit (473, 533); none when it has.
  const Check& Failure() const { return failure_; }
  const std::vector<KindEntry>& Entries() const { return entries_; }
  // By the kind's title id, ascending.
  const std::map<std::int32_t, ParametricGroup>& Groups() const { return groups_; }
  std::size_t LineCount() const { return entries_.size() + groups_.size(); }
  // A kind line: its dialog for several (nothing copied yet); a parametric line: its group's
  // edit, in effect at once. True when confirmed.
  bool EditLine(std::size_t line);
  // The edited kinds' sets onto their components, each kind's power shared out when asked.
  void ApplyEdited();
  // Exactly one line: its editor at once, a kind's set applied when confirmed; true then.
  bool EditSingle();
  // Whether the model changed: OK, or a parametric edit confirmed whatever the dialog's end.
  bool Changed() const { return Accepted() || groupEdited_ || singleApplied_; }
  // With line forms and exactly one line: its form at once; this dialog closes with it, OK
  // applying the set (none when there is not one line).
  std::shared_ptr<CPropDlgBaseForm> OpenSingleLine();
  bool OnChildClosed(CPropDlgBaseForm& child) override;

 protected:
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection, GroupEdit groupEdit,
                             CParentWindow* parent, std::optional<LineForms> lineForms);
  CModelProps* JointSet(CNodeObj& node) const;
  PressOutcome OpenLineForm(std::size_t line);
  PressOutcome OpenGroupForm(std::size_t line);
  void CollectGroups();
  void JoinGroup(CNodeObj& node);
  bool CollectKinds(CNodeObj& node);
  bool ForEachOfKind(CNodeObj& node, std::int32_t kind, const std::function<void(CCompObj&)>& visit);
  void ApplyEntry(const KindEntry& entry);
  bool EditGroup(ParametricGroup& group);

  std::vector<CNodeObj*> selection_;
  std::vector<KindEntry> entries_;
  std::map<std::int32_t, ParametricGroup> groups_;
  GroupEdit groupEdit_;
  CParentWindow* parent_;
  Check failure_;
  std::int32_t line_ = 0;
  bool groupEdited_ = false;
  bool singleApplied_ = false;
  std::optional<LineForms> lineForms_;
  // The line form open above this one, its line and its "distribute power" switch.
  const CPropDlgBaseForm* lineForm_ = nullptr;
  std::size_t lineIndex_ = 0;
  std::function<bool()> lineDistribute_;
  bool closesWithLine_ = false;
};

}  // namespace modeller
