// The model loader: the module's one creatable object. It reads an IDF board or library file
// and hands back the object tree. It can be aggregated: its own IUnknown is then the inner one
// and the IUnknown methods of IIdfModelLoader delegate to the outer object.
#pragma once

#include <string>

#include "core/com_object.hpp"
#include "objects/board_objects.hpp"
#include "parser/idf_reader.hpp"

namespace crestle {

class CModelLoader final : public IIdfModelLoader, private CIdfReader {
 public:
  // A new loader asked for riid (with an outer object only IID_IUnknown may be asked for).
  static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv);

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return outer_->QueryInterface(riid, ppv); }
  std::uint32_t AddRef() override { return outer_->AddRef(); }
  std::uint32_t Release() override { return outer_->Release(); }

  HRESULT LoadBoardFile(BSTR sFilename, IProgressListener* piProg, IIdfBoard** piBoard) override;
  HRESULT LoadLibraryFile(BSTR sFilename, IProgressListener* piProg, IIdfLibrary** piLibrary) override;

  // Metres per file unit of the first value of a units field, or MissingReal.
  static double GetUnitsScale(const CStringValue& units);

 private:
  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(CModelLoader& self) : self_(self) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    std::uint32_t AddRef() override { return ++self_.references_; }
    std::uint32_t Release() override;

   private:
    CModelLoader& self_;
  };

  explicit CModelLoader(IUnknown* outer) : inner_(*this), outer_(outer ? outer : &inner_) {}
  ~CModelLoader() = default;

  // The work of the two load methods; failures are thrown as CParserException or returned.
  HRESULT LoadBoard(const std::string& path, IIdfBoard** piBoard);
  HRESULT LoadLibrary(const std::string& path, IIdfLibrary** piLibrary);
  void ReadBoardV2(CBoard& board, double scale);
  void ReadBoardV3(CBoard& board, double scale);
  void ReadLibraryV2(CLibrary& library);
  void ReadLibraryV3(CLibrary& library);
  // Runs one load: the listener is kept for the call, failures become HRESULTs, the working
  // state is cleared on every path, and a failed load hands out nothing.
  template <class Result, class Work>
  HRESULT RunLoad(IProgressListener* listener, Result** out, Work work);

  com::ScopedModuleLock lock_{ModuleLocks()};  // first member: released last
  InnerUnknown inner_;
  IUnknown* outer_;
  std::uint32_t references_ = 0;
};

}  // namespace crestle
