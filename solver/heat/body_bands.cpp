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

// The bodies in the order they were first recorded (the listing's order), and where each one
// stands in it by kind, block and number: a board of 50,000 blocks records every body every
// pass, and a search through the list for each made a pass's records grow with the square of
// the bodies.
struct Tracks {
  std::vector<Track> all;
  std::array<std::vector<std::vector<std::int32_t>>, 2> where;  // [solid][ib][elem]: index + 1, 0: none
  BodyTrackCounts counts;
};

// Filled at the first pass (one entry per body); nothing is allocated later in the run. A new
// run starts empty.
RunModule<Tracks> g_tracks;
Tracks& tracks() { return g_tracks.get(); }

// The slot of the body's index (grown to hold it: only a body not seen before grows it).
std::int32_t& slot_of(Tracks& t, std::int32_t ib, std::int32_t elem, bool solid) {
  std::vector<std::vector<std::int32_t>>& blocks = t.where[solid ? 1 : 0];
  const auto b = static_cast<std::size_t>(ib), e = static_cast<std::size_t>(elem);
  if (blocks.size() <= b) blocks.resize(b + 1);
  std::vector<std::int32_t>& elems = blocks[b];
  if (elems.size() <= e) elems.resize(e + 1, 0);
  return elems[e];
}

}  // namespace

BodyTrackCounts Last_BodyTrackCounts() { return tracks().counts; }

void Record_BodyTemperature(std::int32_t ib, std::int32_t elem, bool solid, std::int64_t pass, double hottest) {
  // Blocks and bodies are numbered from 1.
  if (ib < 0 || elem < 0) return;
  Tracks& t = tracks();
  std::vector<Track>& all = t.all;
  std::int32_t& at = slot_of(t, ib, elem, solid);
  ++t.counts.records;
  if (at == 0) {
    all.push_back(Track{ib, elem, solid});
    at = static_cast<std::int32_t>(all.size());
  } else {
    ++t.counts.examined;
  }
  const auto it = all.begin() + (at - 1);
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
  for (const Track& t : tracks().all) {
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
