#include "modeller/model/grid-zone/object_grid.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

using common::Archive;
using common::ArchiveCause;
using common::Json;

const common::ClassInfo CObjectGrid::kClass = common::ClassOf<CObjectGrid>("CObjectGrid", nullptr, 0);
const common::ClassInfo CObjectGridAxis::kClass = common::ClassOf<CObjectGridAxis>("CObjectGridAxis", nullptr, 0);
const common::ClassInfo CObjectGridNode::kClass = common::ClassOf<CObjectGridNode>("CObjectGridNode", nullptr, 0);

namespace {
const common::ClassRegistration reg_grid(CObjectGrid::kClass), reg_axis(CObjectGridAxis::kClass),
    reg_node(CObjectGridNode::kClass);

// Axes and lines are owned outright: each must be new in the archive (a second reference would
// free it twice) and name its owner back.
template <class T>
std::unique_ptr<T> ReadOwned(Archive& ar) {
  bool is_new = false;
  T* object = ar.readObjectOf<T>(&is_new);
  if (object == nullptr) ar.fail(ArchiveCause::Generic, "missing \"" + T::kClass.name + "\"");
  if (!is_new) ar.fail(ArchiveCause::Generic, "\"" + T::kClass.name + "\" owned twice");
  return std::unique_ptr<T>(object);
}

// A back pointer must name an object read before; a new object there would belong to nobody.
template <class T>
T* ReadBackPointer(Archive& ar, const common::ClassInfo* expected) {
  bool is_new = false;
  common::Persistent* object = ar.readObject(expected, &is_new);
  if (is_new) {
    std::unique_ptr<common::Persistent> orphan(object);
    ar.fail(ArchiveCause::Generic, "a grid back reference names a new object");
  }
  return static_cast<T*>(object);
}

void ReadDoubles3(const Json& o, const char* key, std::array<double, 3>& out) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_array()) return;
  for (std::size_t i = 0; i < 3 && i < it->size(); ++i) common::JsonFiniteDouble((*it)[i], out[i]);
}

void WriteDoubles3(Json& o, const char* key, const std::array<double, 3>& v) { o[key] = Json::array({v[0], v[1], v[2]}); }
}  // namespace

void CObjectGridNode::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(position_);
    ar.writeObject(axis_);
    return;
  }
  position_ = ar.readF64();
  axis_ = ReadBackPointer<CObjectGridAxis>(ar, &CObjectGridAxis::kClass);
}

void CObjectGridAxis::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(index_);
    ar.writeObject(grid_);
    ar.writeI32(static_cast<std::int32_t>(nodes_.size()));
    for (const auto& n : nodes_) ar.writeObject(n.get());
    return;
  }
  index_ = ar.readI32();
  grid_ = ReadBackPointer<CObjectGrid>(ar, &CObjectGrid::kClass);
  const std::uint32_t count = ar.readU32();
  ar.checkCount(count, 2);
  nodes_.clear();
  nodes_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto node = ReadOwned<CObjectGridNode>(ar);
    if (node->GetAxis() != this) ar.fail(ArchiveCause::Generic, "a grid line of another axis");
    nodes_.push_back(std::move(node));
  }
}

void CObjectGridAxis::CopyFrom(const CObjectGridAxis& other) {
  nodes_.clear();
  for (const auto& n : other.nodes_) AddPosition(n->GetPosition());
}

std::vector<double> CObjectGridAxis::Positions() const {
  std::vector<double> out;
  for (const auto& n : nodes_) out.push_back(n->GetPosition());
  return out;
}

CObjectGrid::CObjectGrid() = default;

CObjectGrid::CObjectGrid(common::Persistent* owner, std::int32_t type)
    : owner_(owner), settings_(new CGridGenSettings(type)) {
  for (int i = 0; i < 3; ++i) axes_[i] = std::make_unique<CObjectGridAxis>(this, i);
  double size[3];
  IModelDocument* doc = Document();
  double side = 0.02;
  if (doc != nullptr && doc->GetRootPackageSize(size))
    side = 0.5 * std::min({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])});
  grid_size_ = {side, side, side};
}

void CObjectGrid::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(owner_);
    for (double v : bounds_min_) ar.writeF64(v);
    for (double v : bounds_max_) ar.writeF64(v);
    for (const auto& a : axes_) ar.writeObject(a.get());
    ar.writeObject(settings_.get());
    for (double v : grid_size_) ar.writeF64(v);
    return;
  }
  owner_ = ReadBackPointer<common::Persistent>(ar, nullptr);
  for (double& v : bounds_min_) v = ar.readF64();
  for (double& v : bounds_max_) v = ar.readF64();
  for (int i = 0; i < 3; ++i) {
    axes_[i] = ReadOwned<CObjectGridAxis>(ar);
    if (axes_[i]->GetGrid() != this || axes_[i]->GetIndex() != i)
      ar.fail(ArchiveCause::Generic, "grid axis " + std::to_string(i) + " out of place");
  }
  bool is_new = false;
  CGridGenSettings* settings = ar.readObjectOf<CGridGenSettings>(&is_new);
  if (settings == nullptr) ar.fail(ArchiveCause::Generic, "grid zone without settings");
  if (!is_new && settings->refCount() == 0) ar.fail(ArchiveCause::Generic, "grid settings still being read");
  settings_.reset(settings);
  for (double& v : grid_size_) v = ar.readF64();
}

void CObjectGrid::ToJson(Json& o) const {
  WriteDoubles3(o, "GridBoundsMin", bounds_min_);
  WriteDoubles3(o, "GridBoundsMax", bounds_max_);
  static const char* const kAxes[3] = {"AxesX", "AxesY", "AxesZ"};
  for (int i = 0; i < 3; ++i)
    if (axes_[i]) o[kAxes[i]]["Type"] = CObjectGridAxis::kClass.name;
  if (settings_) {
    Json& s = o["pGridGenSettings"];
    s["Type"] = CGridGenSettings::kClass.name;
    settings_->ToJson(s);
  }
  WriteDoubles3(o, "GridSize", grid_size_);
}

void CObjectGrid::FromJson(const Json& o) {
  if (!o.is_object()) return;
  ReadDoubles3(o, "GridBoundsMin", bounds_min_);
  ReadDoubles3(o, "GridBoundsMax", bounds_max_);
  const Json s = common::JsonGetValue(o, "pGridGenSettings");
  std::string type;
  if (s.is_object() && common::JsonGetString(s, "Type", type) && type == CGridGenSettings::kClass.name) {
    common::Ref<CGridGenSettings> read(new CGridGenSettings);
    read->FromJson(s);
    settings_ = read;
  }
  ReadDoubles3(o, "GridSize", grid_size_);
}

void CObjectGridAxis::SetFromGridNodes(const std::vector<double>& editable, int world_axis,
                                       const common::CTransform& placement, std::int32_t automatic) {
  RemoveAllNodes();
  if (automatic != 0) return;
  for (double p : editable) {
    double global[3] = {0, 0, 0};
    global[world_axis] = p;
    for (int i = 0; i < 3; ++i) global[i] -= placement.Trans[static_cast<std::size_t>(i)];
    double local[3];
    common::ApplyAxisRotationInverse(global, placement.Rot, local);
    AddPosition(local[index_]);
  }
}

void CObjectGrid::StoreEditableLines(const std::array<std::vector<double>, 3>& editable,
                                     const common::CTransform& placement) {
  const std::int32_t automatic = settings_ ? settings_->AutomaticGrid : 1;
  for (int w = 0; w < 3; ++w)
    for (int j = 0; j < 3; ++j)
      if (placement.InverseAxisIndex(j) == w && axes_[static_cast<std::size_t>(j)])
        axes_[static_cast<std::size_t>(j)]->SetFromGridNodes(editable[static_cast<std::size_t>(w)], w, placement, automatic);
}

void CObjectGrid::CopyFrom(const CObjectGrid& other) {
  for (int i = 0; i < 3; ++i)
    if (axes_[i] && other.axes_[i]) axes_[i]->CopyFrom(*other.axes_[i]);
  if (settings_ && other.settings_) settings_->CopyFrom(*other.settings_);
  grid_size_ = other.grid_size_;
}

bool CObjectGrid::IsEqual(const CObjectGrid& o) const {
  if (bounds_min_ != o.bounds_min_ || bounds_max_ != o.bounds_max_ || grid_size_ != o.grid_size_) return false;
  for (int i = 0; i < 3; ++i) {
    if ((axes_[i] == nullptr) != (o.axes_[i] == nullptr)) return false;
    if (axes_[i] && axes_[i]->Positions() != o.axes_[i]->Positions()) return false;
  }
  if (!settings_ != !o.settings_) return false;
  return !settings_ || settings_->IsEqual(*o.settings_);
}

void CObjectGrid::SetBounds(const double lo[3], const double hi[3]) {
  for (int i = 0; i < 3; ++i) {
    bounds_min_[i] = lo[i];
    bounds_max_[i] = hi[i];
  }
}

void CObjectGrid::GetGridSize(double size[3]) const {
  for (int i = 0; i < 3; ++i) size[i] = grid_size_[i];
}

IModelDocument* CObjectGrid::Document() const {
  const auto* node = dynamic_cast<const IDocumentMember*>(owner_);
  return node != nullptr ? node->GetDocument() : nullptr;
}

bool CObjectGrid::IsValidGridSize(const double size[3]) const {
  const double tol = GetModelTolerance(Document());
  // Written so that a NaN component fails.
  return size[0] >= tol && size[1] >= tol && size[2] >= tol;
}

void CObjectGrid::SetGridSizeClamped(const double size[3]) {
  const double tol = GetModelTolerance(Document());
  for (int i = 0; i < 3; ++i) grid_size_[i] = std::max(size[i], tol);
}

}  // namespace modeller
