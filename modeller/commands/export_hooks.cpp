#include "modeller/commands/export_hooks.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/exports/stl_export.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

void RegisterAppExporters(CAppObj& app) {
  ModelExporters exporters;
  exporters.stl = [&app](CKelviaDoc& doc, const std::string& path, bool binary, int unit, bool single_file) {
    if (!app.HasSession() || &app.Session().Document() != &doc) return false;
    CPreprocModelData* data = app.Session().Grid().GetModelData();
    if (data == nullptr) return false;
    const common::CUnitsTable& units = doc.App().Units();
    const common::CUnitsCategory& length = units.Category(unit_categories::kLength);
    // An index past the list means the current unit.
    const common::CUnitDef& chosen = unit >= 0 && static_cast<std::size_t>(unit) < length.units.size()
                                         ? length.units[static_cast<std::size_t>(unit)]
                                         : length.CurrentUnit();
    const StlExportResult r = ExportStl(*data, path, chosen, {binary, single_file});
    if (!r.ok)
      doc.App().Prompt().Ask(StlWriteFailureText(r.failed_path), common::PromptButtons::Ok, common::PromptIcon::Error);
    return r.ok;
  };
  RegisterModelExporters(std::move(exporters));
}

void UnregisterAppExporters() { RegisterModelExporters({}); }

}  // namespace modeller
