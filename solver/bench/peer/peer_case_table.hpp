// The cases of the peer comparison: each a run folder built with the tests' case builder and the
// figure its converged run is judged by (read from the state the run leaves), with the
// analytic or benchmark value and the relative tolerance both programs must meet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/case_writer.hpp"

namespace solver::bench::peer {

struct PeerCase {
  const char* name;
  const char* figure_name;
  double reference;
  double tolerance;  // relative
  std::function<testing::CaseSpec()> build;
  std::function<double()> figure;  // from the state of the finished run
  // Further figures of the finished run, "name=value" pairs without blanks (empty: none).
  std::function<std::string()> detail = nullptr;
};

const std::vector<PeerCase>& peer_cases();
const PeerCase* find_peer_case(const std::string& name);

}  // namespace solver::bench::peer
