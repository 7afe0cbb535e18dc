#include "modeller/document/settings/old_grid_data.hpp"

namespace modeller {

namespace {
common::Persistent* MakeNodes() { return new CGridPersistentNodes; }
common::Persistent* MakeData() { return new CGridPersistentData; }
}  // namespace

const common::ClassInfo CGridPersistentNodes::kClass{"CGridPersistentNodes", &common::CObjBase::kClass,
                                                     CGridPersistentNodes::kSchema, true, &MakeNodes};
const common::ClassInfo CGridPersistentData::kClass{"CGridPersistentData", &common::CObjBase::kClass,
                                                    CGridPersistentData::kSchema, true, &MakeData};

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegNodes(CGridPersistentNodes::kClass);
const common::ClassRegistration kRegData(CGridPersistentData::kClass);
}  // namespace

void CGridPersistentNodes::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(static_cast<std::int32_t>(positions.size()));
    for (double p : positions) ar.writeF64(p);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  positions.clear();
  if (schema >= 1) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 8);
    positions.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) positions.push_back(ar.readF64());
    return;
  }
  ar.readU8();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 12);
  for (std::uint32_t i = 0; i < n; ++i) {
    const double position = ar.readF64();
    // Only the lines the user placed (editable) are kept; the others were generated.
    if ((ar.readU32() & 2u) != 0) positions.push_back(position);
  }
}

void CGridPersistentData::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(settings_.get());
    for (const auto& n : nodes_) ar.writeObject(n.get());
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (schema < 2) ar.fail(common::ArchiveCause::BadSchema, "grid data of the oldest form");
  ReadCounted(ar, settings_);
  for (auto& n : nodes_) ReadCounted(ar, n);
}

CGridGenSettings* CGridPersistentData::GetSettings() {
  if (!settings_) settings_.reset(new CGridGenSettings);
  return settings_.get();
}

CGridPersistentNodes* CGridPersistentData::GetNodes(int axis) {
  auto& n = nodes_[static_cast<std::size_t>(axis)];
  if (!n) n.reset(new CGridPersistentNodes);
  return n.get();
}

void CGridPersistentData::ApplyTo(CObjectGrid& grid) {
  if (grid.GetSettings() != nullptr) grid.GetSettings()->CopyFrom(*GetSettings());
  for (int axis = 0; axis < 3; ++axis) {
    CObjectGridAxis* a = grid.GetAxis(axis);
    if (a == nullptr) continue;
    a->RemoveAllNodes();
    for (double p : GetNodes(axis)->positions) a->AddPosition(p);
  }
}

}  // namespace modeller
