// What loading plot objects from an archive asks of the document: variables by name, the
// domain's range along a section normal, and points kept inside the domain.
#pragma once

#include <string>

#include "fields/variables.hpp"

namespace viewer {

class IPlotArchiveContext {
 public:
  virtual ~IPlotArchiveContext() = default;
  virtual const CSVarDescriptor* FindScalarByName(const std::string& name) const = 0;
  virtual const CVVarDescriptor* FindVectorByName(const std::string& name) const = 0;
  virtual void GetAxisRange(int normal, double& min, double& max) const = 0;
  virtual Point3 ClampInsideDomain(const Point3& p) const = 0;
};

}  // namespace viewer
