#include "modeller/app/layer_script_import.hpp"

#include <charconv>
#include <cmath>

#include "common/files/path_forms.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/forms/boards/new_pcb_layer_import.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace layer_script_import {

bool Number(const std::string& text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool Whole(const std::string& text, std::int32_t low, std::int32_t high, std::int32_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

constexpr const char* kUsage =
    "import layers BOARD FILE [layer NAME]... [thickness T] [unit NAME] [turn 0-3] [inverted] [material 0-2]";

}  // namespace layer_script_import

ScriptImportResult RunLayerScriptImport(CAppObj& app, const std::vector<std::string>& args) {
  namespace ls = layer_script_import;
  if (args.size() < 3) return {false, ls::kUsage};
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return {false, "no project"};
  CNodeObj* active = doc->GetActiveContainer();
  CNodeObj* node = active == nullptr ? nullptr : FindNodeByPath(active, args[1][0] == '/' ? args[1] : "/" + args[1]);
  CNewPcbObj* board = node == nullptr ? nullptr : node->AsNewPcb();
  if (board == nullptr) return {false, "no layered board at " + args[1]};
  const common::CUnitsCategory& length = app.Context().Units().Category(unit_categories::kLength);
  CLayerImportFile file;
  file.drawingUnit = length.current;
  std::vector<std::string> names;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "inverted") {
      file.inverted = true;
      continue;
    }
    if (i + 1 >= args.size()) return {false, ls::kUsage};
    const std::string& value = args[++i];
    if (word == "layer") {
      names.push_back(value);
    } else if (word == "thickness") {
      if (!ls::Number(value, file.thickness) || !(file.thickness > 0)) return {false, "thickness above 0 m: " + value};
    } else if (word == "unit") {
      file.drawingUnit = -1;
      for (std::size_t u = 0; u < length.units.size(); ++u)
        if (length.units[u].name == value) file.drawingUnit = static_cast<std::int32_t>(u);
      if (file.drawingUnit < 0) return {false, "no length unit " + value};
    } else if (word == "turn") {
      if (!ls::Whole(value, 0, 3, file.orientation)) return {false, "turn 0-3: " + value};
    } else if (word == "material") {
      if (!ls::Whole(value, 0, 2, file.material)) return {false, "material 0-2: " + value};
    } else {
      return {false, ls::kUsage};
    }
  }
  if (const std::string failure = file.Open(args[2]); !failure.empty()) return {false, failure};
  std::string unknown;
  if (!file.Choose(names, unknown)) return {false, "no layer " + unknown + " in " + args[2]};
  CCommit commit = doc->Commit(CommitKind::kEdit, "Import Layers", board);
  commit.Stage(Change::kProperties, board);
  std::string refused;
  const std::int32_t made = ApplyLayerImport(*board, file, app.Context().Units(), &refused);
  if (!refused.empty()) {
    // Layers the project's reader would refuse once saved: told with the file and the value.
    commit.Revert();
    const std::string text =
        common::FormatMessage(kMsgImportRefused, args[2].substr(common::FindFileName(args[2])) + ": " + refused);
    common::ShowErrorMessage(app.Prompt(), text);
    return {false, text};
  }
  if (made == 0) {
    commit.Revert();
    return {false, "no layer with an area in " + args[2]};
  }
  commit.Push();
  return {true, std::to_string(made) + " layers imported"};
}

}  // namespace modeller
