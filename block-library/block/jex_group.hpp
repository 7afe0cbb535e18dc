// CJexNodeGroup: a node that holds an ordered list of child nodes (one reference each) and a
// maximum temperature (racks).
#pragma once

#include <vector>

#include "block-library/block/jex_node.hpp"
#include "common/model-base/obj_base.hpp"

class CJexNodeGroup : public blockbase::AddInterfaces<CJexNode, JexReader::IJexGroup, JexReader::IJexMaxTemperature> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  // No children, no maximum temperature; one reference for the caller. E_POINTER for null.
  BLOCKBASE_EXPORT static HRESULT CreateNew(CJexNodeGroup** group);
  // Appends the node with a reference of its own; a null node is ignored. The same node may
  // stand in several groups.
  BLOCKBASE_EXPORT void AppendNode(CJexNode* node);
  BLOCKBASE_EXPORT void SetMaxTemperature(double kelvin);

  const common::ClassInfo& runtimeClass() const override;
  void serialize(common::Archive& ar) override;

  HRESULT GetCount(std::int32_t* count) override;
  HRESULT GetChild(std::int32_t index, JexReader::IJexNode** child) override;
  HRESULT GetMaxTemperature(double* kelvin) override;

 protected:
  void* FindInterface(REFIID iid) override;

 private:
  void ReadChildren(common::Archive& ar);

  std::vector<common::Ref<CJexNode>> children_;
  double max_temperature_ = JexReader::kNoMaxTemperature;
};
