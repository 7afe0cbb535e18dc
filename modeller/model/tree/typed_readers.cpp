#include "modeller/model/tree/typed_readers.hpp"

namespace modeller {

void ReadNodeObj(Archive& ar, Ref<CNodeObj>& out) { ReadCounted(ar, out); }
void ReadGroupObj(Archive& ar, Ref<CGroupObj>& out) { ReadCounted(ar, out); }
void ReadContainerObj(Archive& ar, Ref<CContainerObj>& out) { ReadCounted(ar, out); }
void ReadMateAnchor(Archive& ar, Ref<CMateAnchor>& out) { ReadCounted(ar, out); }
void ReadSmBoundaryData(Archive& ar, Ref<CSmBoundaryData>& out) { ReadCounted(ar, out); }
void ReadNodeNotes(Archive& ar, Ref<CNodeNotes>& out) { ReadCounted(ar, out); }

}  // namespace modeller
