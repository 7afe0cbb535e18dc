// The sections of the model's objects in a report: one writer group per selected object with
// its name, type, position and what is its own (geometry and property set, or layout), framed
// by the markers the viewer finds objects by. A plain group's children follow its section.
#pragma once

#include <string>

#include "common/model-base/transform.hpp"

namespace modeller {

class CReportWriter;
class CKelviaDoc;
class CGroupObj;
class CNodeObj;
class CModelProps;

// Raw text on a line of its own (the HTML writer keeps it, the others drop it).
void WriteMarker(CReportWriter& w, const std::string& marker);
// The escaped path of a node from the model root, as markers name it.
std::string MarkerName(const CNodeObj& node, const CNodeObj* root);

struct ObjectSectionOptions {
  bool markers = true;    // the viewer's pair for result values
  bool selection = true;  // only objects the report settings include
};

void ReportObject(CReportWriter& w, CKelviaDoc& doc, CNodeObj& node, const common::CTransform& placement,
                  const std::string& parent_name, ObjectSectionOptions options);
// Children [first, first + count) of `group` (count < 0: all from `first`).
void ReportGroupChildren(CReportWriter& w, CKelviaDoc& doc, CGroupObj& group, int first, int count,
                         const common::CTransform& placement, const std::string& name, ObjectSectionOptions options);

// The power of an assembly: every component not switched off that has a power value, by its
// constant in steady runs and its table's largest value in transient ones.
double AssemblyPower(CNodeObj& node, bool transient);

// A property set's fields as its kind declares them (name, unit, value), in a titled group; an
// inner heat source as a group of its own. Fields of old records only are left out.
void WritePropertyFields(CReportWriter& w, CModelProps& set, const std::string& title);

}  // namespace modeller
