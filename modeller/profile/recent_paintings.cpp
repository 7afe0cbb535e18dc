#include "modeller/profile/recent_paintings.hpp"

#include <algorithm>

#include "common/appearance/textures_container.hpp"

namespace modeller {

// Hint of the textures container: textures in use became missing placeholders.

CMruPainting::CMruPainting(CAppContext& app, CAppProfile& profile) : app_(app), profile_(profile) {
  app_.Listeners().Add(this);
}

CMruPainting::~CMruPainting() { app_.Listeners().Remove(this); }

void CMruPainting::AddEntry(Entry entry, bool save) {
  if (!entries_.empty() && entries_.front() == entry) return;
  std::erase(entries_, entry);
  entries_.insert(entries_.begin(), std::move(entry));
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
  if (save) Save();
}

void CMruPainting::AddColor(std::uint32_t colour) { AddEntry(Entry{colour, {}}, true); }

void CMruPainting::AddTexture(common::CTexture* texture) {
  if (texture != nullptr) AddEntry(Entry{0, common::Ref<common::CTexture>(texture)}, true);
}

void CMruPainting::MoveToFront(std::size_t n) {
  if (n == 0 || n >= entries_.size()) return;
  std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n),
              entries_.begin() + static_cast<std::ptrdiff_t>(n) + 1);
  Save();
}

void CMruPainting::Load() {
  entries_.clear();
  const std::size_t n = std::min(profile_.paintingTextures.size(), profile_.paintingColours.size());
  for (std::size_t i = n; i-- > 0;) {
    const std::string& path = profile_.paintingTextures[i];
    if (path.empty()) {
      AddEntry(Entry{static_cast<std::uint32_t>(profile_.paintingColours[i]), {}}, false);
    } else if (common::CTexture* texture = app_.Textures().FindLibraryTexture(path)) {
      AddEntry(Entry{0, common::Ref<common::CTexture>(texture)}, false);
    }
  }
  Save();
}

void CMruPainting::Save() {
  profile_.paintingTextures.clear();
  profile_.paintingColours.clear();
  for (const Entry& e : entries_) {
    profile_.paintingTextures.push_back(e.texture ? e.texture->GetPath() : std::string());
    profile_.paintingColours.push_back(e.texture ? 0 : static_cast<std::int32_t>(e.colour));
  }
  app_.Broadcast(nullptr, kRecentPaintingsHint, nullptr);
}

void CMruPainting::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  if ((hint & doc_hints::kTexturesDetached) == 0) return;
  const std::size_t before = entries_.size();
  std::erase_if(entries_, [](const Entry& e) { return e.texture && e.texture->missing(); });
  if (entries_.size() != before) Save();
}

}  // namespace modeller
