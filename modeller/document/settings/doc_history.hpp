// The document's memory of how objects were last placed, sized, named and configured, so that a
// new object starts where and how the previous one ended; kept in the project file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

class CDocHistory : public common::RecordOf<CDocHistory, 2> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::int32_t kKinds = 29;

  void serialize(common::Archive& ar) override;

  // The new-project state, sizes a tenth of the default model size.
  void Reset(const std::array<double, 3>& default_model_size);
  void RememberName(const CNodeObj& node) { name = node.GetName(); }
  // The component's property set becomes the default of its kind (a copy).
  void RememberProps(const CNodeObj& node);
  CModelProps* GetDefaultProps(std::int32_t kind) const {
    return kind >= 0 && kind < kKinds ? props[kind].get() : nullptr;
  }
  // Moves a model placement one object size on along the first free direction (+x, +y, +z, -x,
  // -y, -z) within the model box shrunk by 1 % of its extent at each face.
  static void AdvancePlacement(common::CTransform& placement, const double size_in_container[3],
                               const double box_low[3], const double box_high[3]);

  std::int32_t sideIndex = 0;
  common::CTransform sidePlacement;
  double sideSize[3] = {0, 0, 0};
  common::CTransform modelPlacement;
  bool lastWasDataCentre = false;
  double modelSize[3] = {0, 0, 0};
  common::CTransform componentsPlacement;
  double componentsSize[3] = {0, 0, 0};
  std::string name = "Comp-1";
  std::array<Ref<CModelProps>, kKinds> props;
};

}  // namespace modeller
