// The composite-object constructors without a window: the document puts an empty group into the
// model, the form fills it at its opening and at every Apply with its builder, OK keeps it and
// Cancel hands it back to the document, which takes it out again. The last values of each
// constructor are kept for the program's run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "common/model-base/obj_base.hpp"
#include "modeller/forms/composite/composite_builders.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

namespace constructor_controls {
inline constexpr int kName = 10415, kShape = 10360, kSizeX = 10368, kSizeY = 10369, kSizeZ = 10370, kSegments = 10462;
inline constexpr int kQuadrant0 = 10382;  // 10382..10385: quadrants 0..3
inline constexpr int kProperties = 10452, kHollow = 10685, kInterior = 10682;
inline constexpr int kArc = 10407, kStartAngle = 10465, kEndAngle = 10386, kWall = 10487;
inline constexpr int kIncName = 10233, kIncWidth = 10241, kIncDepth = 10227, kIncHeight = 10229, kIncOverhang = 10234,
                     kIncLength = 10231, kIncAlpha = 10225, kIncEndShape = 10237, kIncProperties = 10236;
inline constexpr int kInteriorTooLarge = 967, kEqualAngles = 450, kAngleOutOfRange = 449;
}  // namespace constructor_controls

// The values each constructor starts from, as its last build left them.
struct LastConstructorValues {
  struct Round {
    double size[3] = {0.1, 0.1, 0.1};
    std::int32_t shape = 0, segments = 1;
    QuadrantFlags quadrants{1, 1, 1, 1};
  };
  Round blockWithHole;
  Round cutout{{0.1, 0.1, 0.1}, 0, 2, {1, 1, 1, 1}};
  Round sector;
  std::int32_t sectorHollow = 0;
  double sectorInterior = 0.02;
  Round hollowCylinder;
  double startAngle = 0, endAngle = std::numbers::pi, wall = 0.001;
  std::int32_t endShape = 0;
  double depth = 0.1, height = 0.1, width = 0.1, alpha = 0;
};

class CConstructorForm : public CPropDlgBaseForm {
 public:
  CConstructorForm(FormHost host, CGroupObj& group, std::string caption, int name_control);
  ~CConstructorForm() override;
  // The opening: the controls loaded, then the first build, so that the group shows its pieces
  // before anything is changed.
  PressOutcome OpenAndBuild();
  CGroupObj& Group() { return group_; }

 protected:
  // The pieces' set, made at the first build (none for a constructor without one).
  CModelProps* ConstructProps(std::int32_t kind);
  PressOutcome OpenProps(std::int32_t kind);
  void StoreName();
  // The document takes a cancelled construction back.
  bool RevertChanges() override { return true; }
  void NotifyModified(bool accepted) override;

 private:
  CGroupObj& group_;
  common::Ref<CModelProps> props_;
  int name_control_;
};

enum class RoundKind : std::uint8_t { kBlockWithHole, kCutout, kSector, kHollowCylinder };

// The four constructors over an x and y diameter (or size) and a height.
class CRoundConstructorForm : public CConstructorForm {
 public:
  CRoundConstructorForm(FormHost host, CGroupObj& group, RoundKind kind);
  double MaxInteriorDiameter() const { return max_interior_; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  std::int32_t SegmentCount() const;
  void FollowCircle();
  void UpdateMaxInteriorDiameter();

  RoundKind kind_;
  LastConstructorValues::Round values_;
  std::int32_t hollow_ = 0, arc_ = 0;
  double interior_ = 0, max_interior_ = -2e-100;
  double start_ = 0, end_ = 0, wall_ = 0;
};

class CInclinedBlockForm : public CConstructorForm {
 public:
  CInclinedBlockForm(FormHost host, CGroupObj& group);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  // The angle, height, length or overhang typed: the others follow.
  void FollowTyped(int id);
  void UpdateOverhangAndLength();
  void Show(int id, int category, double value);

  double width_ = 0, depth_ = 0, height_ = 0, overhang_ = 0, length_ = 0, alpha_ = 0;
  std::int32_t end_shape_ = 0;
  bool updating_ = false;
};

// The form of constructor command `command` (32780..32784) for its new group; null for another.
std::unique_ptr<CConstructorForm> MakeConstructorForm(int command, CGroupObj& group, FormHost host);

}  // namespace modeller
