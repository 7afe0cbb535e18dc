#include "modeller/document/settings/old_grid_data.hpp"

#include "common/archive/class_of.hpp"

namespace modeller {

const common::ClassInfo CGridPersistentNodes::kClass = common::ClassOf<CGridPersistentNodes>(
    "CGridPersistentNodes", &common::CObjBase::kClass, CGridPersistentNodes::kSchema);
const common::ClassInfo CGridPersistentData::kClass = common::ClassOf<CGridPersistentData>(
    "CGridPersistentData", &common::CObjBase::kClass, CGridPersistentData::kSchema);
const common::ClassInfo CGridUiPersistentData::kClass = common::ClassOf<CGridUiPersistentData>(
    "CGridUiPersistentData", &common::CObjBase::kClass, CGridUiPersistentData::kSchema);

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegNodes(CGridPersistentNodes::kClass);
const common::ClassRegistration kRegData(CGridPersistentData::kClass);
const common::ClassRegistration kRegUiData(CGridUiPersistentData::kClass);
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
  if (schema < 2) {
    ReadOldForm(ar, schema);
    return;
  }
  ReadCounted(ar, settings_);
  for (auto& n : nodes_) ReadCounted(ar, n);
}

void CGridPersistentData::ReadOldForm(common::Archive& ar, std::uint32_t schema) {
  for (auto& n : nodes_) ReadCounted(ar, n);
  std::int32_t automatic = 0;
  if (schema == 1) {
    ReadGridLineRef(ar);
    automatic = ar.readI32();
    ReadCounted(ar, settings_);
    Ref<CGridInsSettings> ins;
    ReadCounted(ar, ins);
  } else {
    automatic = ar.readI32();
    // The settings' and the insertion settings' bodies follow without class tags, in their
    // first forms.
    settings_.reset(new CGridGenSettings);
    ar.setObjectSchema(0);
    settings_->serialize(ar);
    ReadGridLineRef(ar);
    CGridInsSettings ins;
    ar.setObjectSchema(0);
    ins.serialize(ar);
  }
  // Every file the program wrote holds settings here; one without gets defaults.
  GetSettings()->AutomaticGrid = automatic;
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

void CGridPersistentData::SetPositions(const std::vector<double>& x, const std::vector<double>& y,
                                       const std::vector<double>& z) {
  settings_.reset(new CGridGenSettings);
  settings_->AutomaticGrid = 0;
  const std::vector<double>* lists[3] = {&x, &y, &z};
  for (int axis = 0; axis < 3; ++axis) {
    nodes_[static_cast<std::size_t>(axis)].reset(new CGridPersistentNodes);
    nodes_[static_cast<std::size_t>(axis)]->positions = *lists[axis];
  }
}

void CGridPersistentData::ApplyTo(CObjectGrid& grid) {
  if (CGridGenSettings* to = grid.GetSettings()) {
    const CGridGenSettings& from = *GetSettings();
    to->AutomaticGrid = from.AutomaticGrid;
    to->MaxStretchRatio = from.MaxStretchRatio;
    to->IsDefaultMaxStretchRatio = from.IsDefaultMaxStretchRatio;
    to->MaxAspectRatio = from.MaxAspectRatio;
    to->MinCellsInChannels = from.MinCellsInChannels;
    to->MinCellsInSolids = from.MinCellsInSolids;
    to->NodesDistrib = from.NodesDistrib;
    to->ATolerance = from.ATolerance;
    to->ETolerance = from.ETolerance;
    to->PreserveChannels = from.PreserveChannels;
  }
  for (int axis = 0; axis < 3; ++axis) {
    CObjectGridAxis* a = grid.GetAxis(axis);
    if (a == nullptr) continue;
    a->RemoveAllNodes();
    for (double p : GetNodes(axis)->positions) a->AddPosition(p);
  }
}

void CGridUiPersistentData::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(selection.axis);
    ar.writeI32(selection.index);
    ar.writeObject(ins_settings_.get());
    return;
  }
  ar.objectSchema();
  selection.axis = ar.readI32();
  selection.index = ar.readI32();
  ReadCounted(ar, ins_settings_);
}

CGridInsSettings* CGridUiPersistentData::GetInsSettings() {
  if (!ins_settings_) ins_settings_.reset(new CGridInsSettings);
  return ins_settings_.get();
}

}  // namespace modeller
