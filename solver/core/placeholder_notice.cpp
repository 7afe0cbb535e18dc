#include "core/placeholder_notice.hpp"

#include <set>
#include <string>

#include "errors/console.hpp"

namespace solver {
namespace {
std::set<std::string, std::less<>>& printed() {
  static std::set<std::string, std::less<>> names;
  return names;
}
}  // namespace

void Placeholder_Notice(std::string_view service, std::string_view effect) {
  if (printed().contains(service)) return;
  printed().emplace(service);
  console() << "  [placeholder] " << service << ": " << effect << '\n';
}

void reset_placeholder_notices() { printed().clear(); }

}  // namespace solver
