// The report as an XML file for further processing: the content and order of the HTML report,
// labels, units and values as elements of their own, no markers and no pictures.
#pragma once

#include "modeller/project-io/report/report_writer_to_file.hpp"

namespace modeller {

class CReportWriterXml final : public CReportWriterToFile {
 public:
  using CReportWriterToFile::CReportWriterToFile;

 protected:
  void OnBeginDocument() override;
  void OnEndDocument() override;
  void OnBeginSection(bool expanded) override;
  void OnEndSection() override;
  void OnBeginGroup() override;
  void OnEndGroup() override;
  void OnBeginTable() override;
  void OnNextRow() override;
  void OnEndTable() override;
  void OnLabel() override;
  void OnQuotedText(bool in_table, const std::string& text) override;
  void OnBool(bool in_table, bool value) override;
  void OnText(bool in_table, const std::string& text) override;
  void OnInt64(bool in_table, std::int64_t value) override;
  void OnDouble(bool in_table, double value) override;
  void OnVector(bool in_table, const double value[3], bool lower_case) override;

 private:
  // A cell's property: the row's group at its first column, then the column's name and unit.
  void CellStart();
  void Value(bool in_table, const std::string& text);
};

}  // namespace modeller
