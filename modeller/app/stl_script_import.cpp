#include "modeller/app/stl_script_import.hpp"

#include <atomic>
#include <charconv>
#include <cmath>
#include <memory>

#include "common/units/units_table.hpp"
#include "modeller/app/step_conversion.hpp"
#include "modeller/imports/stl-objects/stl_objects.hpp"

namespace modeller {
namespace {

struct ImportLine {
  std::string kind;  // "stl" or "step"
  std::vector<std::string> paths;
  std::int32_t unit = 0;  // millimetres, the import data's own unit
  std::int32_t importKind = -1;  // -1: as recognised
  double step = 0;               // the smallest block in metres; 0: derived from the body
};

// The index of a length unit by its name ("mm", "m", "in", ...), or -1.
std::int32_t LengthUnit(const std::string& name) {
  for (const common::CUnitsCategory& c : common::BuiltInUnitCategories())
    if (c.name == "Length")
      for (std::size_t i = 0; i < c.units.size(); ++i)
        if (c.units[i].name == name) return static_cast<std::int32_t>(i);
  return -1;
}

std::string Parse(const std::vector<std::string>& args, ImportLine& line) {
  line.kind = args[0];
  if (line.kind != "stl" && line.kind != "step") return "import what: stl or step";
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "unit" || args[i] == "kind" || args[i] == "step") {
      if (i + 1 >= args.size()) return args[i] + " needs a value";
      const std::string& value = args[++i];
      if (args[i - 1] == "step") {
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), line.step);
        if (ec != std::errc() || end != value.data() + value.size() || !(line.step > 0) || !std::isfinite(line.step))
          return "no step " + value;
      } else if (args[i - 1] == "unit") {
        line.unit = LengthUnit(value);
        if (line.unit < 0) return "no length unit " + value;
      } else {
        std::int32_t k = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), k);
        if (ec != std::errc() || end != value.data() + value.size() || k < 0 || k >= kStlImportKindCount || line.kind != "stl")
          return "no import kind " + value;
        line.importKind = k;
      }
    } else {
      line.paths.push_back(args[i]);
    }
  }
  if (line.paths.empty()) return "no file to import";
  if (line.kind == "step" && line.paths.size() > 1) return "one STEP file a line";
  return {};
}

ScriptImportResult Import(CAppObj& app, std::vector<std::unique_ptr<CStlObject>>& bodies, const ImportLine& line) {
  std::vector<CStlObject*> parts;
  for (auto& body : bodies) {
    body->DetectCylinder();
    body->DetectBlock();
    if (line.importKind >= 0) body->importKind = line.importKind;
    if (line.step > 0)
      for (int a = 0; a < 3; ++a) {
        body->step[a] = line.step;
        body->stepMode[a] = 0;
      }
    parts.push_back(body.get());
  }
  CStlObject assembly;
  assembly.name = "Assembly Object";
  Ref<CGroupObj> group;
  std::string refused;
  const std::size_t made = ImportStlParts(app.Session().Document(), assembly, parts, line.unit, group, &refused);
  if (!refused.empty()) return {false, refused};
  return {made > 0, std::to_string(made) + " objects imported"};
}

}  // namespace

ScriptImportResult RunScriptImport(CAppObj& app, const std::vector<std::string>& args) {
  ImportLine line;
  if (std::string why = Parse(args, line); !why.empty()) return {false, why};
  std::vector<std::unique_ptr<CStlObject>> bodies;
  if (line.kind == "stl") {
    for (const std::string& path : line.paths) {
      CStlImportData data;
      if (!data.ReadFile(path)) {
        app.AppendLog("The STL file could not be read: " + path);
        return {false, "unable to read " + path + " (" + data.refusal + ")"};
      }
      bodies.push_back(std::make_unique<CStlObject>());
      data.CopyToObject(*bodies.back());
    }
    return Import(app, bodies, line);
  }
  const CMeshfordModule& module = app.Meshford();
  if (!module.IsLoaded()) return {false, "the STEP and STL module is not installed"};
  std::atomic<bool> cancel{false};
  std::string why;
  const StepConversionResult result =
      ConvertStepFile(module, line.paths[0], app.RunFolderPath(), cancel,
                      [&](std::unique_ptr<CStlObject> body) { bodies.push_back(std::move(body)); }, {}, &why);
  if (result == StepConversionResult::kNoModule) return {false, "the STEP and STL module has no conversion"};
  if (result == StepConversionResult::kUnreadable) {
    const std::string text = StepUnreadableText(line.paths[0], why);
    app.AppendLog(text);
    return {false, text};
  }
  return Import(app, bodies, line);
}

}  // namespace modeller
