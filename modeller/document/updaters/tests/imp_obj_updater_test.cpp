#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "modeller/document/updaters/imp_obj_updater.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

// Everything the bodies and the window saw, in order.
using Events = std::vector<std::string>;

struct LoggedBody : CGroupObj, IImportObjRole {
  LoggedBody(std::string n, Events& e) : name(std::move(n)), events(e) {}
  void ApplyResolutionToLayout() override {}
  void SetBatchUpdate(const ImportBatch* batch) override {
    if (batch == nullptr) {
      events.push_back(name + " finished");
      return;
    }
    seen_progress = batch->progress;
    events.push_back(name + " batch " + std::to_string(batch->index) + "/" + std::to_string(batch->count) + " " +
                     batch->format);
  }
  void Rebuild() override { events.push_back(name + " rebuilt"); }
  std::string name;
  Events& events;
  const IBatchProgress* seen_progress = nullptr;
};

struct LoggedWindow : IBatchProgress {
  explicit LoggedWindow(Events& e) : events(e) {}
  void SetProgress(const std::string& text, std::int32_t percent) override {
    events.push_back("window " + text + " @" + std::to_string(percent));
    if (text.find("33%") != std::string::npos && cancel_at_33) cancelled = true;
  }
  bool IsCancelled() const override { return cancelled; }
  Events& events;
  bool cancel_at_33 = false, cancelled = false;
};

struct BodiesTree {
  explicit BodiesTree(Events& e) : a(new LoggedBody("a", e)), b(new LoggedBody("b", e)), c(new LoggedBody("c", e)) {
    inner->AddChild(b.get());
    tree->AddChild(a.get());
    tree->AddChild(inner.get());
    tree->AddChild(c.get());
  }
  Ref<CGroupObj> tree{new CGroupObj}, inner{new CGroupObj};
  Ref<LoggedBody> a, b, c;
};

// The window's runner as the main window gives it: title noted, worker run at once.
BatchRunner Runner(LoggedWindow& window, Events& events) {
  return [&](const std::string& title, const std::function<void(IBatchProgress&)>& worker) {
    events.push_back("open " + title);
    worker(window);
    events.push_back("closed");
  };
}

TEST(ImpObjUpdater, ThreeBodiesShowTheirShareThenDone) {
  Events events;
  BodiesTree t(events);
  LoggedWindow window(events);
  CImpObjUpdater updater;
  updater.Collect(t.tree.get());
  updater.Run(Runner(window, events));
  const std::string format = "Updating imported geometry - %d%%";
  EXPECT_EQ(events, (Events{"open Please Wait..",
                            "window Updating imported geometry - 0% @0",
                            "a batch 0/3 " + format,
                            "a rebuilt",
                            "a finished",
                            "window Updating imported geometry - 33% @33",
                            "b batch 1/3 " + format,
                            "b rebuilt",
                            "b finished",
                            "window Updating imported geometry - 66% @66",
                            "c batch 2/3 " + format,
                            "c rebuilt",
                            "c finished",
                            "window Updating imported geometry - 100% @100",
                            "window Done. @100",
                            "closed"}));
  for (LoggedBody* body : {t.a.get(), t.b.get(), t.c.get()}) EXPECT_EQ(body->seen_progress, &window);
}

TEST(ImpObjUpdater, CancelStopsAfterTheCurrentBody) {
  Events events;
  BodiesTree t(events);
  LoggedWindow window(events);
  window.cancel_at_33 = true;
  CImpObjUpdater updater;
  updater.Collect(t.tree.get());
  updater.Run(Runner(window, events));
  const Events rebuilt = [&] {
    Events out;
    for (const auto& e : events)
      if (e.find("rebuilt") != std::string::npos) out.push_back(e);
    return out;
  }();
  EXPECT_EQ(rebuilt, (Events{"a rebuilt"}));
  EXPECT_EQ(events[events.size() - 2], "window Done. @100");
}

TEST(ImpObjUpdater, DisabledBodiesAndEmptyWalksOpenNoWindow) {
  Events events;
  BodiesTree t(events);
  for (LoggedBody* body : {t.a.get(), t.b.get(), t.c.get()}) body->SetFlags(node_flags::kDisabled, 0);
  LoggedWindow window(events);
  CImpObjUpdater updater;
  updater.Collect(t.tree.get());
  EXPECT_EQ(updater.Count(), 0u);
  updater.Run(Runner(window, events));
  EXPECT_TRUE(events.empty());
  // Enabled again, the body in the inner group alone: rebuilt without a window when there is
  // no main window.
  t.b->SetFlags(0, node_flags::kDisabled);
  CImpObjUpdater again;
  again.Collect(t.tree.get());
  again.Run(BatchRunner{});
  EXPECT_EQ(events, (Events{"b batch 0/1 Updating imported geometry - %d%%", "b rebuilt", "b finished"}));
}

}  // namespace
}  // namespace modeller
