// The scripted run's "study" commands over the parametric study of the open project:
//   study parametrize row PATH PROPERTY VALUE...  a row: the object below the active container,
//                                                 the property by number or name, values in
//                                                 the property's current unit
//   study parametrize clear                       no rows, no cases
//   study parametrize save BATCHFILE              the case map, one project a case beside the
//                                                 batch file, the batch file and the page
#pragma once

#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

struct StudyCommandResult {
  bool ok = true;
  std::string text;                // the result line, or why the command failed
  std::vector<std::string> lines;  // details for the log
};

// The batch queue's file listing the case projects, as the study's Save Files writes it.
bool WriteStudyBatch(const std::vector<std::string>& projects, const std::string& path);

StudyCommandResult RunStudyCommand(CKelviaDoc& doc, const std::vector<std::string>& args,
                                   const common::CUnitsTable& units);

}  // namespace modeller
