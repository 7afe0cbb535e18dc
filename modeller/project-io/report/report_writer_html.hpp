// The report as one HTML file: the project report of every run folder ("rep.dat") and the
// report command's HTML files. The viewer completes the run copy line by line, so the version
// marker, the section markers and the lines of labelled values keep their form.
#pragma once

#include "modeller/project-io/report/report_writer_to_file.hpp"

namespace modeller {

class CReportWriterHtml final : public CReportWriterToFile {
 public:
  using CReportWriterToFile::CReportWriterToFile;

 protected:
  void OnRaw(const std::string& text) override;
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
  void CellStart();
  void EndRow();
  void Value(bool in_table, const std::string& html);

  bool row_open_ = false;  // a table row's cells begun and its end not yet written
};

}  // namespace modeller
