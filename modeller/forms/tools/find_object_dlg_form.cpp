#include "modeller/forms/tools/find_object_dlg_form.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

namespace {

namespace f = find_controls;

enum class Special : std::uint8_t { kNone, kGridZone, kCadImport };

struct TypeEntry {
  const char* name;
  std::int32_t props;
  std::int32_t geom;
  Special special = Special::kNone;
};

// The property kinds' display names, then the geometry kinds' of solid blocks, then three of
// their own; the list shows them sorted.
constexpr TypeEntry kTypes[] = {
    {"Solid Block", 0, 1},           {"Porous Volume Resistance", 1, 1}, {"Heat Source 3D", 2, 1},
    {"Plate", 3, 2},                 {"Planar Porous Resistance", 4, 0}, {"Fan", 5, 2},
    {"Cutout", 12, 4},               {"Gauge", 13, 0},                   {"Submodel", 15, 1},
    {"Flow Source", 16, 0},          {"Contact Resistance", 18, 0},      {"Thermoelectric Cooler", 20, 1},
    {"Resistor", 21, 1},             {"Fluid Region", 23, 1},            {"Enclosure Wall Patch", 7, 0},
    {"Enclosure Vent", 8, 0},        {"Enclosure Fan", 9, 0},            {"Enclosure Open", 10, 0},
    {"Baffle", 3, 2},                {"Cylinder", 0, 3},                 {"Prism", 0, 5},
    {"Tetrahedron", 0, 6},           {"Pyramid", 0, 7},                  {"Cap", 0, 8},
    {"Inclined Block", 0, 11},       {"Monitor Probe", 17, 9},           {"Grid Zone", -1, -1, Special::kGridZone},
    {"CAD Import Object", -1, -1, Special::kCadImport},
};

const std::vector<const TypeEntry*>& SortedTypes() {
  static const std::vector<const TypeEntry*> sorted = [] {
    std::vector<const TypeEntry*> list;
    for (const TypeEntry& t : kTypes) list.push_back(&t);
    std::stable_sort(list.begin(), list.end(),
                     [](const TypeEntry* a, const TypeEntry* b) { return std::string(a->name) < b->name; });
    return list;
  }();
  return sorted;
}

std::int32_t SolidBlockIndex() {
  const auto& sorted = SortedTypes();
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (std::string(sorted[i]->name) == "Solid Block") return static_cast<std::int32_t>(i);
  return 0;
}

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

bool TypeMatches(CNodeObj& node, const TypeEntry& type, const CNodeObj* root) {
  switch (type.special) {
    case Special::kGridZone: {
      CGroupObj* group = node.AsGroupObj();
      return group != nullptr && &node != root && group->GetObjectGrid() != nullptr;
    }
    case Special::kCadImport: return dynamic_cast<CImportObj*>(&node) != nullptr;
    case Special::kNone: break;
  }
  CCompObj* comp = node.AsCompObj();
  return comp != nullptr && comp->GetProps() != nullptr && comp->GetGeometry() != nullptr &&
         comp->GetProps()->GetKind() == type.props && comp->GetGeometry()->GetGeomKind() == type.geom;
}

}  // namespace

CFindObjectDlgForm::CFindObjectDlgForm(CKelviaDoc* doc, FormHost host)
    : CToolDlgForm(doc, std::move(host)), settings_(Remembered<FindObjectSettings>()) {
  SetCaption("Find Object");
  AddChoice(f::kNameMode, &settings_.nameMode,
            {"Ignore Name", "Match Exact Name", "Match Partial Name", "Match Partial Name + Path"});
  Controls().Add(f::kText, ControlKind::kEdit);
  AddCheck(f::kCaseSensitive, &settings_.caseSensitive);
  AddChoice(f::kTypeMode, &settings_.typeMode, {"Ignore Component Type", "Match Component Type"});
  std::vector<std::string> types;
  for (const TypeEntry* t : SortedTypes()) types.push_back(t->name);
  AddChoice(f::kTypeList, &settings_.type, std::move(types));
  AddChoice(f::kPowerMode, &settings_.powerMode,
            {"Ignore Power", "Match Non-zero Power", "Match Zero Power", "Match Power Greater Than", "Match Power Less Than"});
  AddField(f::kPowerValue, unit_categories::kPower, &settings_.power);
  AddCheck(f::kSelectFound, &settings_.selectFound);
  AddButton(f::kFind);
  AddButton(form_buttons::kCancel);
}

void CFindObjectDlgForm::OnOpen() {
  settings_.type = SolidBlockIndex();  // whatever was chosen before
  Control(f::kText)->text = settings_.text;
}

void CFindObjectDlgForm::AfterLoad() {
  const int name_mode = Control(f::kNameMode)->value, type_mode = Control(f::kTypeMode)->value,
            power_mode = Control(f::kPowerMode)->value;
  Enable(f::kText, name_mode != 0);
  Enable(f::kCaseSensitive, name_mode != 0);
  Enable(f::kTypeList, type_mode != 0);
  Enable(f::kPowerValue, power_mode == 3 || power_mode == 4);
}

PressOutcome CFindObjectDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == f::kNameMode || id == f::kTypeMode || id == f::kPowerMode) {
    AfterLoad();
    return std::nullopt;
  }
  if (id == f::kSelectFound) {
    if (Check refused = Save()) return refused;
    select_clicked_ = true;
    Remember();
    ApplySelection();
    return std::nullopt;
  }
  if (id != f::kFind) return PressOutcome::Unknown();
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  Remember();
  Search();
  if (select_clicked_ || settings_.selectFound != 0) ApplySelection();
  return PressOutcome::Done(false);
}

void CFindObjectDlgForm::Remember() {
  settings_.text = Control(f::kText)->text;
  Remembered<FindObjectSettings>() = settings_;
}

void CFindObjectDlgForm::Search() {
  found_.clear();
  CKelviaDoc* doc = Document();
  if (doc == nullptr) return;
  const bool exact_case = settings_.caseSensitive != 0;
  const std::string key = exact_case ? settings_.text : Upper(settings_.text);
  const TypeEntry* type = settings_.type >= 0 && static_cast<std::size_t>(settings_.type) < SortedTypes().size()
                              ? SortedTypes()[static_cast<std::size_t>(settings_.type)]
                              : nullptr;
  const bool transient = doc->IsTransient();
  const auto matches = [&](CNodeObj& node, const std::string& path, const CNodeObj* root) {
    const std::string name = exact_case ? node.GetName() : Upper(node.GetName());
    switch (settings_.nameMode) {
      case 1: if (name != key) return false; break;
      case 2: if (name.find(key) == std::string::npos) return false; break;
      case 3: if ((exact_case ? path : Upper(path)).find(key) == std::string::npos) return false; break;
      default: break;
    }
    if (settings_.typeMode != 0 && (type == nullptr || !TypeMatches(node, *type, root))) return false;
    if (settings_.powerMode != 0) {
      CCompObj* comp = node.AsCompObj();
      CDependentPropImpl power;
      if (comp == nullptr || comp->GetParamDependent(param_ids::kPower, power) == 0) return false;
      const double low = GetDependentPropMin(power, !transient), high = GetDependentPropMax(power, !transient);
      switch (settings_.powerMode) {
        case 1: return low != 0 || high != 0;
        case 2: return low == 0 && high == 0;
        case 3: return low > settings_.power;   // the smallest value above the one typed
        case 4: return high < settings_.power;  // the largest below it
        default: return false;
      }
    }
    return true;
  };
  const std::function<void(CNodeObj&, const std::string&, const CNodeObj*)> walk =
      [&](CNodeObj& node, const std::string& path, const CNodeObj* root) {
        if (!node.HasFlags(node_flags::kLeftOutOfPaths) && matches(node, path, root)) found_.push_back({path, &node});
        if (CGroupObj* group = node.AsGroupObj())
          for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
            CNodeObj& child = *group->GetChildAt(i);
            walk(child, path + "/" + child.GetName(), root);
          }
      };
  for (CNodeObj* root : {static_cast<CNodeObj*>(doc->GetRoot()), static_cast<CNodeObj*>(doc->GetProjectObjects()),
                         static_cast<CNodeObj*>(doc->GetLibraryEditObject())})
    if (root != nullptr) walk(*root, root->GetName(), root);
  Control(f::kText)->text = settings_.text;
}

void CFindObjectDlgForm::ApplySelection() {
  CKelviaDoc* doc = Document();
  if (doc == nullptr) return;
  const bool select = settings_.selectFound != 0;
  for (const FoundNode& row : found_) {
    if (select && !row.node->HasFlags(node_flags::kSelected))
      row.node->SetFlags(node_flags::kSelected, 0);
    else if (!select && row.node->HasFlags(node_flags::kSelected))
      row.node->SetFlags(0, node_flags::kSelected);
  }
  if (select) doc->SetInsertionGroup(nullptr);
  doc->TellSelectionMarks();
}

bool CFindObjectDlgForm::ChooseRow(std::size_t row) {
  if (row >= found_.size() || Document() == nullptr) return false;
  return Document()->SetCurrentObject(found_[row].node, true, true, true);
}

}  // namespace modeller
