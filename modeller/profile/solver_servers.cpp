#include "modeller/profile/solver_servers.hpp"

namespace modeller {
namespace {
ISolverServers* g_servers = nullptr;
}  // namespace

ISolverServers* RegisteredSolverServers() { return g_servers; }
void RegisterSolverServers(ISolverServers* servers) { g_servers = servers; }

}  // namespace modeller
