#include "listing/output_times.hpp"

#include <algorithm>

#include "core/run_module.hpp"
#include "numkit/fortran_format.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

RunValue<std::int32_t> last_served{0};

}  // namespace

std::int32_t Last_OutputTime() { return last_served; }

bool Output_TimeReached(double t, double dt) {
  OutputSections& s = output_sections();
  // The count of times actually stored bounds every index below.
  const std::int32_t n = std::min<std::int32_t>(s.OutTimeCount, static_cast<std::int32_t>(s.OutTime.size()) - 1);
  if (n <= 0) return false;
  const double tol = dt / 100;
  std::int32_t& m = last_served;
  if (m >= n) return false;
  if (t < s.OutTime[static_cast<std::size_t>(m + 1)] - tol) return false;
  if (t > s.OutTime[static_cast<std::size_t>(n)] + dt) return false;
  if (t >= s.OutTime[static_cast<std::size_t>(n)] - tol) {
    m = n;
    s.OutTimeCount = 0;
    s.NumOutTimes = 0;
  } else {
    ++m;
    while (t >= s.OutTime[static_cast<std::size_t>(m + 1)] - tol) ++m;
  }
  return true;
}

std::string Tagged_FieldFileName(const std::string& name, double t) {
  const std::string tag = "_" + textio::E(t, 11, 5) + "_sec";
  const std::size_t at = name.size() >= 4 ? name.size() - 4 : 0;
  return name.substr(0, at) + tag + name.substr(at);
}

}  // namespace solver
