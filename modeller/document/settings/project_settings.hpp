// Project-wide editing tolerances and aids (snapping, closely-spaced grid lines, minimum object
// size) and the settings of the project report file, kept in the project file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/files/external_file_settings.hpp"

namespace modeller {

using common::Archive;
using common::ClassInfo;

// "htm" for 0, "xml" for 1, empty otherwise.
std::string GetReportFileExtension(std::int32_t kind);

class CReportFileSettings : public common::RecordOf<CReportFileSettings, 1>, public common::CExternalFileSettings {
 public:
  static const ClassInfo kClass;

  explicit CReportFileSettings(const common::IDocumentPath* document = nullptr) : CExternalFileSettings(document) {}
  void serialize(Archive& ar) override;
  void ClearPath() override;
  std::string GetDefaultExtension() const override { return GetReportFileExtension(kind); }
  bool IncludesObject(const std::string& full_name) const;

  std::int32_t kind = 0;      // 0 HTML, 1 XML
  std::int32_t sections = 3;  // 0x01 interior, 0x02 enclosure, 0x04 grid, 0x10 solver, 0x20 global
  std::int32_t saveReportFile = 1;
  std::vector<std::string> objects;
  bool reportEverything = false;  // transient
};

class CProjectSettings : public common::RecordOf<CProjectSettings, 7> {
 public:
  static const ClassInfo kClass;

  explicit CProjectSettings(const common::IDocumentPath* document = nullptr);
  void serialize(Archive& ar) override;

  void SetDefaults();
  void ResetMinObjectSize();
  void SetMinObjectSize(double size);
  void SetRelativeStepExponent(std::int32_t n);
  CReportFileSettings& ReportFile() { return *report_; }

  double snapRadius = 0.01;
  double snapStep[3] = {0.001, 0.001, 0.001};
  std::int32_t relativeStepExponent = 3;
  double relativeStep = 0.001;
  double closeSpacingThreshold = 0.001;
  double closeSpacingFloor = 1e-7;
  std::int32_t minObjectSizeDigits = 6;
  double minObjectSize = 1e-6;
  bool minObjectSizeDefault = true;
  std::int32_t reservedExponent = 7;

 private:
  const common::IDocumentPath* document_;
  std::unique_ptr<CReportFileSettings> report_;
};

}  // namespace modeller
