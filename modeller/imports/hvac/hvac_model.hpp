// A new model from the tables of an HVAC layout (y is vertical; the floor is the enclosure's
// y-low side): solid blocks with floor patches under those standing on the floor, openings on
// the walls as enclosure fans, the others as flow sources, small neighbours merged.
#pragma once

#include <string>
#include <vector>

#include "modeller/imports/hvac/hvac_tables.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

class CKelviaDoc;

// One object of an opening: kind 9 (enclosure fan) or 16 (flow source) on a rectangle, turned
// so that its local z is the opening's normal; inlets blow in, exhausts draw out.
Ref<CCompObj> MakeHvacEnclosureFan(const HvacOpeningRecord& record, bool inlet);
Ref<CCompObj> MakeHvacFlowSource(const HvacOpeningRecord& record, bool inlet);
// A block record's solid block, and the floor patch under a block standing on the floor.
Ref<CCompObj> MakeHvacBlock(const HvacBlockRecord& record);
Ref<CCompObj> MakeHvacFloorPatch(const HvacBlockRecord& record);
// What the project reader would refuse in the objects a record makes (its words, naming the
// object, the item and the value), empty when they would open again.
std::string HvacBlockRefusal(const HvacBlockRecord& record);
std::string HvacOpeningRefusal(const HvacOpeningRecord& record, bool inlet);

inline constexpr const char* kMsgHvacModelRefused = "The HVAC model cannot be built: %s";

// One or two records standing for a cluster (two when its flows point both ways).
int MergeHvacOpenings(const std::vector<HvacOpeningRecord>& cluster, HvacOpeningRecord& first,
                      HvacOpeningRecord& second);

void AddHvacBlocks(CPackageObj& package, const std::vector<HvacBlockRecord>& blocks);
void AddHvacOpenings(CPackageObj& package, const std::vector<HvacOpeningRecord>& openings, bool inlet,
                     double threshold, const TBox3D& model_box, double tolerance);

// The new package sized to the old model and every record.
Ref<CPackageObj> BuildHvacPackage(const double old_size[3], const std::vector<HvacBlockRecord>& blocks,
                                  const std::vector<HvacOpeningRecord>& inlets,
                                  const std::vector<HvacOpeningRecord>& exhausts, double threshold,
                                  double tolerance);

// The command after the import dialog read its tables: asks whether the current model may be
// erased (No keeps it, false) and replaces it by the new package (no undo step). A package the
// project reader would refuse is told (kMsgHvacModelRefused, also given in `refused`) and keeps
// the model too.
bool ImportHvacModel(CKelviaDoc& doc, const std::vector<HvacBlockRecord>& blocks,
                     const std::vector<HvacOpeningRecord>& inlets, const std::vector<HvacOpeningRecord>& exhausts,
                     double threshold, std::string* refused = nullptr);

}  // namespace modeller
