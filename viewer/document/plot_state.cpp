#include "document/plot_state.hpp"

#include <array>
#include <initializer_list>
#include <span>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/archive/mem_file.hpp"

namespace viewer {

namespace {
common::Persistent* MakeState() { return new CPlot3DState; }
}  // namespace

const common::ClassInfo CPlot3DState::kClass{"CPlot3DState", nullptr, CPlot3DState::kSchema, true, &MakeState};
namespace {
const common::ClassRegistration reg_plot_state(CPlot3DState::kClass);

template <class T>
void GroupObject(common::Archive& ar, std::unique_ptr<T>& group) {
  if (ar.isStoring()) {
    ar.writeObject(group.get());
    return;
  }
  bool is_new = false;
  T* g = ar.template readObjectOf<T>(&is_new);
  if (g && !is_new) ar.fail(common::ArchiveCause::BadClass, "a group stored twice");
  group.reset(g);
}

}  // namespace

void CPlot3DState::serialize(common::Archive& ar) {
  // States before schema 10 kept no settings copies.
  const std::uint32_t schema = ar.isStoring() ? kSchema : common::CheckObjectSchema(ar, kSchema);
  const bool has_settings = schema >= 10;
  if (ar.isStoring()) {
    ar.writeU32(parts);
  } else {
    parts = ar.readU32();
    if (parts & ~0x3FFu) ar.fail(common::ArchiveCause::Generic, "unknown parts in a plotting state");
  }
  if (parts & 0x2) GroupObject(ar, sections);
  if (parts & 0x4) {
    GroupObject(ar, streamlines);
    if (ar.isStoring()) {
      ar.writeObject(&streamline_settings);
    } else if (schema >= 11) {
      streamline_settings_whole = ReadStreamtraceSettingsObject(ar, streamline_settings);
    } else {
      streamline_settings.strVariable = ar.readString();
      streamline_settings_whole = false;
    }
  }
  if (parts & 0x1) {
    if (ar.isStoring()) {
      ar.writeU32(static_cast<std::uint32_t>(node_states.size()));
      // Every object lives until the archive is done: the archive tells objects by address.
      std::vector<CObjManNodeStateObject> objects(node_states.size());
      for (std::size_t q = 0; q < node_states.size(); ++q) {
        objects[q].state = node_states[q];
        ar.writeObject(&objects[q]);
      }
    } else {
      const std::uint32_t n = ar.readU32();
      ar.checkCount(n, 6);
      node_states.clear();
      for (std::uint32_t q = 0; q < n; ++q) {
        bool is_new = false;
        std::unique_ptr<CObjManNodeStateObject> o(ar.readObjectOf<CObjManNodeStateObject>(&is_new));
        if (!o || !is_new) {
          o.release();  // a reference belongs to the archive's first reader
          ar.fail(common::ArchiveCause::BadClass, "a node state is missing or stored twice");
        }
        node_states.push_back(o->state);
      }
    }
  }
  if (parts & 0x8) {
    if (ar.isStoring()) {
      ar.writeU32(static_cast<std::uint32_t>(variables.size()));
      for (const VariableState& v : variables) {
        ar.writeString(v.name);
        for (double d : {v.domain_min, v.domain_max, v.palette_min, v.palette_max}) ar.writeF64(d);
      }
      ar.writeString(scene_variable);
    } else {
      const std::uint32_t n = ar.readU32();
      ar.checkCount(n, 33);  // a name of at least its length byte and four doubles
      variables.clear();
      for (std::uint32_t q = 0; q < n; ++q) {
        VariableState v;
        v.name = ar.readString();
        v.domain_min = ar.readF64();
        v.domain_max = ar.readF64();
        v.palette_min = ar.readF64();
        v.palette_max = ar.readF64();
        variables.push_back(std::move(v));
      }
      scene_variable = ar.readString();
    }
  }
  const auto blobs = [&ar](std::initializer_list<std::vector<std::uint8_t>*> list) {
    for (std::vector<std::uint8_t>* view : list) {
      if (ar.isStoring()) {
        ar.writeU32(static_cast<std::uint32_t>(view->size()));
        if (!view->empty()) ar.writeBytes(view->data(), view->size());
      } else {
        const std::uint32_t n = ar.readU32();
        if (n > kMaxViewStateBytes) ar.fail(common::ArchiveCause::Generic, "a view state is too long");
        ar.checkCount(n, 1);
        view->assign(n, 0);
        if (n != 0) ar.readBytes(view->data(), n);
      }
    }
  };
  if (parts & 0x10) blobs({&scene_view, &section_view});
  if ((parts & 0x20) && has_settings) blobs({&scene_settings, &section_settings});
  if (parts & 0x40) GroupObject(ar, xy_plots);
  if (parts & 0x80) GroupObject(ar, probes);
  if (parts & 0x100) GroupObject(ar, labels);
  if (parts & 0x200) GroupObject(ar, tables);
}

void CPlot3DState::Merge(CPlot3DState&& o) {
  const std::uint32_t add = o.parts & ~parts;
  if (add & 0x2) sections = std::move(o.sections);
  if (add & 0x4) {
    streamlines = std::move(o.streamlines);
    streamline_settings = std::move(o.streamline_settings);
    streamline_settings_whole = o.streamline_settings_whole;
  }
  if (add & 0x1) node_states = std::move(o.node_states);
  if (add & 0x8) {
    variables = std::move(o.variables);
    scene_variable = std::move(o.scene_variable);
  }
  if (add & 0x10) {
    scene_view = std::move(o.scene_view);
    section_view = std::move(o.section_view);
  }
  if (add & 0x20) {
    scene_settings = std::move(o.scene_settings);
    section_settings = std::move(o.section_settings);
  }
  if (add & 0x40) xy_plots = std::move(o.xy_plots);
  if (add & 0x80) probes = std::move(o.probes);
  if (add & 0x100) labels = std::move(o.labels);
  if (add & 0x200) tables = std::move(o.tables);
  parts |= add;
}

std::vector<std::uint8_t> SaveState(CPlot3DState& state, const IPlotArchiveContext* context) {
  // One memory file serves every snapshot: its buffer stays between them.
  thread_local common::CMemFileEx file(1u << 20);
  file.ResetBuffer();
  {
    common::Archive ar(static_cast<common::ByteSink&>(file));
    ar.setContext(const_cast<IPlotArchiveContext*>(context));
    ar.writeObject(&state);
  }
  return std::vector<std::uint8_t>(file.Buffer(), file.Buffer() + file.GetLength());
}

std::unique_ptr<CPlot3DState> LoadState(std::span<const std::uint8_t> bytes, const IPlotArchiveContext* context) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  ar.setContext(const_cast<IPlotArchiveContext*>(context));
  bool is_new = false;
  std::unique_ptr<CPlot3DState> state(ar.readObjectOf<CPlot3DState>(&is_new));
  if (!state || !is_new) {
    state.release();
    ar.fail(common::ArchiveCause::BadClass, "no plotting state");
  }
  if (ar.remaining() != 0) ar.fail(common::ArchiveCause::Generic, "data after the plotting state");
  return state;
}

namespace {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

constexpr std::array<std::uint8_t, 4> kFooterMagic{'P', 'C', 'F', '1'};

}  // namespace

std::vector<std::uint8_t> WithFooter(std::vector<std::uint8_t> archive) {
  const std::uint32_t crc = Crc32(archive);
  archive.insert(archive.end(), kFooterMagic.begin(), kFooterMagic.end());
  for (int k = 0; k < 4; ++k) archive.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
  return archive;
}

bool StripFooter(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& archive, bool& had_footer) {
  had_footer = false;
  archive = file;
  if (file.size() < 8) return false;
  const auto tail = file.subspan(file.size() - 8);
  if (!std::equal(kFooterMagic.begin(), kFooterMagic.end(), tail.begin())) return false;
  had_footer = true;
  archive = file.first(file.size() - 8);
  std::uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<std::uint32_t>(tail[static_cast<std::size_t>(4 + k)]) << (8 * k);
  return crc == Crc32(archive);
}

}  // namespace viewer
