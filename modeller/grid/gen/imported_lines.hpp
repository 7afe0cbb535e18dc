// The approximation lines of imported bodies: where their boxes have faces the grid needs a line,
// so that the boxes snap to no other place. The kinds above register the source.
#pragma once

#include <vector>

#include "modeller/grid/gen/approximation.hpp"

namespace modeller {

class IImportedLinesSource {
 public:
  // The lines of the imported body the object belongs to, per grid axis in the model's frame, and
  // the body's identity; false when the object is no imported body's.
  virtual bool FindImportedLines(const CPreprocObj& object, std::vector<double> lines[3], const void*& body) const = 0;

 protected:
  ~IImportedLinesSource() = default;
};

// Registered at start-up (null: none).
void SetImportedLinesSource(const IImportedLinesSource* source);
const IImportedLinesSource* RegisteredImportedLines();

}  // namespace modeller
