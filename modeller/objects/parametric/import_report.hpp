// The report section of an imported body: the approximation's step along each axis and, when the
// writer asks for detail items, how well the approximated volume matches the body's.
#pragma once

namespace modeller {

class CImportObj;
class CReportWriter;

void WriteImportedBodyReport(const CImportObj& body, CReportWriter& report);
// Adds the section to the kind's hooks, keeping the others (its dialogs) as they are.
void RegisterImportedBodyReport();

}  // namespace modeller
