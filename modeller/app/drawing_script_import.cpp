#include "modeller/app/drawing_script_import.hpp"

#include <charconv>

#include "modeller/imports/dxf-outline/dxf_outline.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace {

// The dialogs answered by the line: its method, and its kinds for all outlines.
struct ScriptedOutlineUi : IDxfOutlineImportUi {
  std::int32_t method = kDxfByLayer;
  bool ChooseMethod(std::int32_t& m) override {
    m = method;
    return true;
  }
  void ChooseKind(CCompObj&, bool, std::int32_t&, bool& assume_for_all, CDxfKindPrototypes&) override { assume_for_all = true; }
  // The line's "unit NAME" for a drawing whose header gives none; without one, metres, said.
  double metres = 0;
  CAppObj* app = nullptr;
  bool ChooseUnit(double& m) override {
    if (metres > 0) {
      m = metres;
      return true;
    }
    app->AppendLog(
        "import dxf: the drawing gives no unit and the line none (unit NAME): its coordinates are taken "
        "in metres");
    m = 1;
    return true;
  }
};

// A kind by its number or its name, among those the class of outline may take; -1 when none.
std::int32_t KindNamed(const std::string& word, bool flat) {
  std::int32_t kind = -1;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), kind);
  if (ec != std::errc() || end != word.data() + word.size()) {
    kind = -1;
    for (std::int32_t k = 0; k < kPropsKindCount; ++k)
      if (GetPropsKindName(k) == word) kind = k;
  }
  if (kind < 0 || kind >= kPropsKindCount || !IsInteriorPropsKind(kind)) return -1;
  return (flat ? IsPlanarPropsKind(kind) : IsVolumePropsKind(kind)) ? kind : -1;
}

}  // namespace

ScriptImportResult RunDxfScriptImport(CAppObj& app, const std::vector<std::string>& args) {
  if (args.size() < 3) return {false, "import dxf PATH layers|colours|entities [unit NAME]"};
  ScriptedOutlineUi ui;
  ui.app = &app;
  const char* methods[] = {"layers", "colours", "entities"};
  ui.method = -1;
  for (std::int32_t m = 0; m < 3; ++m)
    if (args[2] == methods[m]) ui.method = m;
  if (ui.method < 0) return {false, "group by what: layers, colours or entities"};
  CDxfKindPrototypes kinds;
  for (std::size_t i = 3; i < args.size(); i += 2) {
    if (args[i] == "unit" && i + 1 < args.size()) {
      const common::CUnitsCategory& length = app.Context().Units().Category(unit_categories::kLength);
      for (std::size_t u = 0; u < length.units.size(); ++u)
        if (length.units[u].name == args[i + 1]) ui.metres = length.units[u].ToSI(1.0, true);
      if (!(ui.metres > 0)) return {false, "no length unit " + args[i + 1]};
      continue;
    }
    if ((args[i] != "flat" && args[i] != "solid") || i + 1 >= args.size())
      return {false, "flat KIND, solid KIND or unit NAME"};
    const bool flat = args[i] == "flat";
    const std::int32_t kind = KindNamed(args[i + 1], flat);
    if (kind < 0) return {false, "no " + args[i] + " kind " + args[i + 1]};
    (flat ? kinds.flatKind : kinds.solidKind) = kind;
  }
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return {false, "no project"};
  CContainerObj* objects = doc->GetProjectObjects();
  const std::int32_t before = objects->GetChildCount();
  if (!BuildDxfOutlineGroup(*doc, args[1], ui, kinds)) return {false, "unable to import " + args[1]};
  const std::int32_t made = objects->GetChildCount() > before
                                ? objects->GetChildAt(objects->GetChildCount() - 1)->AsGroupObj()->GetChildCount()
                                : 0;
  return {true, std::to_string(made) + " objects imported"};
}

}  // namespace modeller
