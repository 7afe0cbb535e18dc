#include "modeller/solver-run/monitor/monitor_events.hpp"

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

void MonitorEvents::SetView(IMonitorView* view) {
  std::lock_guard<std::mutex> hold(mutex_);
  view_ = view;
}

void MonitorEvents::Send(const MonitorEvent& event) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (view_) view_->OnMonitorEvent(event);
}

MonitorModelFollower::MonitorModelFollower(CKelviaDoc& doc, MonitorEvents& events) : doc_(doc), events_(events) {
  doc_.DocListeners().Add(this);
}

MonitorModelFollower::~MonitorModelFollower() { doc_.DocListeners().Remove(this); }

void MonitorModelFollower::OnUpdate(const void*, std::uint64_t hint, CNodeObj* object) {
  CMonitorData* data = doc_.GetMonitorData();
  // The entries do not own their objects: one being destroyed must leave none pointing at it.
  if ((hint & doc_hints::kNodeDestroyed) != 0 && data && ForgetProbeObject(*data, object))
    events_.Send({MonitorEventKind::kProbeDropped, object, nullptr});
  if ((hint & doc_hints::kTree) == 0) return;
  CNodeObj* root = doc_.GetRoot();
  if (!data || !root) return;
  const auto find = [&](const std::string& path) -> CNodeObj* {
    auto* comp = dynamic_cast<CCompObj*>(FindNodeByPath(root, path));
    if (!comp || !comp->GetProps()) return nullptr;
    const std::int32_t kind = comp->GetProps()->GetKind();
    return kind == kPropsSBL || kind == kPropsMPO || kind == kPropsRES ? comp : nullptr;
  };
  const auto in_model = [&](CNodeObj* node) { return node != root && node->GetRoot() == root; };
  const ProbeChanges changes = FollowModelChanges(*data, find, in_model);
  for (const auto& [before, after] : changes.replaced)
    events_.Send({before ? MonitorEventKind::kProbeReplaced : MonitorEventKind::kProbeAdded, before, after});
  for (CNodeObj* gone : changes.lost) events_.Send({MonitorEventKind::kProbeDropped, gone, nullptr});
  events_.Send({MonitorEventKind::kProbeRowsRefreshed});
}

void HighlightMonitoredObjects(CKelviaDoc& doc, bool on) {
  CMonitorData* data = doc.GetMonitorData();
  if (!data) return;
  HighlightProbes(*data, on);
  doc.TellMonitorHighlights(data);
}

}  // namespace modeller
