// The package mode bar without its window: what it shows of the document's current object
// (name, nameplate, size page, position in the active container, enclosure side, which turns
// are allowed) and what "Apply" writes back in one undo step. The window binds its controls to
// these; the size pages' arithmetic is here too.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/model-base/transform.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

class CKelviaDoc;
class CNodeObj;

enum SizePageKind : int { kNoSizePage = -1, kBoxPage = 0, kRectPage = 1, kRectThickPage = 2, kInclinedBlockPage = 3 };

// Row and combo states: 0 edit and label enabled; 1 edit disabled, label enabled; 2 edit
// emptied and disabled, label disabled.
struct SizePageView {
  int kind = kNoSizePage;
  std::array<std::string, 3> labels;  // "dx, +X =": the container axis the object's axis lies on
  std::array<std::string, 3> values;  // in the current length unit
  bool enabled = false;
  bool has_thickness = false;         // the thickness row shows (thick rectangle, inclined block)
  std::string thickness;              // a thick rectangle's thickness, an inclined block's second height
  std::string length, angle;          // the inclined block's slope (length unit, angle unit)
  double second_height = 0.0;         // the inclined block's, SI
};

struct PackageModeBarView {
  bool has_object = false;
  std::string name, nameplate;
  bool name_enabled = false, nameplate_enabled = false;
  // By axis X, Y, Z: the axis label, and "90°", "180°", "270°".
  std::array<bool, 3> axis_label{};
  std::array<std::array<bool, 3>, 3> turns{};
  int side = -1;  // 0 "X min" ... 5 "Z max"; -1 not on a side
  int side_state = 2;
  std::array<std::string, 3> position;
  std::array<int, 3> position_state{2, 2, 2};
  SizePageView page;
  bool apply_enabled = false;
  std::string length_unit, angle_unit;  // the current units' names, for the labels
  // The origin anchor's mates, shown while the views' Mate tool is on.
  std::string anchor;               // the anchor's object
  std::vector<std::string> mates;   // the mated objects, in order (those without an object left out)
};

// What the user typed, as texts (the length unit's, formulas allowed in sizes and position).
struct PackageModeBarInput {
  std::string name, nameplate;
  std::array<std::string, 3> position;
  std::array<std::string, 3> size;
  std::string thickness;
};

class PackageModeBarFields {
 public:
  PackageModeBarFields(std::function<CKelviaDoc*()> document, const common::CUnitsTable& units);

  PackageModeBarView Refresh() const;
  // Writes name, nameplate, thickness, position and size in one step. The message when the
  // size page refuses its values (nothing of the size is applied then; the rest is).
  std::optional<std::string> Apply(const PackageModeBarInput& input);
  // The buttons: a turn about the axis by quarter turns; the object to side s of its enclosure.
  void Rotate(int axis, int quarter_turns);
  void ChooseSide(int side);
  // "Mate": the origin anchor's mates applied to the model. "Delete": with no mates the anchor
  // is reset, else the mate at `selected` goes (nothing without a selection); the bar's list
  // is told either way.
  void ApplyMates();
  void DeleteMate(int selected);
  // The inclined-block page while it is typed in (plain numbers in the current units, h2 in
  // SI): the slope (length, angle) of the sizes dy, dz, and the sizes of a slope; none while
  // either text is no number.
  std::optional<std::array<std::string, 2>> SlopeOfSizeTexts(const std::string& dy, const std::string& dz,
                                                             double h2) const;
  std::optional<std::array<std::string, 2>> SizesOfSlopeTexts(const std::string& length, const std::string& angle,
                                                              double h2) const;

 private:
  CKelviaDoc* Document() const { return document_ ? document_() : nullptr; }
  std::function<CKelviaDoc*()> document_;
  const common::CUnitsTable& units_;
};

// Which page suits the object (none for a point, a plain group...).
int SizePageOf(CNodeObj& node);
// "dx, -Z =": the size's letter and the signed container axis the object's local axis lies on.
std::string SizeLabel(const char* size_name, const common::CTransform& placement, int local_axis);
// The inclined block's slope from its sizes and back (h2: its second height).
void SlopeOfSizes(double dy, double dz, double h2, double& length, double& angle);
void SizesOfSlope(double length, double angle, double h2, double& dy, double& dz);
// A baffle's page gives its length in the y-z plane: the sizes to send keep its slant.
std::array<double, 3> BaffleSizes(const std::array<double, 3>& page, double current_y, double current_z);

}  // namespace modeller
