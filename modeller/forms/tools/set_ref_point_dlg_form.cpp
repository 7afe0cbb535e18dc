#include "modeller/forms/tools/set_ref_point_dlg_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/tools/tool_lengths.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace rp = ref_point_controls;
namespace h = doc_hints;
constexpr const char* kGroupTemplate = "&Object \"%s\"";

std::string GroupCaption(const std::string& name) {
  std::string text = kGroupTemplate;
  return text.replace(text.find("%s"), 2, name);
}

int AxisOfBox(int id) {
  for (int a = 0; a < 3; ++a)
    if (rp::kCoordinate[a] == id) return a;
  return -1;
}
}  // namespace

CSetRefPointDlgForm::CSetRefPointDlgForm(CKelviaDoc* doc, FormHost host, RefPointDisplay display)
    : CToolDlgForm(doc, std::move(host)), display_(std::move(display)) {
  SetCaption("Set Reference Point");
  for (int a = 0; a < 3; ++a) {
    Controls().Add(rp::kCoordinate[a], ControlKind::kEdit);
    for (int id : rp::kChoice[a]) Controls().Add(id, ControlKind::kCheck);
  }
  AddCheck(rp::kShow, &show_);
  for (int id : {form_buttons::kOk, rp::kReset, form_buttons::kCancel}) AddButton(id);
  if (doc != nullptr) doc->DocListeners().Add(this);
}

CSetRefPointDlgForm::~CSetRefPointDlgForm() { ForgetDocument(); }

void CSetRefPointDlgForm::ForgetDocument() {
  if (Document() != nullptr) Document()->DocListeners().Remove(this);
  CToolDlgForm::ForgetDocument();
}

void CSetRefPointDlgForm::OnOpen() {
  show_ = display_.shown && display_.shown() ? 1 : 0;
  OnUpdate(nullptr, h::kDocumentReset, nullptr);
}

void CSetRefPointDlgForm::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || Closed()) return;
  if (hint & h::kDocumentReset) {
    if (const CRefPoints* points = doc->GetRefPoints()) point_ = points->stored;
    choice_ = {-1, -1, -1};
    hint = h::kCurrentObject | h::kUnits | h::kDisplayOptions;
  }
  if (hint & h::kUnits) WriteBoxes();
  if (hint & (h::kCurrentObject | h::kGeometry | h::kObjects)) {
    CNodeObj* current = doc->GetCurrentObject();
    has_object_ = current != nullptr;
    if (has_object_) {
      // What was typed and reads is kept over the rewrite.
      for (int a = 0; a < 3; ++a)
        if (const std::optional<double> typed = ReadToolLength(*Host().units, Control(rp::kCoordinate[a])->text))
          point_[a] = *typed;
      box_ = doc->BoxInActiveContainer(current);
      origin_ = doc->GetObjectTransform(current).Trans;
      // An axis tied to the object follows it.
      for (int a = 0; a < 3; ++a)
        if (choice_[a] >= 0) point_[a] = Chosen(a, choice_[a]);
      WriteBoxes();
    }
    group_text_ = GroupCaption(has_object_ ? current->GetName() : std::string());
    ShowChoices();
  }
  if (hint & h::kDisplayOptions) {
    show_ = display_.shown && display_.shown() ? 1 : 0;
    Control(rp::kShow)->value = show_;
  }
}

double CSetRefPointDlgForm::Chosen(int axis, int index) const {
  switch (index) {
    case 0: return box_.min(axis);
    case 1: return (box_.min(axis) + box_.max(axis)) / 2;
    case 2: return box_.max(axis);
    default: return origin_[static_cast<std::size_t>(axis)];
  }
}

void CSetRefPointDlgForm::WriteBoxes() {
  updating_ = true;
  for (int a = 0; a < 3; ++a) Control(rp::kCoordinate[a])->text = ShowToolLength(*Host().units, point_[a]);
  updating_ = false;
}

void CSetRefPointDlgForm::ShowChoices() {
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 4; ++i) {
      FormControl* radio = Control(rp::kChoice[a][i]);
      radio->enabled = has_object_;
      radio->value = has_object_ && choice_[a] == i ? 1 : 0;
    }
}

PressOutcome CSetRefPointDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    // A coordinate typed is no longer one of the choices.
    const int axis = AxisOfBox(id);
    if (axis < 0 || updating_) return std::nullopt;
    choice_[axis] = -1;
    ShowChoices();
    return std::nullopt;
  }
  if (event.Checked()) {
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < 4; ++i)
        if (rp::kChoice[a][i] == id && !updating_) {
          choice_[a] = i;
          point_[a] = Chosen(a, i);
          WriteBoxes();
          ShowChoices();
        }
    return std::nullopt;
  }
  if (id != rp::kReset) return PressOutcome::Unknown();
  choice_ = {-1, -1, -1};
  point_ = {0, 0, 0};
  WriteBoxes();
  ShowChoices();
  return PressOutcome::Done(false);
}

Check CSetRefPointDlgForm::EnterInBox(int id) {
  const int axis = AxisOfBox(id);
  if (axis < 0) return std::nullopt;
  FormControl* box = Control(id);
  const std::optional<double> value = ReadToolLength(*Host().units, box->text);
  if (!value) return WarnAndFocus(form_messages::kNotAnExpression, id);
  // Shown as typed in: the unit's number itself, not six digits of it.
  box->text = common::FormatDouble(Host().units->FromSICurrent(unit_categories::kLength, *value, false));
  return std::nullopt;
}

std::optional<PressOutcome> CSetRefPointDlgForm::OkInstead() {
  if (AxisOfBox(focused_) < 0) return std::nullopt;
  if (Check refused = EnterInBox(focused_)) return PressOutcome::Refused(*refused);
  return PressOutcome::Done(false);
}

Check CSetRefPointDlgForm::ReadBoxes() {
  Point3 read = point_;
  for (int a = 0; a < 3; ++a) {
    const std::optional<double> value = ReadToolLength(*Host().units, Control(rp::kCoordinate[a])->text);
    if (!value) return WarnAndFocus(form_messages::kNotAnExpression, rp::kCoordinate[a]);
    read[a] = *value;
  }
  point_ = read;
  return std::nullopt;
}

Check CSetRefPointDlgForm::Validate() { return ReadBoxes(); }

void CSetRefPointDlgForm::StoreProperties() {
  CKelviaDoc* doc = Document();
  if (display_.show) display_.show(show_ != 0);
  if (doc == nullptr || doc->GetRefPoints() == nullptr) return;
  CCommit commit = doc->Commit(CommitKind::kProject, "Reference Point");
  if (doc->GetRefPoints()->stored != point_) {
    commit.Stage(Change::kSettings);
    doc->GetRefPoints()->stored = point_;
  }
  commit.Also(h::kRefPoints | h::kDisplayOptions);
  commit.Push();
  if (!commit.HasStaged()) doc->TellRefPointShown();
}

void CSetRefPointDlgForm::OnUnitsChanging() {
  // A box that does not read keeps the old values: the others are not read either.
  (void)ReadBoxes();
}

void CSetRefPointDlgForm::OnUnitsChanged() {
  CToolDlgForm::OnUnitsChanged();
  WriteBoxes();
}

}  // namespace modeller
