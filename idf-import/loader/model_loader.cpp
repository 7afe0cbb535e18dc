#include "loader/model_loader.hpp"

#include <new>

#include "core/parser_exception.hpp"
#include "platform/com/narrow_text.hpp"

namespace crestle {

HRESULT CModelLoader::InnerUnknown::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == IID_IUnknown) {
    *ppv = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  if (riid == IID_IIdfModelLoader) {
    *ppv = static_cast<IIdfModelLoader*>(&self_);
    self_.AddRef();  // through the outer object when aggregated
    return S_OK;
  }
  return E_NOINTERFACE;
}

std::uint32_t CModelLoader::InnerUnknown::Release() {
  const std::uint32_t left = --self_.references_;
  if (left == 0) delete &self_;
  return left;
}

HRESULT CModelLoader::Create(IUnknown* outer, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer && riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  auto* loader = new (std::nothrow) CModelLoader(outer);
  if (!loader) return E_OUTOFMEMORY;
  loader->inner_.AddRef();
  const HRESULT hr = loader->inner_.QueryInterface(riid, ppv);
  loader->inner_.Release();  // destroys the loader when the query failed
  return hr;
}

double CModelLoader::GetUnitsScale(const CStringValue& units) {
  if (units.GetCount() == 0) return MissingReal;
  const std::string& word = units.GetValue(0);
  if (word == "MM") return 0.001;
  if (word == "THOU") return 0.0000254;
  if (word == "TNM") return 0.00000001;
  return MissingReal;
}

template <class Result, class Work>
HRESULT CModelLoader::RunLoad(IProgressListener* listener, Result** out, Work work) {
  *out = nullptr;
  SetListener(listener);
  HRESULT hr;
  try {
    hr = work();
  } catch (const CParserException& e) {
    hr = e.message == kImportTerminated ? E_ABORT : e.message == kFileCutShort ? IDF_E_FILE_CUT_SHORT : E_UNEXPECTED;
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  } catch (...) {
    hr = E_UNEXPECTED;  // nothing may leave an interface method
  }
  if (Failed(hr) && *out) {
    (*out)->Release();
    *out = nullptr;
  }
  ClearState();
  SetListener(nullptr);
  return hr;
}

HRESULT CModelLoader::LoadBoardFile(BSTR sFilename, IProgressListener* piProg, IIdfBoard** piBoard) {
  if (!piBoard) return E_POINTER;
  return RunLoad(piProg, piBoard, [&] { return LoadBoard(com::Utf8FromBstr(sFilename), piBoard); });
}

HRESULT CModelLoader::LoadLibraryFile(BSTR sFilename, IProgressListener* piProg,
                                      IIdfLibrary** piLibrary) {
  if (!piLibrary) return E_POINTER;
  return RunLoad(piProg, piLibrary,
                 [&] { return LoadLibrary(com::Utf8FromBstr(sFilename), piLibrary); });
}

}  // namespace crestle
