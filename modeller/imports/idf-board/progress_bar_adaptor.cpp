#include "modeller/imports/idf-board/progress_bar_adaptor.hpp"

#include <cmath>

namespace modeller {

HRESULT CProgressBarAdaptor::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IProgressListener) {
    *ppv = static_cast<IProgressListener*>(this);  // no reference added: the creator owns it
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT CProgressBarAdaptor::SetProgress(float completed) {
  const double position = (static_cast<double>(completed) * scale + offset) * 100.0;
  if (bar_) bar_->SetPosition(static_cast<int>(std::lround(position)));
  if (yield_) yield_->YieldControl();
  return S_OK;
}

HRESULT CProgressBarAdaptor::IsTerminated() { return yield_ && !yield_->YieldControl() ? S_OK : S_FALSE; }

}  // namespace modeller
