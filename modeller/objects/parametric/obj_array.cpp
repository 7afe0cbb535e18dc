#include "modeller/objects/parametric/obj_array.hpp"

#include <cmath>
#include <cstdio>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/array_copies.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

// The marks every objects-array copy and its subtree carry besides those of a rebuild.
constexpr std::uint32_t kObjArrayCopyFlags = 0x1CFE0;

// The nodes one copy of `node` makes: its subtree, and the patterns nested arrays copy in turn.
std::int64_t NodesOf(const CNodeObj* node) {
  if (node == nullptr) return 0;
  std::int64_t n = 1;
  auto* self = const_cast<CNodeObj*>(node);
  if (CGroupObj* group = self->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) n += NodesOf(group->GetChildAt(i));
  if (CParametricObj* object = self->AsParametric())
    if (auto* array = dynamic_cast<const CObjArrayLayout*>(object->GetLayout())) n += NodesOf(array->pattern.get());
  return n;
}

// Copies of a pattern, counted by the nodes they make: a million copies of a large group would be
// as many times its nodes.
bool TooManyNodes(const std::int32_t counts[3], const CNodeObj* pattern) {
  const std::int64_t copies = ArrayCopiesOf(counts[0], counts[1], counts[2]);
  return copies > kMaxArrayCopies ||
         static_cast<double>(copies) * static_cast<double>(NodesOf(pattern)) > static_cast<double>(kMaxArrayCopies);
}

bool PatternsShareSet(CNodeObj* a, CNodeObj* b) {
  CCompObj* x = a->AsCompObj();
  CCompObj* y = b->AsCompObj();
  return x != nullptr && y != nullptr && SameSets(x->GetProps(), y->GetProps());
}

bool PatternsShareLayout(CNodeObj* a, CNodeObj* b) {
  CParametricObj* x = a->AsParametric();
  CParametricObj* y = b->AsParametric();
  if (x == nullptr || y == nullptr) return false;
  if (x->GetLayout() == nullptr || y->GetLayout() == nullptr) return x->GetLayout() == y->GetLayout();
  return x->GetLayout()->runtimeClass().name == y->GetLayout()->runtimeClass().name &&
         x->GetLayout()->IsEqual(*y->GetLayout());
}
}  // namespace

const ClassInfo CObjArrayLayout::kClass =
    common::ClassOf<CObjArrayLayout>("CObjArrayLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CObjArrayObj::kClass = common::ClassOf<CObjArrayObj>("CObjArrayObj", &CParametricObj::kClass, kSchema);

CObjArrayLayout::CObjArrayLayout(const CObjArrayLayout& o)
    : CLayoutKind(o),
      pattern(o.pattern ? o.pattern->Clone() : nullptr),
      counts{o.counts[0], o.counts[1], o.counts[2]},
      pitch{o.pitch[0], o.pitch[1], o.pitch[2]} {}

void CObjArrayLayout::SetDefaults(IModelDocument*) {
  counts[0] = counts[1] = 2;
  counts[2] = 1;
  pitch[0] = pitch[1] = pitch[2] = 0.12;
}

void CObjArrayLayout::GetPatternExtent(double extent[3]) const {
  TBox3D box;
  if (pattern) pattern->GetBounds(box, CTransform{});
  for (int a = 0; a < 3; ++a) extent[a] = !pattern || box.IsEmpty() ? 0.0 : box.max(a) - box.min(a);
}

void CObjArrayLayout::BuildChildren(CParametricObj& owner) {
  // No saved states: the copies always take the pattern's appearance.
  owner.ReleaseChildren();
  if (!pattern || counts[0] < 1 || counts[1] < 1 || counts[2] < 1 || TooManyNodes(counts, pattern.get())) return;
  char name[64];
  for (std::int32_t i = 0; i < counts[2]; ++i)
    for (std::int32_t j = 0; j < counts[1]; ++j)
      for (std::int32_t k = 0; k < counts[0]; ++k) {
        Ref<CNodeObj> copy(pattern->Clone());
        SetNodeFlagsRecursive(copy.get(), kObjArrayCopyFlags, 0);
        CTransform t = copy->GetTransform();
        t.Trans = {k * pitch[0], j * pitch[1], i * pitch[2]};
        copy->SetTransform(t);
        std::snprintf(name, sizeof name, "z%d-y%d-x%d", i + 1, j + 1, k + 1);
        copy->SetName(name);
        owner.AppendChild(copy.get());
      }
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CObjArrayLayout::GetExtent(double& x, double& y, double& z) const {
  double extent[3];
  GetPatternExtent(extent);
  x = counts[0] * extent[0];
  y = counts[1] * extent[1];
  z = counts[2] * extent[2];
  return false;
}

bool CObjArrayLayout::CanResizeAlong(int axis) const {
  return axis >= 0 && axis <= 2 && counts[axis] != 1 && pitch[axis] >= 0;
}

bool CObjArrayLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CObjArrayLayout*>(&other);
  if (o == nullptr) return false;
  if (pattern) {
    if (!o->pattern) return false;
    // Patterns are compared by what their kind's dialog edits; other kinds are not compared.
    if (pattern->AsCompObj() != nullptr && !PatternsShareSet(pattern.get(), o->pattern.get())) return false;
    if (pattern->AsParametric() != nullptr && !PatternsShareLayout(pattern.get(), o->pattern.get())) return false;
  }
  for (int a = 0; a < 3; ++a)
    if (counts[a] != o->counts[a] || pitch[a] != o->pitch[a]) return false;
  return true;
}

void CObjArrayLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(pattern.get());
    for (std::int32_t n : counts) ar.writeI32(n);
    for (double v : pitch) ar.writeF64(v);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  ReadCounted(ar, pattern);
  // A pattern met before in the file is another object's: this array copies its own.
  if (pattern && pattern->refCount() > 1) pattern.reset(pattern->Clone());
  for (std::int32_t& n : counts) n = ar.readI32();
  // Counts are checked before a build makes that many copies.
  if (TooManyNodes(counts, pattern.get()))
    ar.fail(common::ArchiveCause::Generic, "an objects array of " + std::to_string(counts[0]) + " x " +
                                               std::to_string(counts[1]) + " x " + std::to_string(counts[2]) +
                                               " copies of " + std::to_string(NodesOf(pattern.get())) + " objects");
  for (double& v : pitch) v = ar.readF64();
  // A pitch may run either way along its axis, never past the largest model.
  constexpr double kL = common::kMaxModelLength;
  const double kCopies = static_cast<double>(kMaxArrayCopies);
  common::RequireEachInRange(ar, "",
                             {{{"Count X", 0, kCopies}, static_cast<double>(counts[0])},
                              {{"Count Y", 0, kCopies}, static_cast<double>(counts[1])},
                              {{"Count Z", 0, kCopies}, static_cast<double>(counts[2])},
                              {{"Pitch X", -kL, kL}, pitch[0]},
                              {{"Pitch Y", -kL, kL}, pitch[1]},
                              {{"Pitch Z", -kL, kL}, pitch[2]}});
}

CObjArrayObj::CObjArrayObj(CNodeObj* pattern) : CParametricKind(new CObjArrayLayout(pattern)) {}

CNodeObj* CObjArrayObj::GetPattern() const {
  const CObjArrayLayout* layout = Layout();
  return layout != nullptr ? layout->pattern.get() : nullptr;
}

void CObjArrayObj::SetSize(const double size[3]) {
  CObjArrayLayout* layout = Layout();
  if (layout == nullptr) return;
  double minimum[3], extent[3];
  layout->GetExtent(minimum[0], minimum[1], minimum[2]);
  layout->GetPatternExtent(extent);
  StretchArrayCopies(*this, GetGeneratedCount(), layout->counts, layout->pitch, extent, minimum, size);
}

bool CObjArrayObj::IsParamSupported(std::int32_t id) const {
  return (id >= kArrayCountIds && id < kArrayCountIds + 3) || (id >= kArrayPitchIds && id < kArrayPitchIds + 3) ||
         CParametricObj::IsParamSupported(id);
}

std::int32_t CObjArrayObj::GetParam(std::int32_t id, double& out) const {
  const CObjArrayLayout* layout = Layout();
  const bool count = id >= kArrayCountIds && id < kArrayCountIds + 3,
             pitch = id >= kArrayPitchIds && id < kArrayPitchIds + 3;
  if (!count && !pitch) return CParametricObj::GetParam(id, out);
  if (layout == nullptr) return 0;
  out = count ? layout->counts[id - kArrayCountIds] : layout->pitch[id - kArrayPitchIds];
  return 1;
}

std::int32_t CObjArrayObj::SetParam(std::int32_t id, double value) {
  CObjArrayLayout* layout = Layout();
  const bool count = id >= kArrayCountIds && id < kArrayCountIds + 3,
             pitch = id >= kArrayPitchIds && id < kArrayPitchIds + 3;
  if (!count && !pitch) return CParametricObj::SetParam(id, value);
  if (layout == nullptr || !std::isfinite(value)) return 0;
  if (count) {
    const double whole = std::trunc(value);
    if (whole < 1 || whole > static_cast<double>(kMaxArrayCopies)) return 0;
    std::int32_t counts[3] = {layout->counts[0], layout->counts[1], layout->counts[2]};
    counts[id - kArrayCountIds] = static_cast<std::int32_t>(whole);
    if (TooManyNodes(counts, layout->pattern.get())) return 0;
    layout->counts[id - kArrayCountIds] = counts[id - kArrayCountIds];
  } else {
    double extent[3];
    layout->GetPatternExtent(extent);
    if (std::fabs(value) < extent[id - kArrayPitchIds]) return 0;
    layout->pitch[id - kArrayPitchIds] = value;
  }
  RebuildAfterParamChange();
  return 1;
}

}  // namespace modeller
