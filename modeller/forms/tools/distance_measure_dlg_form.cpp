#include "modeller/forms/tools/distance_measure_dlg_form.hpp"

#include <cfloat>
#include <cmath>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/tool_lengths.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {
namespace m = measure_controls;
namespace h = doc_hints;
constexpr Point3 kNoDirection{DBL_MAX, DBL_MAX, DBL_MAX};
constexpr double kSqrt3 = 1.7320508075688772;

double Norm(const Point3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double NearZero(double v) { return std::fabs(v) < kToolZero ? 0.0 : v; }
}  // namespace

CDistanceMeasureDlgForm::CDistanceMeasureDlgForm(CKelviaDoc* doc, FormHost host)
    : CToolDlgForm(doc, std::move(host)), direction_(kNoDirection) {
  SetCaption("Measure");
  for (int id : m::kBase) Controls().Add(id, ControlKind::kEdit);
  AddCheck(m::kLock, &lock_);
  for (int id : m::kVector) Controls().Add(id, ControlKind::kEdit);
  Controls().Add(m::kLength, ControlKind::kEdit);
  for (int id : {m::kApply, m::kClose}) AddButton(id);
  if (doc != nullptr) doc->DocListeners().Add(this);
}

CDistanceMeasureDlgForm::~CDistanceMeasureDlgForm() { ForgetDocument(); }

void CDistanceMeasureDlgForm::ForgetDocument() {
  if (CKelviaDoc* doc = Document()) {
    doc->DocListeners().Remove(this);
    // Only the opened dialog is the document's measure target.
    if (target_) doc->SetMeasureTarget(nullptr);
  }
  target_ = false;
  CToolDlgForm::ForgetDocument();
}

CRefPoints* CDistanceMeasureDlgForm::Points() const { return Document() != nullptr ? Document()->GetRefPoints() : nullptr; }

void CDistanceMeasureDlgForm::OnOpen() {
  if (Document() == nullptr) return;
  Document()->SetMeasureTarget(this);
  target_ = true;
  OnUpdate(nullptr, h::kDocumentReset, nullptr);
  Document()->TellMeasuredPoints(this);
}

void CDistanceMeasureDlgForm::Finish(bool) {
  // Closed: picks no longer come here and the measure starts afresh next time.
  if (CKelviaDoc* doc = Document()) {
    if (target_) doc->SetMeasureTarget(nullptr);
    target_ = false;
    if (CRefPoints* points = Points()) points->Reset();
    doc->TellMeasuredPoints(this);
  }
}

void CDistanceMeasureDlgForm::Write(int id, double metres) { Control(id)->text = ShowToolLength(*Host().units, metres); }

void CDistanceMeasureDlgForm::ShowValues(bool from_points) {
  CRefPoints* points = Points();
  if (from_points && points != nullptr) {
    for (int i = 0; i < 3; ++i) base_[i] = NearZero(points->base[i]);
    length_ = points->GetDistance(vector_);
    for (double& v : vector_) v = NearZero(v);
  } else {
    length_ = Norm(vector_);
  }
  updating_ = true;
  length_ = NearZero(length_);
  for (int i = 0; i < 3; ++i) {
    Write(m::kBase[i], base_[i]);
    Write(m::kVector[i], vector_[i]);
  }
  Write(m::kLength, length_);
  updating_ = false;
  if (from_points && points != nullptr) {
    SetDirection();
    lock_ = points->lockBase != 0 ? 1 : 0;
    Control(m::kLock)->value = lock_;
  }
}

void CDistanceMeasureDlgForm::SetDirection() {
  if (length_ == 0) {
    direction_ = kNoDirection;
    return;
  }
  for (int i = 0; i < 3; ++i) direction_[i] = vector_[i] / length_;
}

bool CDistanceMeasureDlgForm::ReadVector(Point3& out) {
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = ReadToolLength(*Host().units, Control(m::kVector[i])->text);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

void CDistanceMeasureDlgForm::FollowTyped(int id) {
  if (updating_) return;
  if (id == m::kLength) {
    const std::optional<double> l = ReadToolLength(*Host().units, Control(m::kLength)->text);
    if (!l || *l < 0) return;
    if (*l == 0)
      vector_ = {0, 0, 0};
    else if (direction_ != kNoDirection)
      for (int i = 0; i < 3; ++i) vector_[i] = direction_[i] * *l;
    else
      vector_ = {*l / kSqrt3, *l / kSqrt3, *l / kSqrt3};
    updating_ = true;
    for (int i = 0; i < 3; ++i) Write(m::kVector[i], vector_[i]);
    updating_ = false;
    length_ = *l;
    SetDirection();
    return;
  }
  for (int axis : m::kVector)
    if (axis == id) {
      Point3 typed;
      if (!ReadVector(typed)) return;
      vector_ = typed;
      length_ = Norm(vector_);
      updating_ = true;
      Write(m::kLength, length_);
      updating_ = false;
      SetDirection();
    }
}

PressOutcome CDistanceMeasureDlgForm::OnControl(const ControlEvent& event) {
  if (event.Typed()) {
    FollowTyped(event.id);
    return std::nullopt;
  }
  if (event.id != m::kLock) return PressOutcome::Unknown();
  if (CRefPoints* points = Points()) points->lockBase = Control(m::kLock)->value != 0 ? 1 : 0;
  return std::nullopt;
}

std::optional<PressOutcome> CDistanceMeasureDlgForm::OkInstead() {
  ApplyEntries(true);
  return PressOutcome::Done(false);
}

void CDistanceMeasureDlgForm::OnUnitsChanging() { ApplyEntries(false); }

// What was typed, kept in metres by the reading before, shown in the new unit.
void CDistanceMeasureDlgForm::OnUnitsChanged() {
  CToolDlgForm::OnUnitsChanged();
  if (Points() != nullptr) ShowValues(false);
}

void CDistanceMeasureDlgForm::ApplyEntries(bool apply) {
  CKelviaDoc* doc = Document();
  CRefPoints* points = Points();
  if (doc == nullptr || points == nullptr) return;  // the document has gone: nothing to act on
  Point3 base;
  bool base_read = true;
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = ReadToolLength(*Host().units, Control(m::kBase[i])->text);
    if (v) base[i] = *v;
    base_read = base_read && v.has_value();
  }
  Point3 typed;
  const bool vector_read = ReadVector(typed);
  if (!apply) {
    if (base_read) base_ = base;
    if (vector_read) vector_ = typed;
    return;
  }
  if (base_read) {
    double size[3] = {0, 0, 0};
    if (doc->GetRootPackageSize(size))
      for (int i = 0; i < 3; ++i)
        if (base[i] > size[i]) return;  // outside the model: nothing is applied
    points->SetFirstPoint(base);
  }
  if (vector_read) points->ApplyOffset(typed);
  points->lockBase = Control(m::kLock)->value != 0 ? 1 : 0;
  doc->TellMeasuredPoints(this);
  ShowValues(true);
}

void CDistanceMeasureDlgForm::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  CKelviaDoc* doc = Document();
  CRefPoints* points = Points();
  if (doc == nullptr || points == nullptr || Closed() || sender == this) return;
  if (hint & h::kDocumentReset) hint |= h::kEditMode | h::kUnits;
  if (hint & h::kEditMode) {
    if (doc->GetEditMode() == 2) {
      if (onCloseRequest) onCloseRequest();
      return;
    }
    points->Reset();
    Refresh();
    Reattach();
    return;
  }
  if ((hint & h::kNodeDestroyed) && object != nullptr && object == points->attached) {
    points->Reset();
    Refresh();
    return;
  }
  if (hint & h::kUnits) Refresh();
  if (hint & h::kGeometry) Reattach();
}

void CDistanceMeasureDlgForm::Refresh() {
  object_text_ = "Object: Not Selected";
  if (CRefPoints* points = Points()) Control(m::kLock)->value = points->lockBase != 0 ? 1 : 0;
  ShowValues(false);
}

void CDistanceMeasureDlgForm::Reattach() {
  if (CRefPoints* points = Points()) points->AttachToVertex(nullptr, -1);
  RefreshObject();
}

void CDistanceMeasureDlgForm::RefreshObject() {
  CRefPoints* points = Points();
  if (points == nullptr) return;
  object_text_ = std::string("Object: ") + (points->attached != nullptr ? points->attached->GetName() : "Not Selected");
  EnableEdits();
  ShowValues(true);
  if (Document() != nullptr) Document()->TellMeasuredPoints(this);
}

void CDistanceMeasureDlgForm::EnableEdits() {
  CKelviaDoc* doc = Document();
  CRefPoints* points = Points();
  std::array<bool, 4> on{true, true, true, true};  // dX, dY, dZ, L
  if (CNodeObj* object = points->attached) {
    const bool movable = object != doc->GetActiveContainer() && !object->HasFlags(node_flags::kPositionLocked);
    on = {movable, movable, movable, movable};
    CGroupObj* side = object->FindAncestorOfClass(CESideObj::kClass);
    if (side != nullptr && side->FindAncestorOfClass(CEnclosureObj::kClass) != nullptr) {
      // On an enclosure side the object stays in the side's plane.
      const common::CTransform t = doc->GetObjectTransform(side);
      const int k = t.InverseAxisIndex(2);
      on[static_cast<std::size_t>(k)] = false;
      on[3] = movable && points->base[k] == t.Trans[static_cast<std::size_t>(k)];
    }
    // A component moves by one of its own vertices only.
    if (CCompObj* comp = object->AsCompObj()) {
      bool matches = false;
      const common::CTransform t = doc->GetObjectTransform(object);
      const std::int32_t count = comp->GetGeometry() != nullptr ? comp->GetGeometry()->GetRefPointCount() : 0;
      for (std::int32_t i = 0; i < count && !matches; ++i) {
        Point3 local, placed;
        if (!doc->GetLocalVertex(object, i, local)) continue;
        t.Apply(local.data(), placed.data());
        matches = std::fabs(placed[0] - points->second[0]) <= 1e-6 && std::fabs(placed[1] - points->second[1]) <= 1e-6 &&
                  std::fabs(placed[2] - points->second[2]) <= 1e-6;
      }
      if (!matches) on = {false, false, false, false};
    }
  }
  for (int i = 0; i < 3; ++i) Enable(m::kVector[i], on[static_cast<std::size_t>(i)]);
  Enable(m::kLength, on[3]);
}

void CDistanceMeasureDlgForm::PickMeasurePoint(CNodeObj* object, std::int32_t index, const common::TPoint3D& point) {
  CRefPoints* points = Points();
  if (points == nullptr || object == nullptr || Closed()) return;
  points->AttachToObject(object, index, {point.x, point.y, point.z});
  RefreshObject();
}

// A face picked without a vertex: its centre is measured to; Apply then moves no object (it has
// no vertex to put at the new end).
void CDistanceMeasureDlgForm::PickMeasureObject(CNodeObj* object, std::int32_t face) {
  CRefPoints* points = Points();
  if (points == nullptr || object == nullptr || Closed() || face < 0 || face > 5) return;
  const TBox3D box = Document()->BoxInActiveContainer(object);
  if (box.IsEmpty()) return;
  Point3 centre;
  for (int i = 0; i < 3; ++i) centre[i] = (box.min(i) + box.max(i)) / 2;
  centre[face / 2] = face % 2 == 0 ? box.min(face / 2) : box.max(face / 2);
  points->AttachToObject(object, -1, centre);
  RefreshObject();
}

}  // namespace modeller
