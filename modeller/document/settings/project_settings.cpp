#include "modeller/document/settings/project_settings.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"

namespace modeller {

const ClassInfo CReportFileSettings::kClass =
    common::ClassOf<CReportFileSettings>("CReportFileSettings", nullptr, CReportFileSettings::kSchema);
const ClassInfo CProjectSettings::kClass =
    common::ClassOf<CProjectSettings>("CProjectSettings", nullptr, CProjectSettings::kSchema);

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegReport(CReportFileSettings::kClass);
const common::ClassRegistration kRegProject(CProjectSettings::kClass);
}  // namespace

std::string GetReportFileExtension(std::int32_t kind) {
  if (kind == 0) return "htm";
  if (kind == 1) return "xml";
  return {};
}

void CReportFileSettings::ClearPath() {
  CExternalFileSettings::ClearPath();
  kind = 0;
  sections = 3;
  saveReportFile = 1;
  objects.clear();
}

bool CReportFileSettings::IncludesObject(const std::string& full_name) const {
  if (reportEverything) return true;
  for (const std::string& name : objects)
    if (name == full_name) return true;
  return false;
}

void CReportFileSettings::serialize(Archive& ar) {
  if (ar.isStoring()) {
    CExternalFileSettings::serialize(ar);
    ar.writeI32(kind);
    ar.writeI32(sections);
    ar.writeI32(saveReportFile);
    ar.writeI32(static_cast<std::int32_t>(objects.size()));
    for (const std::string& name : objects) ar.writeString(name);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (auto* doc = ar.context<common::IDocumentPath>()) setDocument(doc);
  CExternalFileSettings::serialize(ar);
  ar.readI32();
  kind = 0;  // reports are written as HTML whatever was stored
  sections = ar.readI32();
  saveReportFile = ar.readI32();
  objects.clear();
  if (schema == 0) return;
  const std::uint32_t count = ar.readU32();
  ar.checkCount(count, 1);
  objects.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) objects.push_back(ar.readString());
}

CProjectSettings::CProjectSettings(const common::IDocumentPath* document) : document_(document) { SetDefaults(); }

void CProjectSettings::SetDefaults() {
  snapRadius = 0.01;
  snapStep[0] = snapStep[1] = snapStep[2] = 0.001;
  closeSpacingThreshold = 0.001;
  closeSpacingFloor = 1e-7;
  reservedExponent = 7;
  ResetMinObjectSize();
  if (!report_) report_ = std::make_unique<CReportFileSettings>(document_);
  report_->ClearPath();
  SetRelativeStepExponent(3);
}

void CProjectSettings::ResetMinObjectSize() {
  minObjectSize = 1e-6;
  minObjectSizeDigits = 6;
  minObjectSizeDefault = true;
}

void CProjectSettings::SetMinObjectSize(double size) {
  minObjectSize = size;
  minObjectSizeDigits = static_cast<std::int32_t>(std::ceil(-std::log10(size)));
  minObjectSizeDefault = false;
}

void CProjectSettings::SetRelativeStepExponent(std::int32_t n) {
  relativeStepExponent = n;
  relativeStep = std::pow(10.0, -n);
}

void CProjectSettings::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(minObjectSizeDigits);
    ar.writeI32(reservedExponent);
    ar.writeF64(snapRadius);
    for (double s : snapStep) ar.writeF64(s);
    ar.writeI32(relativeStepExponent);
    ar.writeF64(closeSpacingThreshold);
    ar.writeF64(closeSpacingFloor);
    ar.writeObject(report_.get());
    ar.writeF64(minObjectSize);
    ar.writeU8(minObjectSizeDefault ? 1 : 0);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (auto* doc = ar.context<common::IDocumentPath>()) document_ = doc;
  minObjectSizeDigits = ar.readI32();
  reservedExponent = ar.readI32();
  if (schema < 2) {
    ar.readI32();
    ar.readI32();
  }
  snapRadius = ar.readF64();
  for (double& s : snapStep) s = ar.readF64();
  closeSpacingThreshold = 0.0001;
  closeSpacingFloor = 1e-7;
  if (schema >= 1) {
    ar.readI32();  // the relative step is always 10^-3
    closeSpacingThreshold = ar.readF64();
    if (schema >= 2) closeSpacingFloor = ar.readF64();
  } else {
    ar.readF64();
  }
  report_.reset();
  if (schema < 3) {
    report_ = std::make_unique<CReportFileSettings>(document_);
    report_->ClearPath();
  } else {
    bool is_new = false;
    common::Persistent* read = ar.readObject(&CReportFileSettings::kClass, &is_new);
    if (read == nullptr || !is_new) ar.fail(common::ArchiveCause::BadClass, "report file settings missing");
    report_.reset(static_cast<CReportFileSettings*>(read));
    report_->setDocument(document_);
  }
  if (schema < 4) {
    minObjectSize = 1e-6;
    minObjectSizeDefault = true;
  } else {
    minObjectSize = ar.readF64();
    // Its digits come from a logarithm: a size that is not a positive number cannot be a tolerance.
    if (!(minObjectSize > 0.0) || !std::isfinite(minObjectSize))
      ar.fail(common::ArchiveCause::Generic, "minimum object size out of range");
    minObjectSizeDigits = static_cast<std::int32_t>(std::ceil(-std::log10(minObjectSize)));
    if (schema >= 5)
      minObjectSizeDefault = ar.readU8() != 0;
    else
      minObjectSizeDefault = std::fabs(minObjectSize - 1e-6) / 1e-6 < 1e-5;
  }
  if (schema == 6) ar.readF64();
  SetRelativeStepExponent(3);
}

}  // namespace modeller
