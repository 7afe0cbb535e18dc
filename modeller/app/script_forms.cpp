#include "modeller/app/script_forms.hpp"

#include <charconv>

#include "common/units/number_text.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/shipped_library.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

ScriptedDialog::ScriptedDialog() = default;
ScriptedDialog::~ScriptedDialog() = default;

namespace script_forms {

bool Integer(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

FormLineResult LineFailed(std::string why) { return {false, std::move(why)}; }

// "table ID X1 Y1 ... [refused MSG]": the points and the message expected (0: none).
bool TableLine(const std::vector<std::string>& args, std::vector<double>& pairs, int& expected) {
  std::size_t end = args.size();
  expected = 0;
  if (end >= 3 && args[end - 2] == "refused") {
    if (!Integer(args[end - 1], expected)) return false;
    end -= 2;
  }
  if ((end - 1) % 2 != 0) return false;
  pairs.clear();
  for (std::size_t i = 1; i < end; ++i) {
    double v = 0;
    if (!common::ParseDouble(args[i].c_str(), v)) return false;
    pairs.push_back(v);
  }
  return true;
}

FormLineResult RefusedLine(const Refusal& r) {
  return LineFailed("refused with " + std::to_string(r.message) + " \"" + r.text + "\" at " + std::to_string(r.control));
}

// "field ID TEXT [refused MSG]": typed as the user types it and confirms.
FormLineResult Field(CAppObj& app, CPropDlgBaseForm& form, int id, const std::vector<std::string>& args) {
  int expected = 0;
  if (args.size() == 4) Integer(args[3], expected);
  bool known = false;
  const Check refused = form.TypeText(id, args[1], &known);
  if (!known) {
    // Said as the user would find it: no such field, a field hidden or greyed.
    const FormControl* c = form.Control(id);
    if (c == nullptr || c->kind != ControlKind::kEdit) return LineFailed("no field " + args[0] + " in the dialog");
    if (!form.IsShown(*c)) return LineFailed("the field " + args[0] + " is hidden");
    if (!c->enabled) return LineFailed("the field " + args[0] + " is disabled");
    return LineFailed("the dialog is closed");
  }
  if (refused) {
    app.AppendLog("Refused: " + refused->text);
    if (expected != 0 && refused->message == expected) return {true, "refused as expected: " + refused->text};
    FormLineResult r = RefusedLine(*refused);
    r.refused = true;
    return r;
  }
  if (expected != 0) return LineFailed("not refused");
  return {};
}

FormLineResult Table(CAppObj& app, CPropDlgBaseForm& form, int id, const std::vector<std::string>& args) {
  std::vector<double> pairs;
  int expected = 0;
  TableLine(args, pairs, expected);
  const TableOutcome out = form.SetTable(id, pairs);
  if (!out.known) return LineFailed("no value editor " + args[0] + " with a table");
  if (!out.failure.empty()) return LineFailed(out.failure);
  if (out.refusal) {
    app.AppendLog("Refused: " + out.refusal->text);
    if (expected != 0 && out.refusal->message == expected) return {true, "refused as expected: " + out.refusal->text};
    return RefusedLine(*out.refusal);
  }
  if (expected != 0) return LineFailed("not refused");
  return {};
}

// The dialog closed: its commit kept when the edit was accepted, else the opening put back.
void EndDialog(CAppObj& app) {
  std::unique_ptr<ScriptedDialog>& open = app.ScriptDialog();
  if (!open) return;
  open->commit->End(*open->form);
  open.reset();
}

}  // namespace script_forms

FormHost ScriptFormHost(CAppObj& app, CKelviaDoc* doc) {
  FormHost host;
  host.memory = &app.Context().Dialogs();
  host.doc = doc;
  host.units = &app.Context().Units();
  host.materials = &app;  // the script's "answer material" lines, else cancelled
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  host.prompt = &app.Prompt();
  host.materials = &app;  // "Material..." buttons take the next `answer material NAME`
  host.solverRunning = [&app] { return app.Session().IsSolverRunning(); };
  host.shippedLibrary = ShippedLibraryLoader(app);
  // The run's own clipboard; the log shows what was copied.
  host.copyText = [&app](const std::string&, const std::string& plain) {
    app.clipboardText = plain;
    app.AppendLog("Copied:\n" + plain);
  };
  host.selectPowerType = [&app](int, bool) {
    std::deque<int>& queued = app.ScriptDialog()->menuChoices;
    if (queued.empty()) return 0;
    const int chosen = queued.front();
    queued.pop_front();
    return chosen;
  };
  // The next "menu" line's number is the probe choice's line; without one nothing is selected.
  if (doc != nullptr && app.ScriptHooks().probeChoice)
    host.chooseProbe = [&app, doc] {
      std::deque<int>& queued = app.ScriptDialog()->menuChoices;
      int line = -1;
      if (!queued.empty()) {
        line = queued.front();
        queued.pop_front();
      }
      return app.ScriptHooks().probeChoice(app, *doc, line);
    };
  return host;
}

namespace script_forms {

// "pick PATH N": vertex N of the object at PATH, as a click on it in a view while measuring; the
// result names the measured vector (metres) for the log.
FormLineResult Pick(CAppObj& app, const std::vector<std::string>& args) {
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr || !doc->IsMeasuring() || doc->GetActiveContainer() == nullptr) return LineFailed("no measure is open");
  CNodeObj* node = FindNodeByPath(doc->GetActiveContainer(), args[0][0] == '/' ? args[0] : "/" + args[0]);
  if (node == nullptr) return LineFailed("no object " + args[0]);
  int index = 0;
  Integer(args[1], index);
  Point3 local, placed;
  if (!doc->GetLocalVertex(node, index, local)) return LineFailed(args[0] + " has no vertex " + args[1]);
  doc->GetObjectTransform(node).Apply(local.data(), placed.data());
  doc->PickMeasurePoint(node, index, {placed[0], placed[1], placed[2]});
  Point3 d;
  const double l = doc->GetRefPoints()->GetDistance(d);
  return {true, "L = " + common::FormatDouble(l) + " m (dX " + common::FormatDouble(d[0]) + ", dY " +
                    common::FormatDouble(d[1]) + ", dZ " + common::FormatDouble(d[2]) + ")"};
}

FormLineResult EditSelected(CAppObj& app) {
  if (app.ScriptDialog()) return LineFailed("a dialog is open");
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return LineFailed("no project");
  const SelectedEditOpener& open = app.ScriptHooks().selectedEdit;
  if (!open) return LineFailed("no dialog for several components");
  return open(app, *doc);
}

FormLineResult Edit(CAppObj& app) {
  if (app.ScriptDialog()) return LineFailed("a dialog is open");
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return LineFailed("no project");
  // The model's root has the enclosure dialog (no set, no parametric kind).
  if (doc->GetCurrentObject() != nullptr && doc->GetCurrentObject() == doc->GetRoot())
    return app.ScriptHooks().packageEdit ? app.ScriptHooks().packageEdit(app, *doc)
                                         : LineFailed("the current object has no property dialog");
  auto* comp = doc->GetCurrentObject() != nullptr ? doc->GetCurrentObject()->AsCompObj() : nullptr;
  CModelProps* set = comp != nullptr ? comp->GetProps() : nullptr;
  // A parametric object's dialog edits its layout, by the kind's class.
  CParametricObj* parametric = doc->GetCurrentObject() != nullptr ? doc->GetCurrentObject()->AsParametric() : nullptr;
  const ParametricFormMaker& parametric_maker =
      GetParametricKindForm(doc->App().Services(), parametric != nullptr ? parametric->runtimeClass().name : "");
  const PropsFormMaker& maker = set != nullptr ? GetPropsKindForm(set->GetKind()) : GetPropsKindForm(-1);
  // A layered board's dialog edits the board group itself.
  CNewPcbObj* board = doc->GetCurrentObject() != nullptr ? doc->GetCurrentObject()->AsNewPcb() : nullptr;
  if (!maker && !parametric_maker && board == nullptr) return LineFailed("the current object has no property dialog");
  CNodeObj* edited = board != nullptr ? static_cast<CNodeObj*>(board) : parametric_maker ? static_cast<CNodeObj*>(parametric) : comp;
  auto dialog = std::make_unique<ScriptedDialog>();
  dialog->comp = comp;
  dialog->commit = std::make_unique<CModalEditCommit>(doc, edited);
  FormHost host = ScriptFormHost(app, doc);
  dialog->form = board != nullptr      ? MakeNewPcbForm(*board, std::move(host))
                 : parametric_maker ? parametric_maker(*parametric, std::move(host))
                                    : maker(*set, comp, std::move(host));
  if (!dialog->form) {
    // The commit staged nothing: it closes as it goes.
    return LineFailed("the dialog could not be made");
  }
  dialog->form->SetEditedObject(edited);
  dialog->form->Open();
  // Stored values that fail their check are said as the window would; the dialog stays open.
  if (const Check refused = dialog->form->OpeningRefusal()) app.AppendLog("Refused at opening: " + refused->text);
  const std::string caption = dialog->form->Caption();
  app.ScriptDialog() = std::move(dialog);
  return {true, caption};
}

}  // namespace script_forms



bool IsFormLine(const std::string& name) {
  return name == "edit" || name == "field" || name == "check" || name == "choose" || name == "press" ||
         name == "menu" || name == "table" || name == "pick";
}

const char* MalformedFormLine(const std::string& name, const std::vector<std::string>& args) {
  int n = 0;
  if (name == "edit") return args.empty() || args[0] == "selected" ? nullptr : "not \"selected\"";
  if (args.empty()) return nullptr;
  if (name == "pick") return args.size() == 2 && script_forms::Integer(args[1], n) ? nullptr : "not a vertex number";
  if (!script_forms::Integer(args[0], n)) return "not a number";
  if (name == "check" && args[1] != "0" && args[1] != "1") return "not 0 or 1";
  if (name == "choose")
    for (std::size_t i = 1; i < args.size(); ++i)
      if (!script_forms::Integer(args[i], n)) return "not an item number";
  std::vector<double> pairs;
  if (name == "table" && !script_forms::TableLine(args, pairs, n))
    return "not argument and value pairs, then optionally \"refused\" and a message number";
  if (name == "field" && args.size() > 2 &&
      (args[2] != "refused" || args.size() != 4 || !script_forms::Integer(args[3], n)))
    return "not \"refused\" and a message number";
  if (name == "press" && args.size() > 1 && (args[1] != "refused" || args.size() != 3 || !script_forms::Integer(args[2], n)))
    return "not \"refused\" and a message number";
  return nullptr;
}

FormLineResult RunFormLine(CAppObj& app, const std::string& name, const std::vector<std::string>& args) {
  if (name == "edit") return args.empty() ? script_forms::Edit(app) : script_forms::EditSelected(app);
  if (name == "pick") return script_forms::Pick(app, args);
  std::unique_ptr<ScriptedDialog>& open = app.ScriptDialog();
  if (!open) return script_forms::LineFailed("no dialog is open");
  CPropDlgBaseForm& form = open->above.empty() ? *open->form : *open->above.back();
  int id = 0;
  script_forms::Integer(args[0], id);
  if (name == "menu") {
    open->menuChoices.push_back(id);
    return {};
  }
  if (name == "table") return script_forms::Table(app, form, id, args);
  if (name == "field") return script_forms::Field(app, form, id, args);
  if (name == "choose" && args.size() > 2) {
    std::vector<int> rows;
    for (std::size_t i = 1; i < args.size(); ++i) script_forms::Integer(args[i], rows.emplace_back());
    if (!form.ChooseSeveral(id, rows)) return script_forms::LineFailed("no list of several rows " + args[0] + " with those rows");
    return {};
  }
  if (name == "check" || name == "choose") {
    bool known = false;
    int index = 0;
    script_forms::Integer(args[1], index);
    const Check refused = name == "check" ? form.SetCheck(id, index != 0, &known) : form.Choose(id, index, &known);
    if (!known) {
      const FormControl* c = form.Control(id);
      if (c != nullptr && !form.IsShown(*c))
        return script_forms::LineFailed(std::string(name == "check" ? "the check box " : "the choice ") + args[0] + " is hidden");
      return script_forms::LineFailed("no enabled " + std::string(name == "check" ? "check box " : "choice or item ") + args[0]);
    }
    // A box that opens a dialog (a "T Curve" box without a table): the next lines drive it.
    if (std::shared_ptr<CPropDlgBaseForm> opened = form.TakeOpenedDialog()) open->above.push_back(std::move(opened));
    return refused ? script_forms::RefusedLine(*refused) : FormLineResult{};
  }
  // press
  int expected = 0;
  if (args.size() == 3) script_forms::Integer(args[2], expected);
  const PressOutcome out = form.Press(id);
  if (!out.known) return script_forms::LineFailed("no enabled button " + args[0]);
  if (out.refusal) {
    app.AppendLog("Refused: " + out.refusal->text);
    if (expected != 0 && out.refusal->message == expected) return {true, "refused as expected: " + out.refusal->text};
    return script_forms::RefusedLine(*out.refusal);
  }
  if (out.child) open->above.push_back(out.child);
  if (out.closed && !open->above.empty()) {
    const std::shared_ptr<CPropDlgBaseForm> closed = open->above.back();
    open->above.pop_back();
    // The dialog below takes what it needs of the one that closed, and may close with it.
    CPropDlgBaseForm& below = open->above.empty() ? *open->form : *open->above.back();
    if (below.OnChildClosed(*closed) && open->above.empty()) script_forms::EndDialog(app);
  } else if (out.closed) {
    script_forms::EndDialog(app);
  }
  if (expected != 0) return script_forms::LineFailed("not refused");
  return {};
}

void CancelScriptedDialog(CAppObj& app) {
  if (!app.ScriptDialog()) return;
  app.ScriptDialog()->form->Press(2);
  script_forms::EndDialog(app);
}

}  // namespace modeller
