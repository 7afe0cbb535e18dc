#include "modeller/document/settings/ref_points.hpp"

#include <cmath>

#include "common/archive/class_of.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

const common::ClassInfo CRefPoints::kClass = common::ClassOf<CRefPoints>("CRefPoints", nullptr, CRefPoints::kSchema);

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegRefPoints(CRefPoints::kClass);
}  // namespace

void CRefPoints::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    for (double v : stored) ar.writeF64(v);
  } else {
    if (auto* host = ar.context<IRefPointsHost>()) host_ = host;
    for (double& v : stored) v = ar.readF64();
  }
}

void CRefPoints::WriteHistoryState(common::Archive& ar) {
  for (double v : base) ar.writeF64(v);
  for (double v : second) ar.writeF64(v);
  ar.writeI32(lockBase);
  ar.writeObject(attached);
  ar.writeI32(attachedIndex);
  // The reference point is the user's edit too: an undo takes it back.
  for (double v : stored) ar.writeF64(v);
}

void CRefPoints::ReadHistoryState(common::Archive& ar) {
  for (double& v : base) v = ar.readF64();
  for (double& v : second) v = ar.readF64();
  lockBase = ar.readI32();
  bool is_new = false;
  common::Persistent* object = ar.readObject(&CNodeObj::kClass, &is_new);
  // Only a node written before in the same snapshot may be referred to.
  if (object != nullptr && is_new) {
    delete object;
    ar.fail(common::ArchiveCause::BadIndex, "reference point object");
  }
  attached = static_cast<CNodeObj*>(object);
  attachedIndex = ar.readI32();
  for (double& v : stored) v = ar.readF64();
}

double CRefPoints::GetDistance(Point3& out) const {
  for (int i = 0; i < 3; ++i) out[i] = second[i] - base[i];
  return std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
}

void CRefPoints::Reset() {
  attached = nullptr;
  attachedIndex = -1;
  second = base;
}

void CRefPoints::AttachToObject(CNodeObj* object, std::int32_t index, const Point3& p) {
  if (!lockBase) base = second;
  second = p;
  attached = object;
  attachedIndex = index;
}

void CRefPoints::AttachToVertex(CNodeObj* object, std::int32_t index) {
  if (index == -1) {
    if (attached == nullptr) return;
    object = attached;
    index = attachedIndex;
  }
  if (object == nullptr || host_ == nullptr) return;
  Point3 local;
  if (!host_->GetLocalVertex(object, index, local)) return;
  const common::CTransform t = host_->GetObjectTransform(object);
  Point3 p;
  t.Apply(local.data(), p.data());
  AttachToObject(object, index, p);
}

void CRefPoints::ApplyOffset(const Point3& d) {
  if (attached == nullptr) {
    for (int i = 0; i < 3; ++i) second[i] = base[i] + d[i];
    return;
  }
  if (attachedIndex == -1 || host_ == nullptr) return;
  common::CTransform t = host_->GetObjectTransform(attached);
  for (int i = 0; i < 3; ++i) t.Trans[i] += d[i] - (second[i] - base[i]);
  host_->MoveObjectTo(attached, t);
}

}  // namespace modeller
