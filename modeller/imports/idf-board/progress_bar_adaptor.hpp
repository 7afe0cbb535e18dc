// The IDF module's progress listener over the wizard's bar: the module's fraction of the file
// being loaded shown as (fraction x scale + offset) x 100 on a bar of 0 to 100, and a chance for
// the page to repaint after every report. It lives on its creator's stack for one load: Release
// never deletes it.
#pragma once

#include <cstdint>

#include "idf-import/interfaces/crestle_interfaces.hpp"

namespace modeller {

// The bar the adaptor moves (the progress page's gauge).
class IProgressBar {
 public:
  virtual void SetPosition(int position) = 0;  // 0..100

 protected:
  ~IProgressBar() = default;
};

// The page's repaint; false asks the work to stop (the wizard always answers true).
class IYieldControlListener {
 public:
  virtual bool YieldControl() = 0;

 protected:
  ~IYieldControlListener() = default;
};

class CProgressBarAdaptor final : public IProgressListener {
 public:
  CProgressBarAdaptor(IProgressBar* bar, IYieldControlListener* yield) : bar_(bar), yield_(yield) {}
  CProgressBarAdaptor(const CProgressBarAdaptor&) = delete;
  CProgressBarAdaptor& operator=(const CProgressBarAdaptor&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    --refs_;
    return 0;
  }
  HRESULT SetProgress(float completed) override;
  HRESULT IsTerminated() override;

  float offset = 0.0f, scale = 1.0f;

 private:
  IProgressBar* bar_;
  IYieldControlListener* yield_;
  std::uint32_t refs_ = 0;
};

}  // namespace modeller
