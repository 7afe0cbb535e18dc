// The IDF import module's binary contract: the class, its 22 interfaces (virtual functions in
// slot order, every one after IUnknown's three), records and enumerations. IDL long is
// int32_t, unsigned long uint32_t, enumerations are 32 bits. Every method returns an HRESULT;
// out interface pointers carry a new reference and out texts are new BSTRs, both the caller's.
#pragma once

#include <cstdint>

#include "platform/com/bstr.hpp"
#include "platform/com/system_time.hpp"
#include "platform/com/unknown.hpp"

// A load that failed because the file ends inside one of its sections, before that section's
// end line (a file cut short): the caller can say so instead of reading what came before.
inline constexpr HRESULT IDF_E_FILE_CUT_SHORT = MakeHresult(0x80040210u);

inline constexpr GUID LIBID_Crestle = {0xCBED6127, 0x5F2B, 0x11D4, {0x8C, 0x5E, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr CLSID CLSID_ModelLoader = {0xCBED6128, 0x5F2B, 0x11D4, {0x8C, 0x5E, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};

// The interface identifiers share all but their first field.
constexpr IID CrestleIid(std::uint32_t data1) {
  return {data1, 0x5F2B, 0x11D4, {0x8C, 0x5E, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
}
inline constexpr IID IID_IIdfModelLoader = CrestleIid(0xCBED6112);
inline constexpr IID IID_IProgressListener = {0x71B1FF10, 0xD888, 0x11D3, {0x9B, 0x64, 0x00, 0x08, 0xC7, 0xB2, 0xED, 0x76}};
inline constexpr IID IID_IIdfBoard = CrestleIid(0xCBED6113);
inline constexpr IID IID_IIdfLibrary = CrestleIid(0xCBED6114);
inline constexpr IID IID_IIdfInformation = CrestleIid(0xCBED6115);
inline constexpr IID IID_IIdfDrilledHole = CrestleIid(0xCBED6116);
inline constexpr IID IID_IIdfCompRef = CrestleIid(0xCBED6117);
inline constexpr IID IID_IIdfPlacement = CrestleIid(0xCBED6118);
inline constexpr IID IID_IIdfComponent = CrestleIid(0xCBED6119);
inline constexpr IID IID_IIdfPower = CrestleIid(0xCBED611A);
inline constexpr IID IID_IIdfMaterialProps = CrestleIid(0xCBED611B);
inline constexpr IID IID_IIdfExtrusion = CrestleIid(0xCBED611C);
inline constexpr IID IID_IIdfOutline = CrestleIid(0xCBED611D);
inline constexpr IID IID_IIdfLineSegment = CrestleIid(0xCBED611E);
inline constexpr IID IID_IIdfArcSegment = CrestleIid(0xCBED611F);
inline constexpr IID IID_IIdfCircleSegment = CrestleIid(0xCBED6120);
inline constexpr IID IID_IEnumIdfDrilledHole = CrestleIid(0xCBED6121);
inline constexpr IID IID_IEnumIdfInstance = CrestleIid(0xCBED6122);
inline constexpr IID IID_IEnumIdfComponent = CrestleIid(0xCBED6123);
inline constexpr IID IID_IEnumIdfExtrusion = CrestleIid(0xCBED6124);
inline constexpr IID IID_IEnumIdfOutline = CrestleIid(0xCBED6125);
inline constexpr IID IID_IEnumIdfOutlineSegment = CrestleIid(0xCBED6126);

struct IDFPOINT2 {
  double X;
  double Y;
};
static_assert(sizeof(IDFPOINT2) == 16);


enum IDFHOLETYPE : std::int32_t {
  IDFHOLETYPE_USER = 0,
  IDFHOLETYPE_PIN = 1,
  IDFHOLETYPE_VIA = 2,
  IDFHOLETYPE_MTG = 3,
  IDFHOLETYPE_TOOL = 4,
};
enum IDFPLATINGSTYLE : std::int32_t { IDFPLATINGSTYLE_NPTH = 0, IDFPLATINGSTYLE_PTH = 1 };
enum IDFBOARDSIDE : std::int32_t { IDFBOARDSIDE_TOP = 0, IDFBOARDSIDE_BOTTOM = 1 };
static_assert(sizeof(IDFHOLETYPE) == 4 && sizeof(IDFPLATINGSTYLE) == 4 && sizeof(IDFBOARDSIDE) == 4);

#define CRESTLE_INTERFACE(Name, Base)        \
  class Name : public Base {                 \
   public:                                   \
    static constexpr const IID& kIid = IID_##Name;

#define CRESTLE_INTERFACE_END(Name) \
 protected:                         \
  ~Name() = default;                \
  }

class IIdfBoard;
class IIdfLibrary;
class IIdfDrilledHole;
class IIdfCompRef;
class IIdfComponent;
class IIdfPower;
class IIdfMaterialProps;
class IIdfExtrusion;
class IIdfOutline;
class IEnumIdfDrilledHole;
class IEnumIdfInstance;
class IEnumIdfComponent;
class IEnumIdfExtrusion;
class IEnumIdfOutline;
class IEnumIdfOutlineSegment;

CRESTLE_INTERFACE(IProgressListener, IUnknown)
  virtual HRESULT SetProgress(float completed) = 0;
  virtual HRESULT IsTerminated() = 0;
CRESTLE_INTERFACE_END(IProgressListener);

CRESTLE_INTERFACE(IIdfModelLoader, IUnknown)
  virtual HRESULT LoadBoardFile(BSTR sFilename, IProgressListener* piProg, IIdfBoard** piBoard) = 0;
  virtual HRESULT LoadLibraryFile(BSTR sFilename, IProgressListener* piProg,
                                  IIdfLibrary** piLibrary) = 0;
CRESTLE_INTERFACE_END(IIdfModelLoader);

CRESTLE_INTERFACE(IIdfBoard, IUnknown)
  virtual HRESULT GetName(BSTR* psName) = 0;
  virtual HRESULT GetExtrusions(IEnumIdfExtrusion** piEnum) = 0;
  virtual HRESULT GetDrilledHoles(IEnumIdfDrilledHole** piEnum) = 0;
  virtual HRESULT GetInstances(IEnumIdfInstance** piEnum) = 0;
CRESTLE_INTERFACE_END(IIdfBoard);

CRESTLE_INTERFACE(IIdfLibrary, IUnknown)
  virtual HRESULT GetComponents(IEnumIdfComponent** piEnum) = 0;
CRESTLE_INTERFACE_END(IIdfLibrary);

CRESTLE_INTERFACE(IIdfInformation, IUnknown)
  virtual HRESULT GetSourceAppName(BSTR* psName) = 0;
  virtual HRESULT GetCreationDateTime(SYSTEMTIME* pDateTime) = 0;
CRESTLE_INTERFACE_END(IIdfInformation);

CRESTLE_INTERFACE(IIdfComponent, IUnknown)
  virtual HRESULT GetPackageName(BSTR* psName) = 0;
  virtual HRESULT GetPartNumber(BSTR* psName) = 0;
  virtual HRESULT GetExtrusions(IEnumIdfExtrusion** piEnum) = 0;
  virtual HRESULT GetPower(IIdfPower** piPower) = 0;
  virtual HRESULT GetMaximalPower(double* pValue) = 0;
CRESTLE_INTERFACE_END(IIdfComponent);

CRESTLE_INTERFACE(IIdfCompRef, IUnknown)
  virtual HRESULT GetPackageName(BSTR* psName) = 0;
  virtual HRESULT GetPartNumber(BSTR* psName) = 0;
  virtual HRESULT GetRefDesignator(BSTR* psName) = 0;
CRESTLE_INTERFACE_END(IIdfCompRef);

CRESTLE_INTERFACE(IIdfPlacement, IUnknown)
  virtual HRESULT GetTransform(double pTransform[3][3], double pDisplacement[3]) = 0;
  virtual HRESULT GetOrigin(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetMountOffset(double* pOffset) = 0;
  virtual HRESULT GetRotationAngle(double* pAngle) = 0;
  virtual HRESULT GetBoardSide(IDFBOARDSIDE* pSide) = 0;
  virtual HRESULT IsPlaced(std::int32_t* pPlaced) = 0;
CRESTLE_INTERFACE_END(IIdfPlacement);

CRESTLE_INTERFACE(IIdfPower, IUnknown)
  virtual HRESULT GetNominal(double* pPower) = 0;
  virtual HRESULT GetMinimum(double* pPower) = 0;
  virtual HRESULT GetMaximum(double* pPower) = 0;
CRESTLE_INTERFACE_END(IIdfPower);

CRESTLE_INTERFACE(IIdfExtrusion, IUnknown)
  virtual HRESULT GetId(BSTR* psId) = 0;
  virtual HRESULT GetTopHeight(double* pTop) = 0;
  virtual HRESULT GetBottomHeight(double* pBottom) = 0;
  virtual HRESULT GetOutline(IIdfOutline** piOutline) = 0;
  virtual HRESULT GetCutouts(IEnumIdfOutline** piEnum) = 0;
  virtual HRESULT GetMaterialProps(IIdfMaterialProps** piProps) = 0;
  virtual HRESULT GetThermCond(double* pValue) = 0;
  virtual HRESULT GetThetaJB(double* pValue) = 0;
  virtual HRESULT GetThetaJC(double* pValue) = 0;
CRESTLE_INTERFACE_END(IIdfExtrusion);

CRESTLE_INTERFACE(IIdfMaterialProps, IUnknown)
  virtual HRESULT GetThermalCond(double* pThermCond) = 0;
  virtual HRESULT GetSpecificHeat(double* pSpecHeat) = 0;
CRESTLE_INTERFACE_END(IIdfMaterialProps);

CRESTLE_INTERFACE(IIdfOutline, IUnknown)
  virtual HRESULT GetSegments(IEnumIdfOutlineSegment** piEnum) = 0;
CRESTLE_INTERFACE_END(IIdfOutline);

CRESTLE_INTERFACE(IIdfLineSegment, IUnknown)
  virtual HRESULT GetStart(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetEnd(IDFPOINT2* pPoint) = 0;
CRESTLE_INTERFACE_END(IIdfLineSegment);

CRESTLE_INTERFACE(IIdfArcSegment, IUnknown)
  virtual HRESULT GetStart(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetEnd(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetIncludeAngle(double* pAngle) = 0;
CRESTLE_INTERFACE_END(IIdfArcSegment);

CRESTLE_INTERFACE(IIdfCircleSegment, IUnknown)
  virtual HRESULT GetCenter(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetRadius(double* pRadius) = 0;
CRESTLE_INTERFACE_END(IIdfCircleSegment);

CRESTLE_INTERFACE(IIdfDrilledHole, IUnknown)
  virtual HRESULT GetCenter(IDFPOINT2* pPoint) = 0;
  virtual HRESULT GetDiameter(double* pDiameter) = 0;
  virtual HRESULT GetHoleType(IDFHOLETYPE* pType) = 0;
  virtual HRESULT GetPlatingStyle(IDFPLATINGSTYLE* pStyle) = 0;
  virtual HRESULT GetAssocPartName(BSTR* psName) = 0;
CRESTLE_INTERFACE_END(IIdfDrilledHole);

// The six enumerators share one shape: Next, Skip, Reset, Clone, GetCount.
#define CRESTLE_ENUMERATOR(Name, Element)                                                   \
  CRESTLE_INTERFACE(Name, IUnknown)                                                         \
    using ElementType = Element;                                                            \
    virtual HRESULT Next(std::uint32_t numElems, Element** pElems, std::uint32_t* numFetched) = 0; \
    virtual HRESULT Skip(std::uint32_t numElems) = 0;                                       \
    virtual HRESULT Reset() = 0;                                                            \
    virtual HRESULT Clone(Name** piEnum) = 0;                                               \
    virtual HRESULT GetCount(std::uint32_t* elemsCount) = 0;                                \
  CRESTLE_INTERFACE_END(Name)

CRESTLE_ENUMERATOR(IEnumIdfDrilledHole, IIdfDrilledHole);
CRESTLE_ENUMERATOR(IEnumIdfInstance, IIdfCompRef);
CRESTLE_ENUMERATOR(IEnumIdfComponent, IIdfComponent);
CRESTLE_ENUMERATOR(IEnumIdfExtrusion, IIdfExtrusion);
CRESTLE_ENUMERATOR(IEnumIdfOutline, IIdfOutline);
CRESTLE_ENUMERATOR(IEnumIdfOutlineSegment, IUnknown);

#undef CRESTLE_ENUMERATOR
#undef CRESTLE_INTERFACE
#undef CRESTLE_INTERFACE_END
