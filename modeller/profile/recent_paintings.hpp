// The paintings the user applied last, newest first: at most ten, each a plain colour or a
// texture of an open library, kept in the profile's two parallel lists and written back at
// every change (then the hint of the recent paintings tells the painting tools). Textures that went missing
// leave the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/appearance/textures.hpp"
#include "common/model-base/obj_base.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/app/update_listener.hpp"

namespace modeller {

inline constexpr std::uint64_t kRecentPaintingsHint = doc_hints::kRecentPaintings;

class CMruPainting : public IUpdateListener {
 public:
  static constexpr std::size_t kMaxEntries = 10;

  // Listens to the application's broadcasts from construction to destruction.
  CMruPainting(CAppContext& app, CAppProfile& profile);
  ~CMruPainting() override;
  CMruPainting(const CMruPainting&) = delete;
  CMruPainting& operator=(const CMruPainting&) = delete;

  std::size_t Count() const { return entries_.size(); }
  bool IsTexture(std::size_t n) const { return entries_[n].texture.get() != nullptr; }
  std::uint32_t GetColor(std::size_t n) const { return entries_[n].colour; }
  common::CTexture* GetTexture(std::size_t n) const { return entries_[n].texture.get(); }

  void AddColor(std::uint32_t colour);
  void AddTexture(common::CTexture* texture);
  // Entry n becomes the newest (nothing for 0 or past the end).
  void MoveToFront(std::size_t n);
  // From the profile (textures looked up in the open libraries; those not found are dropped),
  // then written back.
  void Load();
  void Save();

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

 private:
  struct Entry {
    std::uint32_t colour = 0;
    common::Ref<common::CTexture> texture;
    bool operator==(const Entry& other) const {
      return texture.get() == other.texture.get() && (texture || colour == other.colour);
    }
  };
  void AddEntry(Entry entry, bool save);

  CAppContext& app_;
  CAppProfile& profile_;
  std::vector<Entry> entries_;
};

}  // namespace modeller
