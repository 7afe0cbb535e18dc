#include "modeller/app/hvac_script_import.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "modeller/imports/hvac/hvac_model.hpp"

namespace modeller {

ScriptImportResult RunHvacScriptImport(CAppObj& app, const std::vector<std::string>& args) {
  if (args.size() != 5) return {false, "import hvac needs BLOCKS INLETS EXHAUSTS THRESHOLD"};
  HvacTables tables;
  const std::string& text = args[4];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), tables.threshold);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(tables.threshold))
    return {false, "no threshold " + text};
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return {false, "no project"};
  const double threshold = tables.threshold;
  const std::string failed =
      ReadHvacTables({args[1], args[2], args[3]}, tables, [&app](const std::string& line) { app.AppendLog(line); });
  if (!failed.empty()) {
    // One result line: the file's message, then what its reader said.
    std::string line = failed;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return {false, line};
  }
  std::string refused;
  if (!ImportHvacModel(*doc, tables.blocks, tables.inlets, tables.exhausts, threshold, &refused))
    return {refused.empty(), refused.empty() ? "the model was kept" : refused};
  return {true, std::to_string(tables.blocks.size()) + " blocks, " + std::to_string(tables.inlets.size()) +
                    " inlets, " + std::to_string(tables.exhausts.size()) + " exhausts imported"};
}

}  // namespace modeller
