#include "modeller/profile/units_profile.hpp"

#include <memory>

#include "common/archive/archive_helpers.hpp"

namespace modeller {

bool LoadUnitsTable(const IProfileStore& store, common::CUnitsTable& table) {
  for (const char* entry : {"DataNew", "Data"}) {
    const auto blob = store.ReadBytes("Units Table", entry);
    if (!blob) continue;
    std::unique_ptr<common::Persistent> read = common::LoadObjectFromBlob(*blob, common::CUnitsTable::kClass);
    auto* stored = dynamic_cast<common::CUnitsTable*>(read.get());
    if (stored != nullptr && stored->IsCurrentVersion()) {
      table = std::move(*stored);
      return true;
    }
  }
  table = common::CUnitsTable();
  table.SetDefaults();
  return false;
}

void SaveUnitsTable(IProfileStore& store, common::CUnitsTable& table) {
  store.WriteBytes("Units Table", "DataNew", common::SaveObjectToBlob(table));
}

}  // namespace modeller
