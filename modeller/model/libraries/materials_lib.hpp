// The materials library (".mtq"): a list of materials after the library header.
#pragma once

#include <memory>

#include "modeller/model/libraries/kelvia_lib.hpp"
#include "modeller/model/materials/materials_container.hpp"

namespace modeller {

class CMaterialsLib : public CKelviaLib {
 public:
  CMaterialsLib() = default;
  void DeleteContent() override { content_.reset(); }
  void CreateContent() override { content_ = std::make_unique<CMaterialsContainer>(); }
  bool HasContent() const override { return content_ != nullptr; }
  CMaterialsContainer* GetContent() const { return content_.get(); }

 protected:
  void SerializeContent(Archive& ar) override;

 private:
  std::unique_ptr<CMaterialsContainer> content_;
};

}  // namespace modeller
