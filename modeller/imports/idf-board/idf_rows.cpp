#include "modeller/imports/idf-board/idf_rows.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/imports/idf-board/idf_geometry.hpp"

namespace modeller {

std::vector<IdfComponentRow> BuildIdfRows(const IdfLoadedFiles& files, std::vector<std::string>* dropped) {
  std::vector<IdfComponentRow> rows;
  if (!files.loadedBoard) return rows;
  try {
    IEnumIdfInstance* raw = nullptr;
    const HRESULT hr = files.loadedBoard->GetInstances(&raw);
    for (auto& instance : IdfList(hr, raw)) {
      com::ComPtr<IIdfComponent> component = files.MatchInstance(*instance);
      if (!component) {
        if (dropped != nullptr) {
          const std::string part = IdfText(instance.Get(), &IIdfCompRef::GetPartNumber);
          const std::string package = IdfText(instance.Get(), &IIdfCompRef::GetPackageName);
          dropped->push_back("IDF part " + IdfText(instance.Get(), &IIdfCompRef::GetRefDesignator) + " left out: " +
                             (part.empty() ? std::string("its part number is empty, and no library part matches it")
                                           : "no library part matches its part number \"" + part + "\" and package \"" +
                                                 package + "\""));
        }
        continue;
      }
      IdfComponentRow row;
      row.refDesignator = IdfText(instance.Get(), &IIdfCompRef::GetRefDesignator);
      row.partNumber = IdfText(instance.Get(), &IIdfCompRef::GetPartNumber);
      row.packageName = IdfText(instance.Get(), &IIdfCompRef::GetPackageName);
      const IdfBox box = GetIdfComponentBox(*component);
      for (int a = 0; a < 3; ++a) row.largestExtent = std::max(row.largestExtent, std::fabs(box.Size(a)));
      row.compRef = std::move(instance);
      row.libraryComponent = std::move(component);
      rows.push_back(std::move(row));
    }
  } catch (const IdfCallError&) {
    // The list ends with the rows made so far.
  }
  return rows;
}

bool PassesFilter(const IdfComponentRow& row, const IdfSelectionFilter& filter) {
  switch (filter.kind) {
    case IdfFilterKind::kAll:
      return true;
    case IdfFilterKind::kSmallerThan:
      return row.largestExtent < filter.sizeThreshold;
    case IdfFilterKind::kRefDesStartsWith:
      return row.refDesignator.starts_with(filter.prefix);
    case IdfFilterKind::kPartNumberStartsWith:
      return row.partNumber.starts_with(filter.prefix);
  }
  return false;
}

void ApplySelectionFilter(std::vector<IdfComponentRow>& rows, const IdfSelectionFilter& filter, std::uint8_t value) {
  for (IdfComponentRow& row : rows)
    if (PassesFilter(row, filter)) row.isSelected = value;
}

}  // namespace modeller
