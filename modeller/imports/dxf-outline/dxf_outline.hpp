// Components from a drawing's outlines: the DXF reader groups the entities into outlines (by
// layer, colour or entity) with their boxes; each outline becomes a rectangle (flat) or a box of
// a kind the user chooses, all in one new group among the project objects.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

class CKelviaDoc;

struct DxfOutline {
  std::string name;
  std::array<double, 3> min{};
  std::array<double, 3> max{};
};

// An outline that received no point keeps the reader's start values.
bool DxfExtentsOutOfRange(const DxfOutline& outline);

enum DxfImportMethod : std::int32_t { kDxfByLayer = 0, kDxfByColour = 1, kDxfByEntity = 2 };

// The kind of each class of outlines and one property set per kind, made for one import: what
// the user edits in a kind's set goes to every later component given that kind.
class CDxfKindPrototypes {
 public:
  std::int32_t flatKind = kPropsPLT;
  std::int32_t solidKind = kPropsSBL;
  // The prototype of a kind (made on first use); null for a kind the program does not make.
  CModelProps* Prototype(std::int32_t kind);

 private:
  std::map<std::int32_t, Ref<CModelProps>> prototypes_;
};

// What the import asks of its surroundings: the options dialog and the component-type dialog.
class IDxfOutlineImportUi {
 public:
  virtual ~IDxfOutlineImportUi() = default;
  // The grouping method; false when cancelled.
  virtual bool ChooseMethod(std::int32_t& method) = 0;
  // The component-type dialog for one component: may change the kind current for its class of
  // outlines ("Continue"), tick "Assume this type for all components" and edit the import's
  // property set of a kind ("Properties...").
  virtual void ChooseKind(CCompObj& component, bool flat, std::int32_t& kind, bool& assume_for_all,
                          CDxfKindPrototypes& kinds) = 0;
  // The drawing's unit, asked when its header gives none: metres per drawing unit; false when
  // none is given (the drawing is then not imported).
  virtual bool ChooseUnit(double& /*metres_per_unit*/) { return false; }
};

// The command with a chosen path: the method, the drawing's extents (ReadDxfFile), its unit (the
// header's, else the one the user chooses), the group. Message "Unsupported DXF file format" when
// the reader fails; a drawing without a unit or without an entity that has an extent is refused
// with what it lacks. True when the group was added.
inline constexpr const char* kMsgDxfNoUnit =
    "%s does not give its drawing unit ($INSUNITS or $MEASUREMENT in its header) and none was chosen: it is "
    "not imported.";
inline constexpr const char* kMsgDxfNothing =
    "%s has nothing to import: components are made of LINE, POLYLINE, LWPOLYLINE, 3DFACE, CIRCLE, ARC, SOLID and "
    "TRACE entities that span a box.";
bool BuildDxfOutlineGroup(CKelviaDoc& doc, const std::string& path, IDxfOutlineImportUi& ui,
                          CDxfKindPrototypes& kinds);
// The group named `name` of the outlines with set extents, each typed through the dialog, added
// unless the project's reader would refuse it once saved (kMsgDxfGroupRefused, told; false).
inline constexpr const char* kMsgDxfGroupRefused = "The drawing cannot be imported: %s.";
bool AddDxfOutlineGroup(CKelviaDoc& doc, const std::string& name, std::int32_t method,
                        std::vector<DxfOutline>& outlines, IDxfOutlineImportUi& ui, CDxfKindPrototypes& kinds);

}  // namespace modeller
