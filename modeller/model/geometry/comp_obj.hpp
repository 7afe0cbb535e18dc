// The leaf of the model tree: a component tying a geometry (its shape), a property set (what it
// physically is) and visual properties (how it is painted) to a node.
#pragma once

#include <string>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/archive/record_of.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

class CCompObj : public common::RecordOf<CCompObj, 5, CNodeObj> {
 public:
  static const ClassInfo kClass;

  CCompObj() = default;
  CCompObj(const CCompObj& other);
  ~CCompObj() override;

  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CCompObj(*this); }
  CCompObj* AsCompObj() override { return this; }
  bool IsValidSize(const double size[3]) const override;
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool CanBeCurrent() const override { return true; }
  bool IsPlanar() const override { return geometry_ && geometry_->IsPlanar(); }
  void GetBounds(TBox3D& box, const CTransform& frame) const override;
  void GetActiveBounds(TBox3D& box, const CTransform& frame) const override;
  double GetMass() const override;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetTypeStringId() const override;
  bool IsEqual(const CNodeObj& other) const override;
  bool HasPropertyDialog() const override { return props_ && props_->HasPropertyDialog(); }
  bool EditProperties(IModelDocument* document, CParentWindow* parent) override {
    return props_ && props_->EditProperties(this, document, parent);
  }
  CPropertyPanel* CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) override {
    return props_ ? props_->CreatePropertyPanel(this, document, parent) : nullptr;
  }

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  bool IsConstraintSupported(std::int32_t kind) const override;
  bool GetConstraintValue(std::int32_t kind, double& out) const override;
  bool IsObjFuncSupported(std::int32_t kind) const override;

  CCompGeom* GetGeometry() const { return geometry_.get(); }
  CModelProps* GetProps() const { return props_.get(); }
  common::CVisualProps* GetVisualProps() const { return visual_.get(); }
  void SetGeometry(CCompGeom* g) {
    geometry_.reset(g);
    if (g != nullptr) g->SetHolder(this);
  }
  // The set learns its component, through which it finds its document.
  void SetProps(CModelProps* p);
  void SetVisualProps(common::CVisualProps* v) { visual_.reset(v); }

 private:
  // The component's placement applied after the caller's frame.
  CTransform Placed(const CTransform& frame) const;

  Ref<CCompGeom> geometry_;
  Ref<CModelProps> props_;
  Ref<common::CVisualProps> visual_;
};

common::CVisualProps* CreateVisualProps(std::int32_t geom_kind, std::int32_t props_kind,
                                        const common::CVisualProps* templ);
// A new component holding one reference (owned by the caller).
CCompObj* CreateCompObjWithProps(CModelProps* props, std::int32_t geom_kind, bool plain_visuals);
CCompObj* CreateCompObj(std::int32_t props_kind, std::int32_t geom_kind);
bool HasObjectOfSideKind(CNodeObj* node, bool interior);
std::int32_t GetCompKindGeomImage(std::int32_t props_kind, std::int32_t geom_kind);
// A temperature source that dependent values may name: a monitor probe, or a solid block or a
// resistor whose convergence monitor is on.
bool IsProbeObject(CNodeObj* node);
// The file names of the submodel outputs below a node, depth first in child order.
void CollectSubmodelFileNames(CNodeObj* node, std::vector<std::string>& names);
// The type name that model-check messages give a pre-processed object: the title of a
// generated part's owner, else the kind's name, for solid blocks by their geometry.
std::string GetPreprocObjTypeName(const CNodeObj* node, std::int32_t props_kind, std::int32_t geom_kind);
// Whether the pre-processing splits an earlier component's pieces where a later one touches them.
bool SplitsAtContact(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                     std::int32_t earlier_geom);
// A flow source on a rectangle splits a fluid region's box where they overlap, not only at contact.
bool IsFlowSourceRegionPair(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                            std::int32_t earlier_geom);

// Resolves the stored object paths of every component's set below `start` against the model root.
void ResolveObjects(CNodeObj* start, CNodeObj* root);

// Power shared out over a group's direct components by their share of the area or volume;
// nothing changes when that total is not above 0.
void DistributePowerByArea(CGroupObj& group);
void DistributePowerByVolume(CGroupObj& group);

}  // namespace modeller
