// One object read from an archive with the class the caller expects: another stored class
// fails with the archive's bad-class error. The result holds one reference (null for a stored
// null object).
#pragma once

#include "modeller/model/tree/boundary_data.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_notes.hpp"

namespace modeller {

void ReadNodeObj(Archive& ar, Ref<CNodeObj>& out);
void ReadGroupObj(Archive& ar, Ref<CGroupObj>& out);
void ReadContainerObj(Archive& ar, Ref<CContainerObj>& out);
void ReadMateAnchor(Archive& ar, Ref<CMateAnchor>& out);
void ReadSmBoundaryData(Archive& ar, Ref<CSmBoundaryData>& out);
void ReadNodeNotes(Archive& ar, Ref<CNodeNotes>& out);

}  // namespace modeller
