// The upper objects of a tree: board, library, component, placed instance and power record.
#pragma once

#include <string_view>
#include <vector>

#include "core/com_object.hpp"
#include "core/missing.hpp"
#include "objects/geometry_objects.hpp"

namespace crestle {

// The header's date: year, day, month, hour, minute, second (in this order), each an unsigned
// 16-bit number followed by one separator character; no range check. Valid only when all six
// numbers were read.
struct HeaderDate {
  SYSTEMTIME time{};
  bool valid = false;
};
HeaderDate ParseHeaderDate(std::string_view text);

class CPower final : public ComObject<IIdfPower> {
 public:
  void Init(double minimum, double maximum, double nominal);
  HRESULT GetNominal(double* p) override;
  HRESULT GetMinimum(double* p) override;
  HRESULT GetMaximum(double* p) override;

 private:
  ~CPower() override = default;
  double minimum_ = MissingReal, maximum_ = MissingReal, nominal_ = MissingReal;
};

class CComponent final : public ComObject<IIdfComponent> {
 public:
  // Takes over the texts; takes its own references on the power and each extrusion.
  void Init(BSTR packageName, BSTR partNumber, CPower* power, const std::vector<CExtrusion*>& extrusions);
  HRESULT GetPackageName(BSTR* psName) override;
  HRESULT GetPartNumber(BSTR* psName) override;
  HRESULT GetExtrusions(IEnumIdfExtrusion** piEnum) override;
  HRESULT GetPower(IIdfPower** piPower) override;
  HRESULT GetMaximalPower(double* pValue) override;

 private:
  ~CComponent() override;
  BSTR packageName_ = nullptr, partNumber_ = nullptr;
  CPower* power_ = nullptr;
  std::vector<IIdfExtrusion*> extrusions_;
};

class CCompInstance final : public ComObject<IIdfCompRef, IIdfPlacement> {
 public:
  // Takes over the texts; decodes the side ("TOP"/"BOTTOM" exactly) and the placed status
  // (anything but "UNPLACED" is placed) and builds the placement transform. A placement that
  // lacks what its transform needs keeps no transform (GetTransform answers E_NOTIMPL).
  void Init(BSTR packageName, BSTR partNumber, BSTR refDesignator, double x, double y,
            double mountOffset, double rotation, std::string_view side, double boardThickness,
            std::string_view status);
  HRESULT GetPackageName(BSTR* psName) override;
  HRESULT GetPartNumber(BSTR* psName) override;
  HRESULT GetRefDesignator(BSTR* psName) override;
  HRESULT GetTransform(double pTransform[3][3], double pDisplacement[3]) override;
  HRESULT GetOrigin(IDFPOINT2* pPoint) override;
  HRESULT GetMountOffset(double* pOffset) override;
  HRESULT GetRotationAngle(double* pAngle) override;
  HRESULT GetBoardSide(IDFBOARDSIDE* pSide) override;
  HRESULT IsPlaced(std::int32_t* pPlaced) override;

 private:
  ~CCompInstance() override;
  BSTR packageName_ = nullptr, partNumber_ = nullptr, refDesignator_ = nullptr;
  double x_ = MissingReal, y_ = MissingReal, mountOffset_ = MissingReal, rotation_ = MissingReal;
  double boardThickness_ = MissingReal;
  IDFBOARDSIDE side_ = IDFBOARDSIDE_TOP;
  bool sideValid_ = false;
  bool transformValid_ = false;
  double matrix_[9] = {};
  double displacement_[3] = {};
  std::int32_t placed_ = 0;
};

class CBoard final : public ComObject<IIdfBoard, IIdfInformation> {
 public:
  // The board takes its own reference on every element. Throws std::bad_alloc.
  void SetContents(const std::vector<CExtrusion*>& extrusions, const std::vector<CDrilledHole*>& holes,
                   const std::vector<CCompInstance*>& instances);
  // Takes over both texts; parses the date.
  void SetInformation(BSTR name, std::string_view date, BSTR sourceSystem);
  HRESULT GetName(BSTR* psName) override;
  HRESULT GetExtrusions(IEnumIdfExtrusion** piEnum) override;
  HRESULT GetDrilledHoles(IEnumIdfDrilledHole** piEnum) override;
  HRESULT GetInstances(IEnumIdfInstance** piEnum) override;
  HRESULT GetSourceAppName(BSTR* psName) override;
  HRESULT GetCreationDateTime(SYSTEMTIME* pDateTime) override;

 private:
  ~CBoard() override;
  BSTR name_ = nullptr;
  HeaderDate date_;
  BSTR sourceSystem_ = nullptr;
  std::vector<IIdfDrilledHole*> holes_;
  std::vector<IIdfExtrusion*> extrusions_;
  std::vector<IIdfCompRef*> instances_;
};

class CLibrary final : public ComObject<IIdfLibrary, IIdfInformation> {
 public:
  void SetComponents(const std::vector<CComponent*>& components);
  void SetInformation(std::string_view date, BSTR sourceSystem);
  HRESULT GetComponents(IEnumIdfComponent** piEnum) override;
  HRESULT GetSourceAppName(BSTR* psName) override;
  HRESULT GetCreationDateTime(SYSTEMTIME* pDateTime) override;

 private:
  ~CLibrary() override;
  std::vector<IIdfComponent*> components_;
  HeaderDate date_;
  BSTR sourceSystem_ = nullptr;
};

}  // namespace crestle
