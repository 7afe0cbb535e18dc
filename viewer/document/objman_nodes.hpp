// The objects-manager tree: nodes with their flag word and display mode, groups that own their
// children (flag rules passed down, unique names, leaf iteration), saved node states, and the
// component nodes that show plot components.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/archive/archive.hpp"
#include "common/model-base/obj_base.hpp"

namespace viewer {

class CPlotComponent;

// Node flags.
constexpr std::uint32_t kNodeTicked = 0x1;
constexpr std::uint32_t kNodeHidden = 0x2;
constexpr std::uint32_t kNodeCollapsed = 0x4;
constexpr std::uint32_t kNodeInCurrent = 0x8;
constexpr std::uint32_t kNodeCurrent = 0x10;
constexpr std::uint32_t kNodeActive = 0x20;
constexpr std::uint32_t kNodeCheckBox = 0x10000;
constexpr std::uint32_t kNodeRenamable = 0x40000;
constexpr std::uint32_t kNodeComponent = 0x80000;
constexpr std::uint32_t kNodeStateThree = 0x100000;

struct CObjManNodeState {
  std::uint32_t flags = 0;
  bool valid = false;
  std::int32_t display_mode = 0;
};

class CObjManNode : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // The archive form: flags and name; a group adds its children as objects. Loaded flags
  // replace only the low 16 bits: the class keeps its rename, check-box and component bits.
  void serialize(common::Archive& ar) override;
  // A node of the same class with the same contents (a group: its children cloned).
  virtual std::unique_ptr<CObjManNode> Clone() const;

  ~CObjManNode() override = default;
  virtual bool IsGroup() const { return false; }
  virtual int GetImageIndex() const { return image_index; }

  // Flag rules: bit 0x1 only with a check box; 0x10 brings 0x8 along. Groups pass 0x2 and 0x8 down.
  virtual void SetFlags(std::uint32_t clear, std::uint32_t set);
  virtual void ToggleFlags(std::uint32_t bits);
  // Only component nodes (0x80000) take a display mode.
  virtual void SetDisplayMode(int mode);
  virtual void SaveState(std::vector<CObjManNodeState>& list) const;
  virtual bool RestoreState(const std::vector<CObjManNodeState>& list, std::size_t& position);
  bool IsDescendantOf(const CObjManNode* group) const;

  // Group operations (a leaf has no children).
  CObjManNode* Append(std::unique_ptr<CObjManNode> child) { return InsertChild(std::move(child), -1); }
  // -1 or past the end appends, another negative index inserts at the front.
  CObjManNode* InsertChild(std::unique_ptr<CObjManNode> child, long index);
  long IndexOfChild(const CObjManNode* child) const;
  std::unique_ptr<CObjManNode> RemoveChild(const CObjManNode* child);
  void DeleteChildren() { children.clear(); }
  bool MoveChild(long from, long to);
  std::size_t CountLeaves() const;
  // The base's trailing digits (at most six) start the numbering; allow_bare gives the bare base
  // when it had no digits and is free.
  std::string MakeUniqueName(const std::string& base, bool allow_bare) const;

  std::uint32_t flags = 0;
  int display_mode = 0;
  std::string name, label;
  std::int32_t type_code = 0;
  double max_temperature = -DBL_MAX;
  int image_index = 0;
  CObjManNode* parent = nullptr;
  std::vector<std::unique_ptr<CObjManNode>> children;

 protected:
  std::uint32_t AdjustedBits(std::uint32_t bits) const;
  // Copies the node part (flags, display mode, names, type, image) into a clone.
  void CopyNodeTo(CObjManNode& clone) const;
  // A group's children into a clone, each cloned.
  void CloneChildrenTo(CObjManNode& clone) const;
  // Reads the children of a group, each of class `allowed` (or derived).
  void SerializeChildren(common::Archive& ar, const common::ClassInfo& allowed);
};

class CObjManGroup : public CObjManNode {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  std::unique_ptr<CObjManNode> Clone() const override;
  bool IsGroup() const override { return true; }
  void SetFlags(std::uint32_t clear, std::uint32_t set) override;
  void ToggleFlags(std::uint32_t bits) override;
  void SetDisplayMode(int mode) override;
  void SaveState(std::vector<CObjManNodeState>& list) const override;
  bool RestoreState(const std::vector<CObjManNodeState>& list, std::size_t& position) override;
};

class CObjManGroupComp : public CObjManGroup {
 public:
  bool circuit_board = false;
};

// An axis rotation: per row the axis it maps to and the sign.
struct TAxisRotation {
  std::array<int, 3> axis{0, 1, 2};
  std::array<int, 3> sign{1, 1, 1};
  bool operator==(const TAxisRotation&) const = default;
};
// Fills the rotation when every row holds exactly one -1 or +1 and the axes differ; else false
// and the output unchanged.
bool AxisRotationFromMatrix(const std::array<std::int32_t, 9>& m, TAxisRotation& out);

// A component node's power when it has none.
constexpr double kNoPower = -DBL_MAX;

class CObjManComp : public CObjManNode {
 public:
  // Null is ignored.
  void AddPlotComponent(CPlotComponent* component) {
    if (component) components.push_back(component);
  }
  CPlotComponent* GetPlotComponent(long index) const {
    return index >= 0 && index < static_cast<long>(components.size()) ? components[static_cast<std::size_t>(index)] : nullptr;
  }
  bool HasPower() const { return value != kNoPower; }
  // False without parts or without a power.
  bool GetPower(double& watts) const {
    if (components.empty() || !HasPower()) return false;
    watts = value;
    return true;
  }
  // Takes a reference to the new properties and lets the previous ones go.
  void SetVisualProps(common::CVisualProps* props) { visual.reset(props); }
  // The monitor index that the label carries as its leading decimal number ("%d"); the label is
  // emptied. A label without a number leaves the index as it was.
  void ParseMonitorIndex();

  std::vector<CPlotComponent*> components;  // not owned
  double value = kNoPower;                  // W: from the block, or the summed power of its parts
  int monitor_index = -1;
  TAxisRotation orientation;                // the component's local axes
  common::Ref<common::CVisualProps> visual;
};

// The group of XY plots: created empty by the document load.
class CXyPlotContainer : public CObjManGroup {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  std::unique_ptr<CObjManNode> Clone() const override;
};

// Depth-first over the leaves of a group, in child order.
class CObjManIterator {
 public:
  static CObjManIterator Begin(CObjManNode& root);
  static CObjManIterator End(CObjManNode& root);
  CObjManNode* operator*() const;
  CObjManIterator& operator++();
  bool operator==(const CObjManIterator& other) const {
    return root_ == other.root_ && current_ == other.current_ && stack_ == other.stack_;
  }

 private:
  void Seek();
  CObjManNode* root_ = nullptr;
  CObjManNode* current_ = nullptr;
  std::vector<std::size_t> stack_;
};


}  // namespace viewer
