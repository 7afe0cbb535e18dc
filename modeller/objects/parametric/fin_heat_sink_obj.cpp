#include <cmath>
#include <limits>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/fin_heat_sink_params.hpp"

namespace modeller {

namespace {

double Extent(const CNodeObj* node, int axis) {
  TBox3D box;
  node->GetBounds(box, CTransform{});
  return box.IsEmpty() ? 0.0 : box.max(axis) - box.min(axis);
}
}  // namespace

const ClassInfo CHeatSinkPinsObj::kClass =
    common::ClassOf<CHeatSinkPinsObj>("CHeatSinkPinsObj", &CParametricObj::kClass, kSchema);

std::int32_t CHeatSinkPinsObj::GetTypeStringId() const {
  const CHeatSinkPinsLayout* layout = Layout();
  return layout != nullptr && layout->sinkType == CHeatSinkPinsLayout::kPinFin ? 1321 : 671;
}

void CHeatSinkPinsObj::SetHeatSinkType(std::int32_t type) {
  if (CHeatSinkPinsLayout* layout = Layout()) layout->sinkType = type == 0 ? 0 : 1;
}

bool CHeatSinkPinsObj::NeedsRebuild() const {
  const CHeatSinkPinsLayout* layout = Layout();
  return layout != nullptr && layout->tapered != 0;
}

bool CHeatSinkPinsObj::HasCylinderPins() const {
  const CHeatSinkPinsLayout* layout = Layout();
  return layout != nullptr && layout->pinShape == kGeomCylinder;
}

bool CHeatSinkPinsObj::IsInvalidConversion() const {
  const CHeatSinkPinsLayout* layout = Layout();
  return layout != nullptr && layout->converted != 0 && layout->invalid != 0;
}

void CHeatSinkPinsObj::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeTaggedParametricPart(ar, *this, ar.isStoring() || schema >= 3, schema);
  if (ar.isLoading() && schema <= 3) {
    const CHeatSinkPinsLayout* layout = Layout();
    if (layout != nullptr && !layout->converted) SetFlags(0, node_flags::kSizeLocked);
  }
}

void CHeatSinkPinsObj::GetSize(double size[3]) const {
  size[0] = size[1] = size[2] = 0.0;
  if (GetGeneratedCount() < 2) return;
  size[0] = Extent(GetChildAt(0), 0);
  size[1] = Extent(GetChildAt(0), 1);
  size[2] = Extent(GetChildAt(0), 2) + Extent(GetChildAt(1), 2);
}

void CHeatSinkPinsObj::SetSize(const double size[3]) {
  CHeatSinkPinsLayout* layout = Layout();
  const std::int32_t n = GetGeneratedCount();
  if (layout == nullptr || layout->converted || layout->useCompactModel || n < 2 || n > 3) return;
  CNodeObj* base = GetChildAt(0);
  auto* pins = GetChildAt(1)->AsGroupObj();
  CGroupObj* contacts = n == 3 ? GetChildAt(2)->AsGroupObj() : nullptr;
  if (pins == nullptr) return;
  const std::int32_t copies = layout->countAcross * layout->countAlong;
  const bool plain = pins->GetChildCount() == copies;
  double mx = 0, my = 0, mz = 0;
  layout->GetExtent(mx, my, mz);
  double base_size[3];
  base->GetSize(base_size);
  auto move_columns = [&](int axis, double step) {
    // Pin i of the fins group stands in row i / across, column i % across.
    for (std::int32_t i = 0; i < copies; ++i) {
      const std::int32_t index = axis == 0 ? i % layout->countAcross : i / layout->countAcross;
      for (CGroupObj* group : {pins, contacts}) {
        if (group == nullptr || group->GetChildCount() != copies) continue;
        group->GetChildAt(i)->Transform().Trans[static_cast<std::size_t>(axis)] += index * step;
      }
    }
  };

  if (size[0] >= mx) {
    if (layout->countAcross == 1) return;
    const double d = size[0] - layout->baseWidth, step = d / (layout->countAcross - 1);
    if (d != 0 && step != 0) {
      base_size[0] = size[0];
      base->SetSize(base_size);
      if (!plain) return;
      move_columns(0, step);
      layout->baseWidth = size[0];
      layout->pitchAcross += step;
    }
  }
  if (size[1] >= 0.001) {
    const double d = size[1] - layout->baseLength;
    if (layout->IsPlate() && d != 0) {
      base_size[1] = size[1];
      base->SetSize(base_size);
      for (std::int32_t i = 0; i < pins->GetChildCount(); ++i) {
        double s[3];
        pins->GetChildAt(i)->GetSize(s);
        s[1] += d;
        pins->GetChildAt(i)->SetSize(s);
      }
      layout->baseLength = size[1];
      layout->finSize[1] = size[1] - layout->marginFront - layout->marginBack;
    } else if (!layout->IsPlate() && size[1] >= my && layout->countAlong > 1) {
      const double step = d / (layout->countAlong - 1);
      if (step != 0) {
        base_size[1] = size[1];
        base->SetSize(base_size);
        if (!plain) return;
        move_columns(1, step);
        layout->baseLength = size[1];
        layout->pitchAlong += step;
      }
    }
  }
  if (size[2] >= mz) {
    const double fin = layout->finSize[2];
    const double h = fin / (fin + layout->baseThickness) * size[2], t = size[2] - h;
    if (h > 0.001 && t > 0.001) {
      const double drop = layout->baseThickness - t;
      base_size[2] = t;
      base->SetSize(base_size);
      // The base's top face and the pins stay where they are.
      const double up[3] = {0, 0, drop};
      Transform().TranslateLocal(up);
      for (CGroupObj* group : {pins, contacts})
        if (group != nullptr) group->Transform().Trans[2] -= drop;
      for (std::int32_t i = 0; i < pins->GetChildCount(); ++i) {
        double s[3];
        pins->GetChildAt(i)->GetSize(s);
        s[2] = h;
        pins->GetChildAt(i)->SetSize(s);
      }
      layout->baseThickness = t;
      layout->finSize[2] = h;
    }
  }
}

bool CHeatSinkPinsObj::IsParamSupported(std::int32_t id) const {
  const CHeatSinkPinsLayout* layout = Layout();
  if (layout != nullptr) {
    const HeatSinkParam* p = FindHeatSinkParam(id);
    if (p != nullptr) return p->offered && (layout->IsPlate() ? p->plate : p->pin);
  }
  return CParametricObj::IsParamSupported(id);
}

std::int32_t CHeatSinkPinsObj::GetParam(std::int32_t id, double& out) const {
  const CHeatSinkPinsLayout* layout = Layout();
  const HeatSinkParam* p = FindHeatSinkParam(id);
  if (p == nullptr) return CParametricObj::GetParam(id, out);
  if (layout == nullptr || !(layout->IsPlate() ? p->plate : p->pin)) return 0;
  out = GetHeatSinkValue(*layout, p->field);
  return 1;
}

std::int32_t CHeatSinkPinsObj::SetParam(std::int32_t id, double value) {
  CHeatSinkPinsLayout* layout = Layout();
  const HeatSinkParam* p = FindHeatSinkParam(id);
  if (p == nullptr) return CParametricObj::SetParam(id, value);
  if (layout == nullptr || !p->offered || !(layout->IsPlate() ? p->plate : p->pin)) return 0;
  if (!SetHeatSinkValue(*layout, *p, value)) return 0;
  if (p->rebuilds) RebuildAfterParamChange();
  return 1;
}

}  // namespace modeller
