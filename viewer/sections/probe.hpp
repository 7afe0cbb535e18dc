// A probe: a named point of the model whose values of every scalar field are shown; values at a
// point outside every block are kept from before.
#pragma once

#include <map>

#include "common/archive/archive.hpp"
#include "fields/scalar_field.hpp"

namespace viewer {

class CObjManNode;

class CProbe : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // The position; values are taken again from the fields.
  void serialize(common::Archive& ar) override;

  explicit CProbe(const Point3& at = {}) : position_(at) {}
  const Point3& position() const { return position_; }
  void SetPosition(const Point3& at) { position_ = at; }
  // Takes the trilinear value of every field at the point; false (values kept) when the point
  // lies outside the grid. A field with no valid corner there drops its value.
  bool Update(const CScalarFieldContainer& fields);
  // False when the probe holds no value of the variable.
  bool Value(const CSVarDescriptor* variable, double& value) const;
  const std::map<const CSVarDescriptor*, double>& values() const { return values_; }

  CObjManNode* node = nullptr;  // not owned

 private:
  Point3 position_;
  std::map<const CSVarDescriptor*, double> values_;
};

}  // namespace viewer
