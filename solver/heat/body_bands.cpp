#include "heat/body_bands.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/run_module.hpp"
#include "numkit/fortran_format.hpp"

namespace solver::heat {
namespace {

struct Track {
  std::int32_t ib = 0, elem = 0;
  bool solid = true;
  std::int64_t last_pass = -1, passes = 0;
  std::array<float, kBandPasses> ring{};  // by pass modulo kBandPasses
};

struct Tracks : std::vector<Track> {};

// Filled at the first pass (one entry per body); nothing is allocated later in the run. A new
// run starts empty.
RunModule<Tracks> g_tracks;
std::vector<Track>& tracks() { return g_tracks.get(); }

}  // namespace

void Record_BodyTemperature(std::int32_t ib, std::int32_t elem, bool solid, std::int64_t pass, double hottest) {
  std::vector<Track>& all = tracks();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const Track& t) { return t.ib == ib && t.elem == elem && t.solid == solid; });
  if (it == all.end()) {
    all.push_back(Track{ib, elem, solid});
    it = all.end() - 1;
  }
  float& slot = it->ring[static_cast<std::size_t>(pass % kBandPasses)];
  if (it->last_pass == pass) {
    slot = std::max(slot, static_cast<float>(hottest));
    return;
  }
  slot = static_cast<float>(hottest);
  it->last_pass = pass;
  ++it->passes;
}

void Write_BodyBands(std::ostream& out, double reference) {
  bool head = false;
  for (const Track& t : tracks()) {
    if (t.passes < kBandPasses) continue;
    if (!head) {
      out << "\n Band of the bodies' hottest temperatures over the last " << kBandPasses << " passes:\n";
      head = true;
    }
    const auto [lo, hi] = std::minmax_element(t.ring.begin(), t.ring.end());
    const double low = *lo + reference, high = *hi + reference;
    out << (t.solid ? " SOLID #" : " POROUS #") << textio::I(t.elem, 4) << " block" << textio::I(t.ib, 3)
        << "  lowest" << textio::E(low, 12, 5) << "  highest" << textio::E(high, 12, 5) << "  band +-"
        << textio::F(0.5 * (high - low), 9, 3) << '\n';
  }
}

}  // namespace solver::heat
