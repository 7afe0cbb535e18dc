// A report streamed into a file. The text goes to a temporary name beside the target and takes
// the target's name only when it is complete, so a report that fails midway leaves the file
// that was there before.
#pragma once

#include <fstream>
#include <string>

#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

class CReportWriterToFile : public CReportWriter {
 public:
  using CReportWriter::CReportWriter;
  // Removes an unfinished file.
  ~CReportWriterToFile() override;
  // Opens the file and starts the document; false when it cannot be created or one is open.
  bool Open(const std::string& path);
  // Ends the document and gives it the target's name; false (no file left) when a write failed.
  bool Close();

 protected:
  std::ostream& Out() { return out_; }

 private:
  std::ofstream out_;
  std::string path_, temporary_;
};

// "&", "<", ">" and '"' as entities, and "'" too where `apostrophes`: the text of an HTML or
// XML element or attribute.
std::string EscapeMarkup(const std::string& text, bool apostrophes = false);

}  // namespace modeller
