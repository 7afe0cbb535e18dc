// The property set of a component: what it physically is (one of 29 kinds), with the kind table
// of codes, names, solver keywords and flags, the accessors through which callers reach values,
// the archive convention of every kind and the generic equality test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/archive/record_of.hpp"
#include "modeller/model/props/field_table.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CCompObj;

enum PropsKind : std::int32_t {
  kPropsSBL = 0, kPropsPVR, kPropsHS3, kPropsPLT, kPropsPPR, kPropsFAN, kPropsHS2, kPropsEWP, kPropsEVT, kPropsEFN,
  kPropsEOP, kPropsESW, kPropsCUT, kPropsGAU, kPropsCLP, kPropsSMO, kPropsFSR, kPropsMPO, kPropsCTR, kPropsECY,
  kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsRNT, kPropsNUL, kPropsHPP, kPropsCPL, kPropsPCM,
  kPropsKindCount
};

// How the monitor charts draw an object among the probes: its line's colour (red in the low
// byte), dotted or solid, and what it is watched for (1 temperature, 2 pressure, 4 velocity).
struct ProbeWatch {
  std::uint32_t colour = 0;
  bool dotted = false;
  std::uint32_t watched = 0;
};

struct TPropsKindInfo {
  std::uint64_t flags;
  const char* keyword;  // null when the kind has none
  std::int32_t string_id;
  const char* code;
  const char* name;
  std::int64_t colour_id;
};

const TPropsKindInfo& GetPropsKindInfo(std::int32_t kind);  // kind 0..28

class CModelProps : public common::RecordOf<CModelProps, 0, common::CObjBase>,
                    public IParamProperty,
                    public IObjFunc,
                    public IDocumentMember {
 public:
  static const ClassInfo kClass;

  CModelProps() = default;
  CModelProps(const CModelProps& other) : Record(other), IParamProperty(other), IObjFunc(other) {}
  CModelProps& operator=(const CModelProps&) { return *this; }  // the marks stay with the set
  void serialize(Archive& ar) override;

  virtual CModelProps* Clone() const { return new CModelProps(*this); }
  // The component that holds the set (and its inner sets); a copy belongs to none.
  void SetOwner(const IDocumentMember* owner);
  IModelDocument* GetDocument() const override { return owner_ != nullptr ? owner_->GetDocument() : nullptr; }
  // The kind's field rows (empty for a kind declared without them); the defaults, copying,
  // equality and parameters below follow them unless a kind says more.
  virtual PropFields GetFields() const { return {}; }
  virtual void CopyFrom(const CModelProps& other);
  virtual void SetDefaults() { SetFieldDefaults(GetFields(), *this); }
  // Takes the document's settings (ambient temperature, free names) as a new set placed in it.
  virtual void InitForDocument(IModelDocument& doc) { ApplyDocumentDefaults(GetFields(), *this, doc); }
  virtual std::int32_t GetKind() const { return -1; }
  virtual bool ScalesWithArea() const { return false; }
  // Accessors: true with a view when the set has the value.
  virtual bool GetPower(CDependentPropImpl*& out) { return None(out); }
  // Whether sunlight on the object warms it (a kind whose temperature is given takes none).
  virtual bool WarmsInSunlight() const { return true; }
  // How the monitor charts draw the set's object; none for a kind no chart watches.
  virtual std::optional<ProbeWatch> GetProbeWatch() const { return std::nullopt; }
  // The turbulence of the air the object lets in (openings, vents, fans, flow sources).
  virtual bool GetInflowTurbulence(double& /*viscosity*/, double& /*intensity*/) const { return false; }
  // The pressure the object holds above the ambient (openings, vents, enclosure fans); null: none.
  virtual const CDependentPropImpl* GetGaugePressure() const { return nullptr; }
  // Whether the object is a fan that moves air (not failed); false for every other kind.
  virtual bool IsWorkingFan() const { return false; }
  // Whether the flow rate the object drives is a table over time (a fan's).
  virtual bool HasDependentFlowRate() const { return false; }
  // The flow the object gives by its own number (a flow source's volume or mass flow); 0: none.
  virtual double GetSpecifiedFlow() const { return 0.0; }
  // The direction the object drives its air in (fans, flow sources); null: none.
  virtual const double* GetFlowArrow() const { return nullptr; }
  // The heat flux the object holds on its face (a wall patch of given flux); null: none.
  virtual const CDependentPropImpl* GetHeatFlux() const { return nullptr; }
  virtual bool GetThickness(ScalarView& out) { return None(out); }
  virtual bool GetSurface(SurfaceView& out) { return None(out); }
  virtual bool GetExtraProp(CDependentPropImpl*& out) { return None(out); }
  virtual bool GetAmbientTemperature(CDependentPropImpl*& out) { return None(out); }
  virtual bool GetInitialTemperature(ScalarView& out) { return None(out); }
  virtual bool GetConductivity(ScalarView& out, bool smallest_non_zero) {
    (void)smallest_non_zero;
    return None(out);
  }
  virtual bool IsConductivityZero() const { return false; }
  virtual bool CanDisableRadiation() const { return false; }
  virtual void DisableRadiation() {}
  virtual bool GetDensity(ScalarView& out) { return None(out); }
  virtual bool GetHeatCapacity(ScalarView& out) { return None(out); }
  virtual bool GetSolarAbsorptivity(ScalarView& out) { return None(out); }
  // The set a solver element uses: directional values turned into the element's axes and
  // extensive values (power, flow) times `scale`; false means this same set serves.
  virtual bool CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out);
  virtual bool GetInnerProps(Ref<CModelProps>& out) {
    out.reset();
    return false;
  }
  virtual std::int32_t GetMaxTableSize() const { return 1; }
  virtual bool HasPropertyDialog() const { return false; }
  // Report section, elements-file lines and dialogs: done by the hooks registered for the
  // set's kind (nothing, false or null without one); the dialogs only for kinds that have one.
  virtual void WriteReport(CReportWriter& report, const CTransform& placement, const CCompObj* comp,
                           IModelDocument* document) const;
  virtual void WriteSolverRecord(CElementsFile& file, const CSolverElement& element, IModelDocument* document) const;
  virtual bool EditProperties(CCompObj* comp, IModelDocument* document, CParentWindow* parent);
  // The dialog opened at a page; `result` is 0 unless the page's dialog answers otherwise.
  virtual bool EditPropertiesAt(CCompObj* comp, IModelDocument* document, std::int32_t& page, std::int32_t& result,
                                CParentWindow* parent);
  virtual CPropertyPanel* CreatePropertyPanel(CCompObj* comp, IModelDocument* document, CParentWindow* parent);
  virtual bool IsEqual(const CModelProps& other) const;
  virtual std::string GetMaterialName() const { return "Unknown"; }
  // Finds the objects that values of files of the first format name by path again.
  virtual void ResolveObjects(CNodeObj*) {}

  bool IsParamSupported(std::int32_t id) const override { return FieldParamSupported(GetFields(), *this, id); }
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override {
    return GetFieldParamDependent(GetFields(), *this, id, out);
  }
  std::int32_t GetParam(std::int32_t id, double& out) const override { return GetFieldParam(GetFields(), *this, id, out); }
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override {
    return SetFieldParamDependent(GetFields(), *this, id, value);
  }
  std::int32_t SetParam(std::int32_t id, double value) override { return SetFieldParam(GetFields(), *this, id, value); }
  bool IsObjFuncSupported(std::int32_t) const override { return false; }

  std::uint32_t marks = 0;  // bit 0: gauge pressure already shifted; never stored or copied

 protected:
  template <class V>
  static bool None(V& out) {
    out = V();
    return false;
  }
  static bool None(CDependentPropImpl*& out) {
    out = nullptr;
    return false;
  }
  // A getter handing out one of the set's own dependent values.
  static bool ExposeDependent(CDependentPropImpl*& out, CDependentPropImpl& value) {
    out = &value;
    return true;
  }
  // The class record of the base (its part is empty).
  static void WriteBasePart(Archive& ar);
  static void ReadBasePart(Archive& ar);
  // The whole record of a kind declared by its rows: the base part (in records of `base_since`
  // on) and the fields; a load starts from the defaults. The schema of the record read (`highest`
  // when storing).
  std::uint32_t SerializeFields(Archive& ar, std::uint32_t highest, std::uint32_t base_since = 0);
  // The same for a kind that reads its older records itself: stores, or loads a record of
  // `highest`; the older schema left to the kind's own reader otherwise.
  std::optional<std::uint32_t> SerializeCurrentFields(Archive& ar, std::uint32_t highest, std::uint32_t base_since = 0);
  // The load of that record once its schema `s` is known (a kind that reads some schemas itself).
  void LoadFields(Archive& ar, std::uint32_t s, std::uint32_t base_since = 0);
  // Whether `other` is a set of this one's rows (the same class, or one sharing its part).
  bool SharesFields(const CModelProps& other) const {
    return !GetFields().empty() && GetFields().data() == other.GetFields().data();
  }

 private:
  const IDocumentMember* owner_ = nullptr;
};

// Points of a dependent value's table in force; 1 for a constant.
std::int32_t DependentTableSize(const CDependentPropImpl& value);

// Kind queries.
std::string GetPropsKindName(std::int32_t kind);
std::int32_t GetPropsKindStringId(std::int32_t kind);
// The colour kind of the application's colour settings that the kind is drawn in.
std::int32_t GetPropsKindColorId(std::int32_t kind);
const char* GetPropsKindSolverKeyword(const CModelProps* set);
bool IsEnclosureSidePropsKind(std::int32_t kind);
bool IsInteriorPropsKind(std::int32_t kind);
bool IsPlanarPropsKind(std::int32_t kind);
bool IsVolumePropsKind(std::int32_t kind);
bool PropsKindHasBit6(std::int32_t kind);
bool IsSolverPropsKind(const CModelProps* set);
bool IsHeatSourcePropsKind(const CModelProps* set);
bool HasPowerProp(CModelProps* set);
bool HasSurfaceProp(CModelProps* set);
bool HasThicknessProp(CModelProps* set);

// A new set of a kind with its defaults (count 0); null for a kind outside the table or one
// this program does not make.
CModelProps* CreateModelProps(std::int32_t kind);
// The field rows of a kind; empty for a kind without them or outside the table.
PropFields GetKindFields(std::int32_t kind);
void ReadModelProps(Archive& ar, Ref<CModelProps>& out);

}  // namespace modeller
