// The reading state of one load: the file's lines, the current line, the registered sections
// and the caller's progress listener (borrowed for the load). The model loader derives from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/crestle_interfaces.hpp"
#include "parser/record_types.hpp"

namespace crestle {

class CIdfReader {
 public:
  CIdfReader();

  // Reads the file into lines (a closing "." line is added); -1 when it cannot be opened, else
  // a non-negative number. Throws std::bad_alloc when memory runs out.
  int ReadLines(const std::string& path);
  // Reads the next section occurrence from the current line and moves past it.
  void ReadSection();
  // Reads every section to the end of the lines, then rewinds every registered section.
  // Throws kFileCutShort when the file ends inside a section.
  void ReadAllSections();
  // The first registered section whose start keyword occurs in the upper-cased line, or null.
  CSection* FindSection(const std::string& line) const;
  // Reports the fraction of lines before `position`; throws "import terminated" on cancel.
  void ReportProgress(std::size_t position);
  // Empties the lines and deletes every registered section.
  void ClearState();

  CSection* RegisterSection(std::string start, std::string end, SectionMode mode);
  void SetListener(IProgressListener* listener) { listener_ = listener; }
  IProgressListener* Listener() const { return listener_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::size_t CurrentLine() const { return current_; }

 private:
  std::vector<std::string> lines_;
  std::size_t current_ = 0;
  bool cutShort_ = false;  // the last read ended inside a section
  std::vector<std::unique_ptr<CSection>> sections_;
  IProgressListener* listener_ = nullptr;
};

}  // namespace crestle
