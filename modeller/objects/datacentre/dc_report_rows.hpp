// The units' rows of the project report and of the information page, through the report
// writer's vocabulary: the full form (labelled values, the openings' and servers' tables) and
// the short form of the report's summary tables.
#pragma once

namespace modeller {

class CCoolMdl;
class CReportWriter;

void WriteUnitReportRows(const CCoolMdl& unit, CReportWriter& report, bool full);
// Registers the rows as each kind's report section.
void RegisterDataCentreReports();

}  // namespace modeller
