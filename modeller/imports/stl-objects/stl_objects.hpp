// Model objects from imported STL bodies: one object per body of its import kind (a detailed
// imported object, a board holding one, a component of the body's bounding size, or an LED),
// and the import of chosen bodies as one assembly group into the document.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace modeller {

// The body's object, placed nowhere yet: its name, size and origin from `data`; null for a kind
// outside the table or a body without bounds.
Ref<CNodeObj> MakeImportedObject(const CStlImportData& data, const CStlObject& body);

// What the saved project could not hold of the body: a corner beyond the largest model (its
// file and line or facet, the value), else what the project's reader refuses in `made` (its
// file, the object and the value); empty when nothing. `made` may be null (the corner alone).
std::string ImportRefusal(const CStlObject& body, std::int32_t unit, CNodeObj* made);

// Makes the body's object in `parent` (the body keeps a reference to it as its created object).
// An object the body made before is dropped first: deleted when nothing else holds it, else
// taken out of `doc`'s model (the tree hint). `data` gives the name, the unit and the origin (the
// minimum of its bounds).
void CreateImportedObject(const CStlImportData& data, CGroupObj& parent, CStlObject& body, CKelviaDoc* doc);

// The chosen bodies become objects of one group named after `assembly`, which the caller keeps
// in `group` between imports (a group the model no longer holds is made anew). A new group is
// added at the model's top container, where the solver sees its bodies, as one undo step and
// made current; a group already there is made current again; either sends the tree hint and
// marks the document modified. The number of objects made. A body the project reader would
// refuse once saved (a corner beyond the largest model, a value outside a field's range) makes
// the import make nothing: the message (kMsgStlBodyRefused, naming the file, where, and the
// value) is shown and given in `refused`.
std::size_t ImportStlParts(CKelviaDoc& doc, const CStlObject& assembly, const std::vector<CStlObject*>& parts,
                           std::int32_t unit, common::Ref<CGroupObj>& group, std::string* refused = nullptr);

inline constexpr const char* kMsgStlBodyRefused = "The body cannot be imported: %s.";

}  // namespace modeller
