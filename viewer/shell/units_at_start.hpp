// The units a main frame was made in. A tool window fits itself to its unit labels' words when it
// is made; one made later than the frame is made in these units, as it would have been with the
// frame, and the hints it is told then bring its labels to today's units as they would have.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "common/units/units_table.hpp"

namespace viewer::shell {

class CUnitsAtStart {
 public:
  explicit CUnitsAtStart(common::CUnitsTable& table);

  // `make()` with the table's categories whose current unit changed since as they were, then
  // today's back.
  template <class Make>
  auto With(Make&& make) {
    // Today's units come back however `make()` ends.
    struct Restore {
      CUnitsAtStart& units;
      const std::vector<int> changed;
      ~Restore() { units.Swap(changed); }
    } restore{*this, Changed()};
    Swap(restore.changed);
    return make();
  }

 private:
  // The categories whose current unit is not the one recorded.
  std::vector<int> Changed() const;
  void Swap(const std::vector<int>& categories);

  common::CUnitsTable& table_;
  std::vector<common::CUnitsCategory> recorded_;  // by index + 1, as the table keeps them
};

}  // namespace viewer::shell
