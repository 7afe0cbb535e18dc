#include "modeller/objects/boards/board_ranges.hpp"

#include "common/archive/value_range.hpp"

namespace modeller {

void RequireBoardMaterials(const common::Archive& ar, const std::string& object, double* const material[4],
                           double* const densities[4]) {
  common::RequireEachInRange(ar, object,
                             {{{"Base conductivity", 0, 1e7}, *material[0]},
                              {{"Conductivity in plane X", 0, 1e7}, *material[1]},
                              {{"Conductivity in plane Y", 0, 1e7}, *material[2]},
                              {{"Conductivity through", 0, 1e7}, *material[3]},
                              {{"Base density", 0, 1e5}, *densities[0]},
                              {{"Base heat capacity", 0, 1e6}, *densities[1]},
                              {{"Board density", 0, 1e5}, *densities[2]},
                              {{"Board heat capacity", 0, 1e6}, *densities[3]}});
}

void RequireImportedVias(const common::Archive& ar, const std::string& object, const std::vector<ImportedVia>& vias) {
  constexpr double kL = common::kMaxModelLength;
  for (const ImportedVia& v : vias)
    common::RequireEachInRange(ar, object,
                               {{{"Imported via X", -kL, kL}, v.x},
                                {{"Imported via Y", -kL, kL}, v.y},
                                {{"Imported via diameter", 0, kL}, v.diameter}});
}

}  // namespace modeller
