// What the convergence monitor window hears of a project's monitor data: a redraw when records
// arrive or a run starts or ends, and the probe changes made when the model's tree changes (an
// object replaced or found again at its path, an object dropped, the rows to refresh). The
// follower listens to the document for tree changes (the tree hint) and keeps the entries in step.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

enum class MonitorEventKind {
  kRedraw,              // the data changed: redraw (the watcher thread sends it too)
  kProbeReplaced,       // before -> after: another object took the entry's path
  kProbeAdded,          // after: an entry that had lost its object has one again
  kProbeDropped,        // before: the object left the model; its entries are null now
  kProbeRowsRefreshed,  // after a tree change: the probe rows to be refreshed
};

struct MonitorEvent {
  MonitorEventKind kind = MonitorEventKind::kRedraw;
  CNodeObj* before = nullptr;
  CNodeObj* after = nullptr;
  bool operator==(const MonitorEvent&) const = default;
};

class IMonitorView {
 public:
  virtual ~IMonitorView() = default;
  // May come from the watcher thread: queue it, never wait for the GUI thread here.
  virtual void OnMonitorEvent(const MonitorEvent& event) = 0;
};

// The window that listens, set and cleared by the window itself; an event finds the window it
// was sent to or none, never one being cleared.
class MonitorEvents {
 public:
  void SetView(IMonitorView* view);
  void Send(const MonitorEvent& event);
  void Redraw() { Send({MonitorEventKind::kRedraw}); }

 private:
  std::mutex mutex_;
  IMonitorView* view_ = nullptr;
};

// Keeps the monitor entries in step with the model: registered with the document's listeners
// while it lives. On a tree change (0x400) an entry whose object left the model takes the
// monitorable object (a solid block, monitor probe or resistor) found at its stored path, else
// it becomes null (its path stays, so that an object made again there is taken again).
class MonitorModelFollower : public IUpdateListener {
 public:
  MonitorModelFollower(CKelviaDoc& doc, MonitorEvents& events);
  ~MonitorModelFollower() override;
  MonitorModelFollower(const MonitorModelFollower&) = delete;
  MonitorModelFollower& operator=(const MonitorModelFollower&) = delete;
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

 private:
  CKelviaDoc& doc_;
  MonitorEvents& events_;
};

// Highlights (or not) the monitored objects and tells the document and the application (hint
// 0x1000), as a run's start and end do.
void HighlightMonitoredObjects(CKelviaDoc& doc, bool on);

}  // namespace modeller
