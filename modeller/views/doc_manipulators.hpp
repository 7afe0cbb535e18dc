// What a drag in a view changes: the current object's place (kind 0) or size (kind 1), or the
// grid editor's selected line (kind 2). Every step starts again from the state at the drag's
// start, so snapping never adds up; the view shows the step's result, and only a committed end
// changes the model, in one undo step: a cancelled drag leaves model and undo history as they
// were.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/grid/editor/grid_ui.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

class CKelviaDoc;
class CNodeObj;

namespace manipulation {
inline constexpr int kPosition = 0, kSize = 1, kGridLine = 2, kZoneSize = 3;
}

// Where a moved coordinate ends on one axis: onto another object's face within the tolerance,
// else onto the step's lattice; the result is the shift from the start.
struct AxisSnap {
  std::vector<double> own, other;  // face coordinates of the moved object and of the others, sorted
  bool to_objects = true;
  bool to_steps = false;  // the project's step, else the automatic one
  double project_step = 0, automatic_step = 0, tolerance = 0;

  // `start` the moved coordinate (translation or face) at the drag's start; `faces`: the own
  // coordinates that may meet another face (all of them for a move, the moving face for a size).
  double Snap(double start, double shift, const std::vector<double>& faces) const;
};

// The automatic step: `scale` x `factor` in the current length unit, up to a power of ten, in
// metres again; 0 (no step snapping) when the product is not positive.
double AutomaticStep(double scale, double factor, const common::CUnitsTable& units);

class CDocManipulator {
 public:
  // A manipulator let go of, ended or not, ends the document's manipulating.
  virtual ~CDocManipulator();
  // `displacement`: from the drag's start, in the active container's axes.
  virtual void DragTo(const double displacement[3]) = 0;
  // Commit: the model takes the last step in one undo step; true when it changed.
  virtual bool End(bool commit) = 0;

 private:
  friend std::unique_ptr<CDocManipulator> BeginManipulation(CKelviaDoc&, CGridUi*, int, const double[3], double);
  CKelviaDoc* manipulating_ = nullptr;
};

// Kinds 0 and 1 on the current object.
class CCurObjManipulator : public CDocManipulator {
 public:
  // `direction` per container axis: 0 fixed, else free (move) or the face that moves, +1 the
  // upper, -1 the lower (size). `scale`: the view's extent (not above 0: the model's size).
  CCurObjManipulator(CKelviaDoc& doc, int kind, const double direction[3], double scale);
  bool Begin();
  void DragTo(const double displacement[3]) override;
  bool End(bool commit) override;

  // The step's result in the active container: the object's translation and its box.
  const common::TPoint3D& Translation() const { return translation_; }
  const TBox3D& Box() const { return box_; }
  const TBox3D& StartBox() const { return start_box_; }
  const AxisSnap& Snap(int axis) const { return snap_[static_cast<std::size_t>(axis)]; }

 private:
  CKelviaDoc& doc_;
  int kind_;
  double direction_[3];
  double scale_;
  CNodeObj* object_ = nullptr;
  common::TPoint3D start_translation_{0, 0, 0}, translation_{0, 0, 0};
  TBox3D start_box_, box_, limit_;
  std::array<AxisSnap, 3> snap_;
};

// Kind 2: the selected, user-placed grid line along its axis, on a lattice of 10 micrometres.
class CGridLineManipulator : public CDocManipulator {
 public:
  static constexpr double kStep = 1e-5;
  explicit CGridLineManipulator(CGridUi& editor) : editor_(editor) {}
  bool Begin();
  void DragTo(const double displacement[3]) override;
  bool End(bool commit) override;
  const GridLine& Line() const { return line_; }
  double StartCoordinate() const { return start_; }
  double Coordinate() const { return coordinate_; }

 private:
  CGridUi& editor_;
  GridLine line_;
  double start_ = 0, coordinate_ = 0;
};

// The manipulator of a kind the document's edit mode offers (build: 0, 1; components: 0, 1;
// grid: 2), begun; null when refused. While it lives the document is manipulating.
std::unique_ptr<CDocManipulator> BeginManipulation(CKelviaDoc& doc, CGridUi* editor, int kind, const double direction[3],
                                                   double scale);
bool EndManipulation(CKelviaDoc& doc, std::unique_ptr<CDocManipulator> manipulator, bool commit);

}  // namespace modeller
