#include "common/archive/class_registry.hpp"

#include "common/archive/archive.hpp"

#include <map>
#include <string>

namespace common {

bool ClassInfo::isDerivedFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->base)
    if (c == &other) return true;
  return false;
}

Persistent::~Persistent() { Archive::ForgetDestroyed(this); }

void Persistent::serialize(Archive&) {}

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
  static std::map<std::string, const ClassInfo*, std::less<>> registry;
  return registry;
}
}  // namespace

void ClassRegistry::add(const ClassInfo& info) { Registry()[info.name] = &info; }

void ClassRegistry::remove(const ClassInfo& info) {
  auto& registry = Registry();
  auto it = registry.find(info.name);
  if (it != registry.end() && it->second == &info) registry.erase(it);
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

}  // namespace common
