// Shared by the document's tests: an application context with a settable clock and a listener
// that records every notification.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller::doc_testing {

struct RecordingListener : IUpdateListener {
  struct Call {
    std::uint64_t hint;
    CNodeObj* object;
    std::string name;  // the object's name while it still existed
  };
  void OnUpdate(const void*, std::uint64_t hint, CNodeObj* object) override {
    calls.push_back({hint, object, object ? object->GetName() : std::string()});
  }
  std::uint64_t Combined() const {
    std::uint64_t all = 0;
    for (const Call& c : calls) all |= c.hint;
    return all;
  }
  std::vector<Call> calls;
};

struct DocFixture {
  CAppContext app;
  std::uint32_t now = 1000;
  // The clock goes in before the document reads its first tick.
  bool clock_installed = (app.SetClock([this] { return now; }), true);
  CKelviaDoc doc{app};
};

}  // namespace modeller::doc_testing
