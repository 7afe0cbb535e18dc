// Peer cases that isolate how a thin solid plate in a channel shares the flow: the channel
// split by a plate into two sub-channels (a known answer), and a slice of the fan box across
// its board (the twins compared with each other).
#pragma once

#include <vector>

#include "bench/peer/peer_case_table.hpp"

namespace solver::bench::peer {

std::vector<PeerCase> split_peer_cases();

}  // namespace solver::bench::peer
