// The lower objects of a tree: extrusions, outlines, line/arc/circle segments, drilled holes
// and material records. Made by the loaders, initialised once, read-only afterwards. Numbers
// the file did not give are MissingReal and their getters answer E_NOTIMPL.
#pragma once

#include <string_view>
#include <vector>

#include "core/com_object.hpp"
#include "core/missing.hpp"

namespace crestle {

class CMaterialProperties final : public ComObject<IIdfMaterialProps> {
 public:
  void Init(double thermalConductivity, double specificHeat, double thetaJB, double thetaJC);
  HRESULT GetThermalCond(double* pThermCond) override;
  HRESULT GetSpecificHeat(double* pSpecHeat) override;
  HRESULT GetThetaJB(double* pValue) const;
  HRESULT GetThetaJC(double* pValue) const;

 private:
  ~CMaterialProperties() override = default;
  double thermalConductivity_ = MissingReal, specificHeat_ = MissingReal;
  double thetaJB_ = MissingReal, thetaJC_ = MissingReal;
};

class COutline final : public ComObject<IIdfOutline> {
 public:
  // Takes over the segments and the one reference each already holds.
  void Init(std::vector<IUnknown*> segments);
  HRESULT GetSegments(IEnumIdfOutlineSegment** piEnum) override;

 private:
  ~COutline() override;
  std::vector<IUnknown*> segments_;
};

class CExtrusion final : public ComObject<IIdfExtrusion> {
 public:
  // Takes over the id; takes its own references on the material and on each outline (the
  // first is the extrusion's outline, the rest its cut-outs). Throws std::bad_alloc.
  void Init(BSTR id, double top, double bottom, CMaterialProperties* material,
            const std::vector<COutline*>& outlines);
  HRESULT GetId(BSTR* psId) override;
  HRESULT GetTopHeight(double* pTop) override;
  HRESULT GetBottomHeight(double* pBottom) override;
  HRESULT GetOutline(IIdfOutline** piOutline) override;
  HRESULT GetCutouts(IEnumIdfOutline** piEnum) override;
  HRESULT GetMaterialProps(IIdfMaterialProps** piProps) override;
  HRESULT GetThermCond(double* pValue) override;
  HRESULT GetThetaJB(double* pValue) override;
  HRESULT GetThetaJC(double* pValue) override;

 private:
  ~CExtrusion() override;
  BSTR id_ = nullptr;
  double top_ = MissingReal, bottom_ = MissingReal;
  std::vector<IIdfOutline*> outlines_;
  CMaterialProperties* material_ = nullptr;
};

class CLineSegment final : public ComObject<IIdfLineSegment> {
 public:
  void Init(double x1, double y1, double x2, double y2);
  HRESULT GetStart(IDFPOINT2* pPoint) override;
  HRESULT GetEnd(IDFPOINT2* pPoint) override;

 private:
  ~CLineSegment() override = default;
  double x1_ = MissingReal, y1_ = MissingReal, x2_ = MissingReal, y2_ = MissingReal;
};

class CArcSegment final : public ComObject<IIdfArcSegment> {
 public:
  void Init(double x1, double y1, double x2, double y2, double includedAngle);
  HRESULT GetStart(IDFPOINT2* pPoint) override;
  HRESULT GetEnd(IDFPOINT2* pPoint) override;
  HRESULT GetIncludeAngle(double* pAngle) override;

 private:
  ~CArcSegment() override = default;
  double x1_ = MissingReal, y1_ = MissingReal, x2_ = MissingReal, y2_ = MissingReal;
  double angle_ = MissingReal;
};

class CCircleSegment final : public ComObject<IIdfCircleSegment> {
 public:
  void Init(double centreX, double centreY, double radius);
  HRESULT GetCenter(IDFPOINT2* pPoint) override;
  HRESULT GetRadius(double* pRadius) override;

 private:
  ~CCircleSegment() override = default;
  double x_ = MissingReal, y_ = MissingReal, radius_ = MissingReal;
};

class CDrilledHole final : public ComObject<IIdfDrilledHole> {
 public:
  // Takes over the name; decodes the hole type and plating texts (exact comparison).
  void Init(BSTR associatedPart, double x, double y, double diameter, std::string_view holeType,
            std::string_view plating);
  HRESULT GetCenter(IDFPOINT2* pPoint) override;
  HRESULT GetDiameter(double* pDiameter) override;
  HRESULT GetHoleType(IDFHOLETYPE* pType) override;
  HRESULT GetPlatingStyle(IDFPLATINGSTYLE* pStyle) override;
  HRESULT GetAssocPartName(BSTR* psName) override;

 private:
  ~CDrilledHole() override;
  double x_ = MissingReal, y_ = MissingReal, diameter_ = MissingReal;
  IDFHOLETYPE holeType_ = IDFHOLETYPE_USER;
  IDFPLATINGSTYLE plating_ = IDFPLATINGSTYLE_NPTH;
  BSTR associatedPart_ = nullptr;
  bool holeTypeValid_ = false;
  bool platingValid_ = false;
};

}  // namespace crestle
