#include "modeller/imports/power-file/first_containing.hpp"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace modeller {
namespace {

struct State {
  std::int32_t fail = 0;
  std::int32_t output_link = -1;      // the nearest state down the fail links that ends patterns
  std::vector<std::size_t> patterns;  // the distinct patterns ending here
};

class Automaton {
 public:
  explicit Automaton(const std::vector<std::string>& patterns) : states_(1) {
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      std::int32_t s = 0;
      for (unsigned char c : patterns[p]) {
        const auto [it, added] = next_.try_emplace(Key(s, c), static_cast<std::int32_t>(states_.size()));
        if (added) states_.emplace_back();
        s = it->second;
      }
      states_[static_cast<std::size_t>(s)].patterns.push_back(p);
    }
    Link();
  }
  std::int32_t Step(std::int32_t s, unsigned char c) const {
    for (;;) {
      if (const auto it = next_.find(Key(s, c)); it != next_.end()) return it->second;
      if (s == 0) return 0;
      s = states_[static_cast<std::size_t>(s)].fail;
    }
  }
  const State& At(std::int32_t s) const { return states_[static_cast<std::size_t>(s)]; }

 private:
  static std::uint64_t Key(std::int32_t s, unsigned char c) { return (static_cast<std::uint64_t>(s) << 8) | c; }
  // Breadth first: a state's fail link is the longest proper suffix of its text that is a state.
  void Link() {
    std::vector<std::vector<std::pair<unsigned char, std::int32_t>>> children(states_.size());
    for (const auto& [key, to] : next_)
      children[static_cast<std::size_t>(key >> 8)].emplace_back(static_cast<unsigned char>(key & 0xFF), to);
    std::deque<std::int32_t> queue;
    for (const auto& [c, to] : children[0]) queue.push_back(to);
    while (!queue.empty()) {
      const std::int32_t s = queue.front();
      queue.pop_front();
      for (const auto& [c, to] : children[static_cast<std::size_t>(s)]) {
        State& child = states_[static_cast<std::size_t>(to)];
        child.fail = Step(states_[static_cast<std::size_t>(s)].fail, c);
        const State& fail = states_[static_cast<std::size_t>(child.fail)];
        child.output_link = !fail.patterns.empty() ? child.fail : fail.output_link;
        queue.push_back(to);
      }
    }
  }

  std::vector<State> states_;
  std::unordered_map<std::uint64_t, std::int32_t> next_;
};

}  // namespace

std::vector<std::size_t> FirstContaining(const std::vector<std::string>& texts, const std::vector<std::string>& patterns) {
  std::vector<std::size_t> first(patterns.size(), kContainedNowhere);
  // Equal patterns share their answer; the empty one is in the first text.
  std::unordered_map<std::string, std::size_t> distinct;
  std::vector<std::string> unique;
  std::vector<std::size_t> of(patterns.size());
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const auto [it, added] = distinct.try_emplace(patterns[p], unique.size());
    if (added) unique.push_back(patterns[p]);
    of[p] = it->second;
  }
  std::vector<std::size_t> found(unique.size(), kContainedNowhere);
  std::size_t left = unique.size();
  if (const auto empty = distinct.find(std::string()); empty != distinct.end() && !texts.empty()) {
    found[empty->second] = 0;
    --left;
  }
  const Automaton automaton(unique);
  for (std::size_t t = 0; t < texts.size() && left > 0; ++t) {
    std::int32_t s = 0;
    for (unsigned char c : texts[t]) {
      s = automaton.Step(s, c);
      for (std::int32_t o = automaton.At(s).patterns.empty() ? automaton.At(s).output_link : s; o > 0;
           o = automaton.At(o).output_link)
        for (std::size_t p : automaton.At(o).patterns)
          if (found[p] == kContainedNowhere) {
            found[p] = t;
            --left;
          }
    }
  }
  for (std::size_t p = 0; p < patterns.size(); ++p) first[p] = found[of[p]];
  return first;
}

}  // namespace modeller
