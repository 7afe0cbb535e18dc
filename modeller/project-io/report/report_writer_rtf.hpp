// The report as rich text held in a string: the board report page and the copies of the
// information page. Names and values are escaped (braces, backslashes, characters beyond
// ASCII); units follow the hidden link prefix "www." so that a click on one names its unit.
#pragma once

#include <locale>
#include <string>

#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

class CReportWriterRtf final : public CReportWriter {
 public:
  // Integers are grouped as `numbers` groups them (the user's locale unless told).
  CReportWriterRtf(const IReportElementInfoProvider& info, const common::CUnitsTable* units, bool details,
                   std::locale numbers = UserLocale());
  // Starts the document with its header; Close ends it.
  void Open();
  void Close();
  const std::string& Text() const { return text_; }
  void Indent() override { indent_ += 200; }
  void Outdent() override { indent_ -= 200; }

  static std::locale UserLocale();

 protected:
  void OnBeginSection(bool expanded) override;
  void OnEndSection() override { indent_ -= 300; }
  void OnBeginGroup() override;
  void OnEndGroup() override { indent_ -= 300; }
  void OnBeginTable() override;
  void OnEndTable() override { text_ += "\\par\n"; }
  void OnLabel() override;
  void OnQuotedText(bool in_table, const std::string& text) override;
  void OnBool(bool in_table, bool value) override;
  void OnText(bool in_table, const std::string& text) override;
  void OnInt64(bool in_table, std::int64_t value) override;
  void OnDouble(bool in_table, double value) override;
  void OnVector(bool in_table, const double value[3], bool lower_case) override;

 private:
  void Heading(const char* size);
  void TabStops();
  void Cell(bool in_table, const std::string& rich);
  std::string UnitText(const common::CUnitDef& unit) const;

  std::string text_;
  int indent_ = 100;
  std::locale numbers_;
};

}  // namespace modeller
