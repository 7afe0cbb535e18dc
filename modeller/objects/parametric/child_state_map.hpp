// The appearance and view flags of an object's generated components, saved by name before a
// rebuild and given back to the rebuilt components of the same name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/appearance/visual_props.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CGroupObj;

// The view flags a rebuild keeps: wireframe and own colours.
inline constexpr std::uint32_t kKeptViewFlags = 0x20000 | 0x40000;

class CChildStateMap {
 public:
  explicit CChildStateMap(CGroupObj& owner) : owner_(owner) {}

  // Every component below the owner, by its own name (of two with one name the later wins).
  void Store();
  // `share`: components take the saved appearance object itself, else a copy of it.
  void Restore(bool share);
  void SetKeepAppearance(bool keep) { keep_appearance_ = keep; }
  bool Has(const std::string& name) const { return saved_.count(name) != 0; }

 private:
  struct Saved {
    Ref<common::CVisualProps> visual;
    std::uint32_t flags = 0;
  };
  CGroupObj& owner_;
  bool keep_appearance_ = false;
  std::unordered_map<std::string, Saved> saved_;
};

}  // namespace modeller
