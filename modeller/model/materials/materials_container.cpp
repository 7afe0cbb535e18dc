#include "modeller/model/materials/materials_container.hpp"

#include <algorithm>

#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
// Smallest stored material: a class tag (2 bytes) and an empty name (1 byte).
constexpr std::uint64_t kMinMaterialBytes = 3;
constexpr double kClosestNameLimit = 0.1;
}  // namespace

const ClassInfo CMaterialsContainer::kClass{"CMaterialsContainer", nullptr, CMaterialsContainer::kSchema, false,
                                            &common::MakeNew<CMaterialsContainer>};
namespace {
const common::ClassRegistration reg_materials_container(CMaterialsContainer::kClass);
}

CMaterialsContainer::~CMaterialsContainer() { DeleteAll(); }

void CMaterialsContainer::Add(CMaterialObj* material) {
  // Grow as the program's own arrays do: at least twice, at least 16.
  if (items_.size() == items_.capacity()) items_.reserve(std::max<std::size_t>(16, items_.capacity() * 2));
  items_.push_back(material);
}

std::int32_t CMaterialsContainer::InsertNear(CMaterialObj* material, const CMaterialObj* neighbour, bool before) {
  std::size_t at;
  if (neighbour == nullptr) {
    at = before ? 0 : items_.size();
  } else {
    const std::int32_t i = IndexOf(neighbour);
    at = i < 0 ? 0 : static_cast<std::size_t>(before ? i : i + 1);
  }
  if (items_.size() == items_.capacity()) items_.reserve(std::max<std::size_t>(16, items_.capacity() * 2));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), material);
  return static_cast<std::int32_t>(at);
}

std::int32_t CMaterialsContainer::IndexOf(const CMaterialObj* material) const {
  const auto it = std::find(items_.begin(), items_.end(), material);
  return it == items_.end() ? -1 : static_cast<std::int32_t>(it - items_.begin());
}

bool CMaterialsContainer::Remove(CMaterialObj* material) {
  const std::int32_t i = IndexOf(material);
  if (i < 0) return false;
  items_.erase(items_.begin() + i);
  return true;
}

bool CMaterialsContainer::Delete(CMaterialObj* material) {
  if (!Remove(material)) return false;
  delete material;
  return true;
}

void CMaterialsContainer::DeleteAt(std::int32_t index) {
  CMaterialObj* m = GetAt(index);
  items_.erase(items_.begin() + index);
  delete m;
}

void CMaterialsContainer::DeleteAll() {
  for (CMaterialObj* m : items_) delete m;
  items_.clear();
}

CMaterialsContainer* CMaterialsContainer::CreateDefault() {
  auto* list = new CMaterialsContainer;
  list->FillDefaults();
  return list;
}

CMaterialObj* CMaterialsContainer::FindClosest(const CMaterialObj* material, std::uint32_t exclude,
                                               double* distance) const {
  if (material == nullptr) return nullptr;
  CMaterialObj* best = nullptr;
  double best_distance = kMaterialNotComparable;
  for (CMaterialObj* entry : items_) {
    const double d = entry->Distance(material, exclude);
    if (d < best_distance) {
      best = entry;
      best_distance = d;
    }
  }
  if (best != nullptr && distance != nullptr) *distance = best_distance;
  return best;
}

void CMaterialsContainer::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(GetCount());
    for (CMaterialObj* m : items_) ar.writeObject(m);
    return;
  }
  DeleteAll();
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "negative material count");
  ar.checkCount(static_cast<std::uint64_t>(count), kMinMaterialBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    bool is_new = false;
    CMaterialObj* m = ar.readObjectOf<CMaterialObj>(&is_new);
    // A null entry or a second reference to an entry would break the list's ownership.
    if (m == nullptr || !is_new) ar.fail(common::ArchiveCause::BadIndex, "material list entry");
    Add(m);
  }
}

bool CMaterialNameChecker::IsValidName(const std::string& name) const { return IsValidNodeName(name); }

bool CMaterialNameChecker::IsUnique(const std::string& name) const {
  if (list_ == nullptr) return true;
  for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
    const CMaterialObj* m = list_->GetAt(i);
    if (m != edited_ && m->name == name) return false;
  }
  return true;
}

std::string DescribeSolidMaterial(const CMaterialsContainer* builtin, const CMaterialsContainer* library,
                                  double kx, double ky, double kz, double density, double heat_capacity) {
  CMaterialSolid probe;
  probe.Init({}, kx, ky, kz, density, heat_capacity, kSolidOthers);
  std::uint32_t exclude = 0;
  if (density == 0.0) exclude |= 8;
  if (heat_capacity == 0.0) exclude |= 16;
  // The catalogue first: the library's entry wins only when strictly closer.
  const CMaterialObj* best = nullptr;
  double best_distance = kClosestNameLimit;
  for (const CMaterialsContainer* list : {builtin, library}) {
    if (list == nullptr) continue;
    double d = kMaterialNotComparable;
    const CMaterialObj* m = list->FindClosest(&probe, exclude, &d);
    if (m != nullptr && d < best_distance) {
      best = m;
      best_distance = d;
    }
  }
  if (best != nullptr) return best->name;
  return {};
}

namespace {
const CMaterialsContainer* g_builtin = nullptr;
const CMaterialsContainer* g_library = nullptr;
}  // namespace

void SetMaterialLists(const CMaterialsContainer* builtin, const CMaterialsContainer* library) {
  g_builtin = builtin;
  g_library = library;
}

std::string DescribeSolidMaterial(double kx, double ky, double kz, double density, double heat_capacity) {
  return DescribeSolidMaterial(g_builtin, g_library, kx, ky, kz, density, heat_capacity);
}

}  // namespace modeller
