#include "modeller/solver-run/remote/solver_events.hpp"

#include "modeller/command-ids/command_ids.hpp"

namespace modeller::remote {

HRESULT CSolverEventsHandler::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_ISolverEvents) {
    *ppv = static_cast<ISolverEvents*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t CSolverEventsHandler::Release() {
  const std::int32_t left = --count_;
  if (left == 0) delete this;
  return static_cast<std::uint32_t>(left);
}

HRESULT CSolverEventsHandler::OnEvent(std::int32_t event) {
  if (post_) post_(cmd::kSolverFinishedMessage, task_index_, event);
  return S_OK;
}

}  // namespace modeller::remote
