// The board components library (".pcblib"): the list of component types after the library
// header, the same list a project keeps for its classic boards.
#pragma once

#include <memory>

#include "modeller/model/libraries/kelvia_lib.hpp"
#include "modeller/objects/boards/classic_components.hpp"

namespace modeller {

class CPcbLib : public CKelviaLib {
 public:
  CPcbLib() = default;
  void DeleteContent() override { content_.reset(); }
  void CreateContent() override { content_ = std::make_unique<CPcbCompsContainer>(); }
  bool HasContent() const override { return content_ != nullptr; }
  CPcbCompsContainer* GetContent() const { return content_.get(); }

 protected:
  void SerializeContent(Archive& ar) override;

 private:
  std::unique_ptr<CPcbCompsContainer> content_;
};

}  // namespace modeller
