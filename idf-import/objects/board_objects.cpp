#include "objects/board_objects.hpp"

#include <cmath>
#include <numbers>

#include "core/object_texts.hpp"
#include "objects/idf_enum.hpp"

namespace crestle {

namespace {

// Takes every object's interface I (one reference each) into `out`.
template <class I, class T>
void TakeReferences(const std::vector<T*>& objects, std::vector<I*>& out) {
  out.reserve(objects.size());  // may throw before any reference is taken
  for (T* object : objects) out.push_back(object->template As<I>());
}

template <class I>
void ReleaseAll(std::vector<I*>& items) {
  for (I* item : items) item->Release();
  items.clear();
}

HRESULT CopyDate(const HeaderDate& date, SYSTEMTIME* out) {
  if (!out) return E_POINTER;
  if (!date.valid) return E_NOTIMPL;
  *out = date.time;
  return S_OK;
}

}  // namespace

HeaderDate ParseHeaderDate(std::string_view text) {
  HeaderDate date;
  std::size_t pos = 0;
  const auto readNumber = [&](std::uint16_t& out) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' ||
                                 text[pos] == '\r' || text[pos] == '\v' || text[pos] == '\f')) {
      ++pos;
    }
    if (pos < text.size() && text[pos] == '+') ++pos;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + static_cast<std::uint32_t>(text[pos++] - '0');
      if (value > 0xFFFF) return false;
      ++digits;
    }
    if (digits == 0) return false;
    out = static_cast<std::uint16_t>(value);
    return true;
  };
  const auto skipOne = [&] {
    if (pos >= text.size()) return false;
    ++pos;
    return true;
  };
  SYSTEMTIME& t = date.time;
  date.valid = readNumber(t.wYear) && skipOne() && readNumber(t.wDay) && skipOne() &&
               readNumber(t.wMonth) && skipOne() && readNumber(t.wHour) && skipOne() &&
               readNumber(t.wMinute) && skipOne() && readNumber(t.wSecond);
  t.wDayOfWeek = 0;
  t.wMilliseconds = 0;
  return date;
}

void CPower::Init(double minimum, double maximum, double nominal) {
  minimum_ = minimum, maximum_ = maximum, nominal_ = nominal;
}
HRESULT CPower::GetNominal(double* p) { return GetNumber(nominal_, p); }
HRESULT CPower::GetMinimum(double* p) { return GetNumber(minimum_, p); }
HRESULT CPower::GetMaximum(double* p) { return GetNumber(maximum_, p); }

void CComponent::Init(BSTR packageName, BSTR partNumber, CPower* power,
                      const std::vector<CExtrusion*>& extrusions) {
  packageName_ = packageName;
  partNumber_ = partNumber;
  if (power) {
    power->AddRef();
    power_ = power;
  }
  TakeReferences(extrusions, extrusions_);
}

CComponent::~CComponent() {
  ReleaseAll(extrusions_);
  if (power_) power_->Release();
  SysFreeString(packageName_);
  SysFreeString(partNumber_);
}

HRESULT CComponent::GetPackageName(BSTR* p) { return CopyText(packageName_, p); }
HRESULT CComponent::GetPartNumber(BSTR* p) { return CopyText(partNumber_, p); }
HRESULT CComponent::GetExtrusions(IEnumIdfExtrusion** p) {
  return MakeEnumerator(extrusions_, 0, static_cast<IIdfComponent*>(this), p);
}
HRESULT CComponent::GetPower(IIdfPower** p) {
  if (!p) return E_POINTER;
  if (!power_) return E_NOTIMPL;
  return power_->QueryInterface(IID_IIdfPower, reinterpret_cast<void**>(p));
}
HRESULT CComponent::GetMaximalPower(double* p) {
  if (!p) return E_POINTER;
  return power_ ? power_->GetMaximum(p) : E_NOTIMPL;
}

void CCompInstance::Init(BSTR packageName, BSTR partNumber, BSTR refDesignator, double x, double y,
                         double mountOffset, double rotation, std::string_view side,
                         double boardThickness, std::string_view status) {
  packageName_ = packageName, partNumber_ = partNumber, refDesignator_ = refDesignator;
  x_ = x, y_ = y, mountOffset_ = mountOffset, rotation_ = rotation;
  boardThickness_ = boardThickness;
  placed_ = status == "UNPLACED" ? 0 : 1;
  sideValid_ = side == "TOP" || side == "BOTTOM";
  side_ = side == "BOTTOM" ? IDFBOARDSIDE_BOTTOM : IDFBOARDSIDE_TOP;
  transformValid_ = false;
  // The loader keeps a number the file does not give as one as no number (so the importer can
  // name the part): no transform from it either.
  const auto given = [](double v) { return !IsMissing(v) && std::isfinite(v); };
  if (!sideValid_ || !given(rotation) || !given(x) || !given(y)) return;
  // A rotation so large that its radians overflow gives no angle: no transform, as for a
  // missing rotation, rather than a matrix of NaNs handed out as a success.
  const double theta = rotation * std::numbers::pi / 180.0;
  if (!std::isfinite(theta)) return;
  const double c = std::cos(theta), s = std::sin(theta);
  if (side_ == IDFBOARDSIDE_TOP) {
    const double m[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    std::copy(m, m + 9, matrix_);
    displacement_[0] = x, displacement_[1] = y, displacement_[2] = 0;
    transformValid_ = true;
    return;
  }
  // Bottom side: the top-side matrix with its first and third rows negated, lifted by the board
  // thickness and the mounting offset. Without either the placement keeps no transform rather
  // than failing the whole board.
  if (!given(mountOffset) || !given(boardThickness)) return;
  const double m[9] = {-c, -s, 0, -s, c, 0, 0, 0, -1};
  std::copy(m, m + 9, matrix_);
  displacement_[0] = x, displacement_[1] = y, displacement_[2] = boardThickness + mountOffset;
  transformValid_ = true;
}

CCompInstance::~CCompInstance() {
  SysFreeString(packageName_);
  SysFreeString(partNumber_);
  SysFreeString(refDesignator_);
}

HRESULT CCompInstance::GetPackageName(BSTR* p) { return CopyText(packageName_, p); }
HRESULT CCompInstance::GetPartNumber(BSTR* p) { return CopyText(partNumber_, p); }
HRESULT CCompInstance::GetRefDesignator(BSTR* p) { return CopyText(refDesignator_, p); }

HRESULT CCompInstance::GetTransform(double pTransform[3][3], double pDisplacement[3]) {
  if (!pTransform || !pDisplacement) return E_POINTER;
  if (!transformValid_) return E_NOTIMPL;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) pTransform[i][j] = matrix_[3 * i + j];
    pDisplacement[i] = displacement_[i];
  }
  return S_OK;
}
HRESULT CCompInstance::GetOrigin(IDFPOINT2* p) { return GetPoint(x_, y_, p); }
HRESULT CCompInstance::GetMountOffset(double* p) { return GetNumber(mountOffset_, p); }
HRESULT CCompInstance::GetRotationAngle(double* p) { return GetNumber(rotation_, p); }
HRESULT CCompInstance::GetBoardSide(IDFBOARDSIDE* p) {
  if (!p) return E_POINTER;
  if (!sideValid_) return E_NOTIMPL;
  *p = side_;
  return S_OK;
}
HRESULT CCompInstance::IsPlaced(std::int32_t* p) {
  if (!p) return E_POINTER;
  *p = placed_;
  return S_OK;
}

void CBoard::SetContents(const std::vector<CExtrusion*>& extrusions,
                         const std::vector<CDrilledHole*>& holes,
                         const std::vector<CCompInstance*>& instances) {
  TakeReferences(extrusions, extrusions_);
  TakeReferences(holes, holes_);
  TakeReferences(instances, instances_);
}

void CBoard::SetInformation(BSTR name, std::string_view date, BSTR sourceSystem) {
  name_ = name;
  sourceSystem_ = sourceSystem;
  date_ = ParseHeaderDate(date);
}

CBoard::~CBoard() {
  ReleaseAll(holes_);
  ReleaseAll(extrusions_);
  ReleaseAll(instances_);
  SysFreeString(name_);
  SysFreeString(sourceSystem_);
}

HRESULT CBoard::GetName(BSTR* p) {
  if (!p) return E_POINTER;
  if (!name_) {
    *p = nullptr;
    return E_NOTIMPL;
  }
  return CopyText(name_, p);
}
HRESULT CBoard::GetExtrusions(IEnumIdfExtrusion** p) {
  return MakeEnumerator(extrusions_, 0, static_cast<IIdfBoard*>(this), p, OnEmpty::ClearOut);
}
HRESULT CBoard::GetDrilledHoles(IEnumIdfDrilledHole** p) {
  return MakeEnumerator(holes_, 0, static_cast<IIdfBoard*>(this), p, OnEmpty::ClearOut);
}
HRESULT CBoard::GetInstances(IEnumIdfInstance** p) {
  return MakeEnumerator(instances_, 0, static_cast<IIdfBoard*>(this), p, OnEmpty::ClearOut);
}
HRESULT CBoard::GetSourceAppName(BSTR* p) {
  if (!p) return E_POINTER;
  if (!sourceSystem_) {
    *p = nullptr;
    return E_NOTIMPL;
  }
  return CopyText(sourceSystem_, p);
}
HRESULT CBoard::GetCreationDateTime(SYSTEMTIME* p) { return CopyDate(date_, p); }

void CLibrary::SetComponents(const std::vector<CComponent*>& components) {
  TakeReferences(components, components_);
}
void CLibrary::SetInformation(std::string_view date, BSTR sourceSystem) {
  sourceSystem_ = sourceSystem;
  date_ = ParseHeaderDate(date);
}
CLibrary::~CLibrary() {
  ReleaseAll(components_);
  SysFreeString(sourceSystem_);
}
HRESULT CLibrary::GetComponents(IEnumIdfComponent** p) {
  return MakeEnumerator(components_, 0, static_cast<IIdfLibrary*>(this), p);
}
HRESULT CLibrary::GetSourceAppName(BSTR* p) {
  if (!p) return E_POINTER;
  if (!sourceSystem_) {
    *p = nullptr;
    return E_NOTIMPL;
  }
  return CopyText(sourceSystem_, p);
}
HRESULT CLibrary::GetCreationDateTime(SYSTEMTIME* p) { return CopyDate(date_, p); }

}  // namespace crestle
