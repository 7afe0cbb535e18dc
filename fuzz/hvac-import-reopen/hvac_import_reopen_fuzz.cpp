// HVAC tables through the import's road: the input holds the blocks, inlets and exhausts tables
// one after the other, parted by form-feed characters (a missing table is empty). Each is read
// or refused with words; what was read becomes the new model (after "the current model will be
// erased", answered yes), or the import refuses it with words; the project then saves and opens
// again.
#include "fuzz_harness.hpp"

#include <fstream>
#include <string>
#include <string_view>

#include "../import_reopen.hpp"
#include "modeller/imports/hvac/hvac_model.hpp"
#include "modeller/imports/hvac/hvac_tables.hpp"

namespace fuzz::hvac_import_reopen {

int Read(const std::uint8_t* data, std::size_t size) {
  import_reopen::YesPrompt* prompt = nullptr;
  modeller::CAppContext& app = import_reopen::App(prompt);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string tables[3];
  for (std::string& table : tables) {
    const std::size_t end = text.find('\f');
    table = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  const std::string folder = app.TempFolder();
  const modeller::HvacTablePaths paths{folder + "block.csv", folder + "supply.csv", folder + "exhaust.csv"};
  for (int t = 0; t < 3; ++t)
    std::ofstream(t == 0 ? paths.blocks : t == 1 ? paths.inlets : paths.exhausts, std::ios::binary) << tables[t];
  modeller::HvacTables read;
  if (!modeller::ReadHvacTables(paths, read, nullptr).empty()) return 0;
  if (read.blocks.size() + read.inlets.size() + read.exhausts.size() > 200) return 0;  // size is not tested
  modeller::CKelviaDoc doc(app);
  doc.InitNewDocument();
  std::string refused;
  if (!modeller::ImportHvacModel(doc, read.blocks, read.inlets, read.exhausts, 0.5, &refused)) return 0;
  import_reopen::CheckSavedProjectOpens(app, doc, "hvac import");
  return 0;
}

}  // namespace fuzz::hvac_import_reopen
