// The component nodes of the objects-manager tree: groups and components with their flag word,
// display mode, type code and the plot components each shows.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace viewer {

class CPlotComponent;

// Node flags.
constexpr std::uint32_t kNodeHidden = 0x2;
constexpr std::uint32_t kNodeCollapsed = 0x4;
constexpr std::uint32_t kNodeCurrent = 0x10;
constexpr std::uint32_t kNodeRenamable = 0x10000;
constexpr std::uint32_t kNodeCheckBox = 0x40000;
constexpr std::uint32_t kNodeComponent = 0x80000;
constexpr std::uint32_t kNodeStateThree = 0x100000;

class CObjManNode {
 public:
  virtual ~CObjManNode() = default;
  std::string name, label;
  std::uint32_t flags = 0;
  int display_mode = 0;
  std::int32_t type_code = 0;
  double max_temperature = -DBL_MAX;
  CObjManNode* parent = nullptr;
  std::vector<std::unique_ptr<CObjManNode>> children;

  CObjManNode* Append(std::unique_ptr<CObjManNode> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
  }
};

class CObjManGroupComp : public CObjManNode {
 public:
  bool circuit_board = false;
};

class CObjManComp : public CObjManNode {
 public:
  std::vector<CPlotComponent*> components;  // not owned
  double value = 0;                         // the summed power of its components
  int monitor_index = -1;
  int image_index = 0;
};

}  // namespace viewer
