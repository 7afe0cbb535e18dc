// Helpers the property records share: the plate axes of an element, the turbulence value of a
// set, signed placement axes and the element's component.
#pragma once

#include <cstdint>
#include <string>

#include "common/model-base/transform.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements/solv_elem.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller::records {

inline const char* const kAxisLetter[3] = {"X", "Y", "Z"};

// The element's normal axis (z when it has none).
inline std::int32_t NormalAxis(const CSolverElement& element) {
  const auto* e = dynamic_cast<const CSolvElem*>(&element);
  const std::int32_t n = e != nullptr ? e->GetPlateAxis() : -1;
  return n >= 0 && n <= 2 ? n : 2;
}

// The first (which 0) or second (1) tangent after the normal: (y, z), (z, x), (x, y).
inline std::int32_t Tangent(std::int32_t n, int which) { return (n + 1 + which) % 3; }

inline std::string Named(const char* stem, std::int32_t axis) { return std::string(stem) + kAxisLetter[axis]; }

// The turbulence of entering air as the solver's model reads it: the dimensionless level under
// the document's model 1 (the solver's transported subgrid energy), an eddy viscosity (m2/s)
// under every other model.
inline double Turbulence(const CElementsFile& file, double level, double viscosity) {
  return file.document != nullptr && file.document->GetTurbulenceModel() == 1 ? level : viscosity;
}

// (a + 1) × s for the world axis a that takes the local axis, s its sign.
inline std::int32_t SignedAxis(const common::CTransform& t, int local_axis) {
  const int a = t.InverseAxisIndex(local_axis);
  if (a < 0) return 0;
  return (a + 1) * (t.Rot.sign[static_cast<std::size_t>(a)] < 0 ? -1 : 1);
}

inline const CPreprocObj* ObjectOf(const CSolverElement& element) {
  const auto* e = dynamic_cast<const CSolvElem*>(&element);
  return e != nullptr ? e->Object() : nullptr;
}

inline const CCompObj* ComponentOf(const CSolverElement& element) {
  const CPreprocObj* object = ObjectOf(element);
  return object != nullptr ? object->GetNode() : nullptr;
}

// The placement of the element's preprocessed object (identity without one).
inline common::CTransform ObjectPlacement(const CSolverElement& element) {
  const CPreprocObj* object = ObjectOf(element);
  return object != nullptr ? object->GetTransform() : common::CTransform{};
}

// The component's transform composed up to the model root; the preprocessed object's own
// placement when the component is not below the root.
inline common::CTransform ComposedPlacement(const CElementsFile& file, const CSolverElement& element) {
  common::CTransform t = ObjectPlacement(element);
  const CCompObj* comp = ComponentOf(element);
  CNodeObj* root = file.document != nullptr ? file.document->GetModelRoot() : nullptr;
  if (comp != nullptr && root != nullptr) GetRelativeTransform(t, comp, root);
  return t;
}

// The component's own sizes along its local x, y, z (0 without a component).
inline void OwnSizes(const CSolverElement& element, double size[3]) {
  size[0] = size[1] = size[2] = 0.0;
  if (const CCompObj* comp = ComponentOf(element)) comp->GetSize(size);
}

// Makes `writer` the kind's elements-file record, keeping its other hooks.
inline void RegisterRecordWriter(std::int32_t kind, decltype(PropsKindHooks::write_solver_record) writer) {
  PropsKindHooks hooks = GetPropsKindHooks(kind);
  hooks.write_solver_record = std::move(writer);
  RegisterPropsKindHooks(kind, hooks);
}

// The same for a writer of the kind's own class: the hooks table calls a kind's writer with sets
// of that kind only, so the writer takes its class and asks no question of its own.
template <class Set>
void RegisterRecordWriter(std::int32_t kind, void (*writer)(const Set&, CElementsFile&, const CSolverElement&, IModelDocument*)) {
  RegisterRecordWriter(kind, [writer](const CModelProps& set, CElementsFile& file, const CSolverElement& element,
                                      IModelDocument* document) {
    if (const auto* own = dynamic_cast<const Set*>(&set)) writer(*own, file, element, document);
  });
}

}  // namespace modeller::records
