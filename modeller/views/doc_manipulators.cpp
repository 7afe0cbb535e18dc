#include "modeller/views/doc_manipulators.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

namespace {
constexpr int kLengthCategory = 9;
constexpr double kUnbounded = std::numeric_limits<double>::max();

// The other face nearest to `moved` within the tolerance; false when none is.
bool NearestFace(const std::vector<double>& other, double moved, double tolerance, double& face) {
  const auto at = std::lower_bound(other.begin(), other.end(), moved);
  double best = tolerance;
  bool found = false;
  for (auto it : {at, at == other.begin() ? at : at - 1}) {
    if (it == other.end()) continue;
    const double gap = std::fabs(*it - moved);
    if (gap <= best) best = gap, face = *it, found = true;
  }
  return found;
}
}  // namespace

double AxisSnap::Snap(double start, double shift, const std::vector<double>& faces) const {
  if (to_objects && tolerance > 0) {
    double best_gap = std::numeric_limits<double>::infinity(), best_shift = shift;
    for (double f : faces) {
      double face = 0;
      if (NearestFace(other, f + shift, tolerance, face) && std::fabs(face - f - shift) < best_gap) {
        best_gap = std::fabs(face - f - shift);
        best_shift = face - f;
      }
    }
    if (best_gap <= tolerance) return best_shift;
  }
  const double step = to_steps ? project_step : automatic_step;
  if (!(step > 0)) return shift;
  return std::round((start + shift) / step) * step - start;
}

// A product that is a power of ten within rounding stays that power.
double AutomaticStep(double scale, double factor, const common::CUnitsTable& units) {
  const double s = units.FromSICurrent(kLengthCategory, scale * factor, true);
  if (!(s > 0) || !std::isfinite(s)) return 0;
  return units.ToSICurrent(kLengthCategory, std::pow(10.0, std::ceil(std::log10(s) - 1e-9)), true);
}

CDocManipulator::~CDocManipulator() {
  if (manipulating_ != nullptr) manipulating_->SetManipulating(false);
}

CCurObjManipulator::CCurObjManipulator(CKelviaDoc& doc, int kind, const double direction[3], double scale)
    : doc_(doc), kind_(kind), direction_{direction[0], direction[1], direction[2]}, scale_(scale) {}

bool CCurObjManipulator::Begin() {
  object_ = doc_.GetCurrentObject();
  CNodeObj* container = doc_.GetActiveContainer();
  if (object_ == nullptr || container == nullptr || object_ == container) return false;
  const std::uint32_t lock = kind_ == manipulation::kPosition ? node_flags::kPositionLocked : node_flags::kSizeLocked;
  if (object_->HasFlags(lock)) return false;
  CPreprocModelData data(&doc_);
  data.Rebuild(container);
  start_box_.SetEmpty();
  for (const auto& o : data.Objects()) {
    const CNodeObj* node = o->GetNode();
    if (node == nullptr) continue;
    const bool own = node == object_ || node->IsDescendantOf(object_);
    const TBox3D& b = o->GetBox();
    if (own) start_box_.Include(b);
    for (int a = 0; a < 3; ++a) {
      std::vector<double>& list = own ? snap_[a].own : snap_[a].other;
      list.push_back(b.min(a));
      list.push_back(b.max(a));
    }
  }
  if (start_box_.IsEmpty()) return false;
  const TBox3D& model = data.GetModelBox();
  double scale = scale_;
  if (!(scale > 0)) scale = std::max({model.xmax - model.xmin, model.ymax - model.ymin, model.zmax - model.zmin});
  const CProjectSettings* settings = doc_.GetProjectSettings();
  const CAppPreferences& prefs = doc_.App().Preferences();
  const double step = AutomaticStep(scale, settings != nullptr ? settings->relativeStep : 0, doc_.App().Units());
  for (int a = 0; a < 3; ++a) {
    AxisSnap& s = snap_[a];
    std::sort(s.own.begin(), s.own.end());
    std::sort(s.other.begin(), s.other.end());
    s.to_objects = prefs.snapToObjects;
    s.to_steps = prefs.snapToSteps;
    s.project_step = settings != nullptr ? settings->snapStep[a] : 0;
    s.automatic_step = step;
    s.tolerance = settings != nullptr ? scale * settings->snapRadius : 0;
  }
  // Inside the model's root the enclosure bounds the drag; a group's content is not held.
  if (container == doc_.GetRoot()) {
    double size[3];
    container->GetSize(size);
    limit_.SetCorners({0, 0, 0}, {size[0], size[1], size[2]});
  } else {
    limit_.SetCorners({-kUnbounded, -kUnbounded, -kUnbounded}, {kUnbounded, kUnbounded, kUnbounded});
  }
  const common::CTransform placed = doc_.GetObjectTransform(object_);
  start_translation_ = translation_ = {placed.Trans[0], placed.Trans[1], placed.Trans[2]};
  box_ = start_box_;
  return true;
}

void CCurObjManipulator::DragTo(const double displacement[3]) {
  box_ = start_box_;
  double t[3] = {start_translation_.x, start_translation_.y, start_translation_.z};
  for (int a = 0; a < 3; ++a) {
    const AxisSnap& snap = snap_[a];
    if (direction_[a] == 0 || !std::isfinite(displacement[a])) continue;
    if (kind_ == manipulation::kPosition) {
      double shift = snap.Snap(t[a], displacement[a], snap.own);
      // Not past the limit's faces; a box already beyond them goes no further out.
      if (shift > 0) shift = std::min(shift, std::max(0.0, limit_.max(a) - start_box_.max(a)));
      if (shift < 0) shift = std::max(shift, std::min(0.0, limit_.min(a) - start_box_.min(a)));
      t[a] += shift;
      box_.min(a) += shift;
      box_.max(a) += shift;
    } else if (direction_[a] > 0) {
      const double face = start_box_.max(a);
      const double moved = face + snap.Snap(face, displacement[a], {face});
      box_.max(a) = std::max(std::min(moved, limit_.max(a)), start_box_.min(a));
    } else {
      const double face = start_box_.min(a);
      const double moved = face + snap.Snap(face, displacement[a], {face});
      box_.min(a) = std::min(std::max(moved, limit_.min(a)), start_box_.max(a));
    }
  }
  translation_ = {t[0], t[1], t[2]};
}

bool CCurObjManipulator::End(bool commit) {
  if (!commit || doc_.GetCurrentObject() != object_) return false;
  if (kind_ == manipulation::kPosition) {
    if (translation_.x == start_translation_.x && translation_.y == start_translation_.y &&
        translation_.z == start_translation_.z)
      return false;
    const double to[3] = {translation_.x, translation_.y, translation_.z};
    return doc_.MoveCurrentObjectTo(to);
  }
  for (int a = 0; a < 3; ++a)
    if (box_.min(a) != start_box_.min(a) || box_.max(a) != start_box_.max(a)) return doc_.SetCurrentObjectBox(box_);
  return false;
}

bool CGridLineManipulator::Begin() {
  line_ = editor_.GetSelectedGridLine();
  const CGridNode* node = editor_.IsMovableGridLine(line_) ? editor_.GetGridLine(line_) : nullptr;
  if (node == nullptr) return false;
  start_ = coordinate_ = node->coord;
  return true;
}

void CGridLineManipulator::DragTo(const double displacement[3]) {
  const double d = displacement[line_.axis];
  if (std::isfinite(d)) coordinate_ = std::round((start_ + d) / kStep) * kStep;
}

bool CGridLineManipulator::End(bool commit) {
  // The editor refuses a place outside the grid or on another line.
  if (!commit || coordinate_ == start_ || editor_.GetSelectedGridLine() != line_ || !editor_.MoveGridLine(coordinate_))
    return false;
  if (editor_.show_cells) editor_.Check();
  return true;
}

std::unique_ptr<CDocManipulator> BeginManipulation(CKelviaDoc& doc, CGridUi* editor, int kind, const double direction[3],
                                                   double scale) {
  const std::int32_t mode = doc.GetEditMode();
  const bool offered = mode == 2 ? kind == manipulation::kGridLine
                                 : kind == manipulation::kPosition || kind == manipulation::kSize;
  if (!offered || (kind == manipulation::kGridLine && editor == nullptr)) return nullptr;
  std::unique_ptr<CDocManipulator> made;
  if (kind == manipulation::kGridLine) {
    auto line = std::make_unique<CGridLineManipulator>(*editor);
    if (line->Begin()) made = std::move(line);
  } else {
    auto object = std::make_unique<CCurObjManipulator>(doc, kind, direction, scale);
    if (object->Begin()) made = std::move(object);
  }
  if (made == nullptr) return nullptr;
  made->manipulating_ = &doc;
  doc.SetManipulating(true);
  return made;
}

bool EndManipulation(CKelviaDoc& doc, std::unique_ptr<CDocManipulator> manipulator, bool commit) {
  doc.SetManipulating(false);
  // The model changes with the manipulating flag down: the views draw it whole again.
  return manipulator != nullptr && manipulator->End(commit);
}

}  // namespace modeller
