#include "objects/geometry_objects.hpp"

#include "core/object_texts.hpp"
#include "objects/idf_enum.hpp"

namespace crestle {

void CMaterialProperties::Init(double k, double cp, double thetaJB, double thetaJC) {
  thermalConductivity_ = k;
  specificHeat_ = cp;
  thetaJB_ = thetaJB;
  thetaJC_ = thetaJC;
}
HRESULT CMaterialProperties::GetThermalCond(double* p) { return GetNumber(thermalConductivity_, p); }
HRESULT CMaterialProperties::GetSpecificHeat(double* p) { return GetNumber(specificHeat_, p); }
HRESULT CMaterialProperties::GetThetaJB(double* p) const { return GetNumber(thetaJB_, p); }
HRESULT CMaterialProperties::GetThetaJC(double* p) const { return GetNumber(thetaJC_, p); }

void COutline::Init(std::vector<IUnknown*> segments) { segments_ = std::move(segments); }

COutline::~COutline() {
  for (IUnknown* s : segments_) s->Release();
}

HRESULT COutline::GetSegments(IEnumIdfOutlineSegment** piEnum) {
  return MakeEnumerator(segments_, 0, static_cast<IIdfOutline*>(this), piEnum);
}

void CExtrusion::Init(BSTR id, double top, double bottom, CMaterialProperties* material,
                      const std::vector<COutline*>& outlines) {
  id_ = id;
  top_ = top;
  bottom_ = bottom;
  if (material) {
    material->AddRef();
    material_ = material;
  }
  outlines_.reserve(outlines.size());  // may throw before any reference is taken
  for (COutline* outline : outlines) outlines_.push_back(outline->As<IIdfOutline>());
}

CExtrusion::~CExtrusion() {
  for (IIdfOutline* o : outlines_) o->Release();
  if (material_) material_->Release();
  SysFreeString(id_);
}

HRESULT CExtrusion::GetId(BSTR* p) { return CopyText(id_, p); }
HRESULT CExtrusion::GetTopHeight(double* p) { return GetNumber(top_, p); }
HRESULT CExtrusion::GetBottomHeight(double* p) { return GetNumber(bottom_, p); }

HRESULT CExtrusion::GetOutline(IIdfOutline** p) {
  if (!p) return E_POINTER;
  if (outlines_.empty()) return E_NOTIMPL;
  *p = outlines_[0];
  (*p)->AddRef();
  return S_OK;
}

HRESULT CExtrusion::GetCutouts(IEnumIdfOutline** p) {
  return MakeEnumerator(outlines_, 1, static_cast<IIdfExtrusion*>(this), p);
}

HRESULT CExtrusion::GetMaterialProps(IIdfMaterialProps** p) {
  if (!p) return E_POINTER;
  if (!material_) return E_NOTIMPL;
  return material_->QueryInterface(IID_IIdfMaterialProps, reinterpret_cast<void**>(p));
}

HRESULT CExtrusion::GetThermCond(double* p) {
  if (!p) return E_POINTER;
  return material_ ? material_->GetThermalCond(p) : E_NOTIMPL;
}
HRESULT CExtrusion::GetThetaJB(double* p) {
  if (!p) return E_POINTER;
  return material_ ? material_->GetThetaJB(p) : E_NOTIMPL;
}
HRESULT CExtrusion::GetThetaJC(double* p) {
  if (!p) return E_POINTER;
  return material_ ? material_->GetThetaJC(p) : E_NOTIMPL;
}

void CLineSegment::Init(double x1, double y1, double x2, double y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
}
HRESULT CLineSegment::GetStart(IDFPOINT2* p) { return GetPoint(x1_, y1_, p); }
HRESULT CLineSegment::GetEnd(IDFPOINT2* p) { return GetPoint(x2_, y2_, p); }

void CArcSegment::Init(double x1, double y1, double x2, double y2, double angle) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2, angle_ = angle;
}
HRESULT CArcSegment::GetStart(IDFPOINT2* p) { return GetPoint(x1_, y1_, p); }
HRESULT CArcSegment::GetEnd(IDFPOINT2* p) { return GetPoint(x2_, y2_, p); }
HRESULT CArcSegment::GetIncludeAngle(double* p) { return GetNumber(angle_, p); }

void CCircleSegment::Init(double x, double y, double radius) { x_ = x, y_ = y, radius_ = radius; }
HRESULT CCircleSegment::GetCenter(IDFPOINT2* p) { return GetPoint(x_, y_, p); }
HRESULT CCircleSegment::GetRadius(double* p) { return GetNumber(radius_, p); }

void CDrilledHole::Init(BSTR associatedPart, double x, double y, double diameter,
                        std::string_view holeType, std::string_view plating) {
  associatedPart_ = associatedPart;
  x_ = x, y_ = y, diameter_ = diameter;
  holeTypeValid_ = !holeType.empty();
  holeType_ = holeType == "PIN"    ? IDFHOLETYPE_PIN
              : holeType == "VIA"  ? IDFHOLETYPE_VIA
              : holeType == "MTG"  ? IDFHOLETYPE_MTG
              : holeType == "TOOL" ? IDFHOLETYPE_TOOL
                                   : IDFHOLETYPE_USER;
  platingValid_ = plating == "PTH" || plating == "NPTH";
  plating_ = plating == "PTH" ? IDFPLATINGSTYLE_PTH : IDFPLATINGSTYLE_NPTH;
}

CDrilledHole::~CDrilledHole() { SysFreeString(associatedPart_); }

HRESULT CDrilledHole::GetCenter(IDFPOINT2* p) { return GetPoint(x_, y_, p); }
HRESULT CDrilledHole::GetDiameter(double* p) { return GetNumber(diameter_, p); }
HRESULT CDrilledHole::GetHoleType(IDFHOLETYPE* p) {
  if (!p) return E_POINTER;
  if (!holeTypeValid_) return E_NOTIMPL;
  *p = holeType_;
  return S_OK;
}
HRESULT CDrilledHole::GetPlatingStyle(IDFPLATINGSTYLE* p) {
  if (!p) return E_POINTER;
  if (!platingValid_) return E_NOTIMPL;
  *p = plating_;
  return S_OK;
}
HRESULT CDrilledHole::GetAssocPartName(BSTR* p) { return CopyText(associatedPart_, p); }

}  // namespace crestle
