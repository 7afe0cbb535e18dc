#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {

// A small family of classes that exercises the archive: a versionable base that also stands on
// its own, a non-versionable holder that writes its base part under the base's class tag and
// owns children, a leaf, a class without a factory and a chain for nesting depth.
struct Named : Persistent {
  static const ClassInfo kClass;
  std::string name;
  std::int32_t extra = -1;  // stored from schema 2 on
  const ClassInfo& runtimeClass() const override { return kClass; }
  void writePart(Archive& ar) {
    ar.writeString(name);
    ar.writeI32(extra);
  }
  void readPart(Archive& ar, std::uint32_t schema) {
    name = ar.readString();
    if (schema >= 2) extra = ar.readI32();
  }
  void serialize(Archive& ar) override {
    if (ar.isStoring())
      writePart(ar);
    else
      readPart(ar, CheckObjectSchema(ar, 2));
  }
};
const ClassInfo Named::kClass{"CNamed", nullptr, 2, true, [] { return static_cast<Persistent*>(new Named); }};

struct Holder : Named {
  static const ClassInfo kClass;
  std::vector<std::unique_ptr<Persistent>> owned;
  Persistent* link = nullptr;  // a reference, never owned
  std::uint32_t seen_schema = 0;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override {
    if (ar.isStoring()) {
      ar.writeClass(Named::kClass);
      writePart(ar);
      ar.writeI32(static_cast<std::int32_t>(owned.size()));
      for (auto& o : owned) ar.writeObject(o.get());
      ar.writeObject(link);
      return;
    }
    seen_schema = ar.objectSchema();
    const Archive::ClassTag base = ar.readClass(&Named::kClass);
    if (base.info != &Named::kClass) ar.fail(ArchiveCause::BadClass);
    readPart(ar, base.schema);
    const std::int32_t n = ar.readI32();
    if (n < 0) ar.fail(ArchiveCause::Generic);
    ar.checkCount(static_cast<std::uint32_t>(n), 2);
    for (std::int32_t i = 0; i < n; ++i) {
      bool is_new = false;
      Persistent* child = ar.readObject(nullptr, &is_new);
      if (!is_new) ar.fail(ArchiveCause::Generic, "child must be a new object");
      owned.emplace_back(child);
    }
    link = ar.readObject(nullptr);
  }
};
const ClassInfo Holder::kClass{"CHolder", &Named::kClass, 1, false,
                               [] { return static_cast<Persistent*>(new Holder); }};

struct Leaf : Persistent {
  static const ClassInfo kClass;
  std::int32_t value = 0;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override {
    if (ar.isStoring())
      ar.writeI32(value);
    else
      value = ar.readI32();
  }
};
const ClassInfo Leaf::kClass{"CLeaf", nullptr, 0, false, [] { return static_cast<Persistent*>(new Leaf); }};

struct Abstract : Persistent {
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
};
const ClassInfo Abstract::kClass{"CAbstract", nullptr, 0, true, nullptr};

struct Chain : Persistent {
  static const ClassInfo kClass;
  std::unique_ptr<Persistent> next;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override {
    if (ar.isStoring()) {
      ar.writeObject(next.get());
    } else {
      bool is_new = false;
      Persistent* p = ar.readObject(&kClass, &is_new);
      if (p && !is_new) ar.fail(ArchiveCause::Generic);
      next.reset(p);
    }
  }
};
const ClassInfo Chain::kClass{"CChain", nullptr, 0, false, [] { return static_cast<Persistent*>(new Chain); }};

// Records what the object schema answers before and after a nested read.
struct Probe : Persistent {
  static const ClassInfo kClass;
  std::uint32_t first = 0, second = 0, after_child = 0;
  std::unique_ptr<Persistent> child;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override {
    first = ar.objectSchema();
    second = ar.objectSchema();
    child.reset(ar.readObject(nullptr));
    after_child = ar.objectSchema();
  }
};
const ClassInfo Probe::kClass{"CProbe", nullptr, 5, false, [] { return static_cast<Persistent*>(new Probe); }};

const ClassRegistration reg_probe(Probe::kClass);
const ClassRegistration reg_named(Named::kClass), reg_holder(Holder::kClass), reg_leaf(Leaf::kClass),
    reg_abstract(Abstract::kClass), reg_chain(Chain::kClass);

Bytes NamedPart(const char* name, std::uint8_t extra) {
  return Bytes{static_cast<std::uint8_t>(std::string(name).size())} + Text(name) + Bytes{extra, 0, 0, 0};
}

// A holder "h" (extra 7) with children "a" (extra 1) and "b" (extra 2), linked to "a".
// Numbers: CHolder 1, holder 2, CNamed 3 (base tag, schema 2), "a" 4, "b" 5.
Bytes HolderFixture() {
  return Hex("FF FF 01 00 07 00") + Text("CHolder") + Hex("FF FF 02 00 06 00") + Text("CNamed") +
         NamedPart("h", 7) + Hex("02 00 00 00") + Hex("03 80") + NamedPart("a", 1) + Hex("03 80") +
         NamedPart("b", 2) + Hex("04 00");
}

std::unique_ptr<Persistent> ReadOne(const Bytes& bytes, const ClassInfo* expected = nullptr) {
  MemorySource source(bytes);
  Archive ar(source, "fixture.dat");
  bool is_new = false;
  std::unique_ptr<Persistent> p(ar.readObject(expected, &is_new));
  EXPECT_TRUE(p == nullptr || is_new);
  return p;
}

Bytes WriteOne(Persistent* p) {
  MemorySink sink;
  Archive ar(sink);
  ar.writeObject(p);
  return sink.take();
}

ArchiveCause CauseOf(const Bytes& bytes, const ClassInfo* expected = nullptr) {
  try {
    ReadOne(bytes, expected);
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.fileName(), "fixture.dat");
    return e.cause();
  }
  ADD_FAILURE() << "no error for " << ToHex(bytes);
  return ArchiveCause::Generic;
}

}  // namespace

TEST(Archive, FixtureReadsAndRewritesIdentically) {
  const Bytes fixture = HolderFixture();
  auto p = ReadOne(fixture);
  auto* h = dynamic_cast<Holder*>(p.get());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->seen_schema, 1u);
  EXPECT_EQ(h->name, "h");
  EXPECT_EQ(h->extra, 7);
  ASSERT_EQ(h->owned.size(), 2u);
  auto* a = dynamic_cast<Named*>(h->owned[0].get());
  auto* b = dynamic_cast<Named*>(h->owned[1].get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name, "a");
  EXPECT_EQ(b->extra, 2);
  EXPECT_EQ(h->link, a) << "the back reference names the first child";
  EXPECT_EQ(ToHex(WriteOne(h)), ToHex(fixture));
}

TEST(Archive, OlderVersionableSchemaReadsThroughBaseTagAndClassReference) {
  // CNamed stored with schema 1 (no extra field): the base part and the children, whose class
  // reference reuses the schema of the first tag, read without it.
  const Bytes old = Hex("FF FF 01 00 07 00") + Text("CHolder") + Hex("FF FF 01 00 06 00") + Text("CNamed") +
                    Hex("01") + Text("h") + Hex("01 00 00 00") + Hex("03 80 01") + Text("a") + Hex("00 00");
  auto p = ReadOne(old);
  auto* h = dynamic_cast<Holder*>(p.get());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->extra, -1);
  ASSERT_EQ(h->owned.size(), 1u);
  EXPECT_EQ(static_cast<Named*>(h->owned[0].get())->name, "a");
  EXPECT_EQ(static_cast<Named*>(h->owned[0].get())->extra, -1);
  EXPECT_EQ(h->link, nullptr);
}

TEST(Archive, ObjectSchemaAnswersOnceAndIsRestoredAroundNestedReads) {
  auto p = ReadOne(Hex("FF FF 05 00 06 00") + Text("CProbe") + Hex("FF FF 00 00 05 00") + Text("CLeaf") +
                   Hex("09 00 00 00"));
  auto* probe = static_cast<Probe*>(p.get());
  EXPECT_EQ(probe->first, 5u);
  EXPECT_EQ(probe->second, Archive::kNoSchema);
  EXPECT_EQ(probe->after_child, Archive::kNoSchema);
  EXPECT_EQ(static_cast<Leaf*>(probe->child.get())->value, 9);
}

TEST(Archive, EveryTruncationIsEndOfFile) {
  const Bytes fixture = HolderFixture();
  for (std::size_t n = 0; n < fixture.size(); ++n) {
    const Bytes cut(fixture.begin(), fixture.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(CauseOf(cut), ArchiveCause::EndOfFile) << "cut at " << n;
  }
}

TEST(Archive, MalformedDataFailsWithItsCause) {
  const Bytes holder_head = Hex("FF FF 01 00 07 00") + Text("CHolder");
  struct Case {
    const char* what;
    Bytes bytes;
    ArchiveCause cause;
  };
  const Case cases[] = {
      {"unknown class", Hex("FF FF 00 00 05 00") + Text("CNope"), ArchiveCause::BadClass},
      {"64-character class name", Hex("FF FF 00 00 40 00") + Bytes(64, 'A'), ArchiveCause::BadClass},
      {"class without factory", Hex("FF FF 00 00 09 00") + Text("CAbstract"), ArchiveCause::BadClass},
      {"non-versionable schema differs", Hex("FF FF 00 00 07 00") + Text("CHolder"), ArchiveCause::BadSchema},
      {"object index past the map", Hex("05 00"), ArchiveCause::BadIndex},
      {"big object index past the map", Hex("FF 7F 00 00 01 00"), ArchiveCause::BadIndex},
      {"class reference past the map", Hex("01 80"), ArchiveCause::BadIndex},
      {"object index naming a class",
       holder_head + Hex("FF FF 02 00 06 00") + Text("CNamed") + NamedPart("h", 7) + Hex("00 00 00 00 01 00"),
       ArchiveCause::BadIndex},
      {"class reference naming an object",
       holder_head + Hex("FF FF 02 00 06 00") + Text("CNamed") + NamedPart("h", 7) + Hex("01 00 00 00 82 80"),
       ArchiveCause::BadIndex},
      {"base tag of the wrong class", holder_head + Hex("FF FF 00 00 05 00") + Text("CLeaf"),
       ArchiveCause::BadClass},
      {"base tag that is an object", holder_head + Hex("00 00"), ArchiveCause::BadIndex},
      {"2 GiB string in a short archive",
       holder_head + Hex("FF FF 02 00 06 00") + Text("CNamed") + Hex("FF FF FF 00 00 00 80") + Bytes(40, 0),
       ArchiveCause::EndOfFile},
      {"wide string longer than the data",
       holder_head + Hex("FF FF 02 00 06 00") + Text("CNamed") + Hex("FF FE FF FF FF FF FF FF FF 7F") +
           Bytes(30, 0),
       ArchiveCause::EndOfFile},
      {"count 0x7FFFFFFF in 50 bytes",
       holder_head + Hex("FF FF 02 00 06 00") + Text("CNamed") + NamedPart("h", 7) + Hex("FF FF FF 7F") +
           Bytes(20, 0),
       ArchiveCause::EndOfFile},
  };
  for (const Case& c : cases) EXPECT_EQ(CauseOf(c.bytes), c.cause) << c.what;
  EXPECT_EQ(CauseOf(Hex("FF FF 00 00 05 00") + Text("CLeaf") + Hex("00 00 00 00"), &Named::kClass),
            ArchiveCause::BadClass)
      << "an object of another class than expected";
}

TEST(Archive, NestingIsLimited) {
  auto chain = [](int depth) {
    Bytes b = Hex("FF FF 00 00 06 00") + Text("CChain");
    for (int i = 1; i < depth; ++i) b = b + Hex("01 80");
    return b + Hex("00 00");
  };
  auto p = ReadOne(chain(Archive::kMaxObjectDepth));
  ASSERT_NE(p, nullptr);
  int depth = 0;
  for (auto* c = static_cast<Chain*>(p.get()); c; c = static_cast<Chain*>(c->next.get())) ++depth;
  EXPECT_EQ(depth, Archive::kMaxObjectDepth);
  EXPECT_EQ(CauseOf(chain(Archive::kMaxObjectDepth + 1)), ArchiveCause::Generic);
}

TEST(Archive, NumbersFrom0x7FFFUseTheLongForm) {
  Leaf a, b;
  Named n;
  a.value = 1;
  b.value = 2;
  n.name = "n";
  n.extra = 3;
  MemorySink sink;
  {
    Archive ar(sink);
    for (int i = 0; i < 0x7FFC; ++i) ar.reserveIndex();  // numbers 1 .. 0x7FFC
    ar.writeObject(&a);  // class CLeaf 0x7FFD, a 0x7FFE
    ar.writeObject(&b);  // class reference 0x7FFD, b 0x7FFF
    ar.writeObject(&a);
    ar.writeObject(&b);
    ar.writeObject(&n);  // class CNamed 0x8000, n 0x8001
    ar.writeObject(&n);
  }
  const Bytes expected = Hex("FF FF 00 00 05 00") + Text("CLeaf") + Hex("01 00 00 00") + Hex("FD FF 02 00 00 00") +
                         Hex("FE 7F") + Hex("FF 7F FF 7F 00 00") + Hex("FF FF 02 00 06 00") + Text("CNamed") +
                         NamedPart("n", 3) + Hex("FF 7F 01 80 00 00");
  EXPECT_EQ(ToHex(sink.bytes()), ToHex(expected));

  // A class reference in the long form, and the same numbers read back.
  const Bytes more = sink.bytes() + Hex("FF 7F 00 80 00 80") + NamedPart("m", 4);
  MemorySource source(more);
  Archive in(source);
  for (int i = 0; i < 0x7FFC; ++i) in.reserveIndex();
  std::vector<std::unique_ptr<Persistent>> keep;
  Persistent* ra = in.readObject(nullptr);
  keep.emplace_back(ra);
  Persistent* rb = in.readObject(nullptr);
  keep.emplace_back(rb);
  EXPECT_EQ(in.readObject(nullptr), ra);
  EXPECT_EQ(in.readObject(nullptr), rb);
  Persistent* rn = in.readObject(nullptr);
  keep.emplace_back(rn);
  EXPECT_EQ(in.readObject(nullptr), rn);
  bool is_new = false;
  keep.emplace_back(in.readObject(&Named::kClass, &is_new));
  EXPECT_TRUE(is_new);
  EXPECT_EQ(static_cast<Named*>(keep.back().get())->name, "m");
  EXPECT_EQ(static_cast<Leaf*>(rb)->value, 2);
  EXPECT_EQ(in.position(), more.size());
}

TEST(Archive, DirectionMismatchAndHelpers) {
  MemorySink sink;
  Archive out(sink);
  EXPECT_THROW(
      {
        try {
          out.readU8();
        } catch (const ArchiveError& e) {
          EXPECT_EQ(e.cause(), ArchiveCause::WriteOnly);
          throw;
        }
      },
      ArchiveError);
  WriteInt8(out, 300);
  WriteInt8(out, -1);
  WriteClassTag(out, Leaf::kClass);  // class 1 and a reserved number 2
  Leaf leaf;
  out.writeObject(&leaf);  // class reference 1, object 3
  out.writeObject(&leaf);
  EXPECT_EQ(ToHex(sink.bytes()), ToHex(Hex("2C FF FF FF 00 00 05 00") + Text("CLeaf") + Hex("01 80 00 00 00 00 03 00")));

  const Bytes bytes = sink.bytes();
  MemorySource source(bytes);
  Archive in(source);
  EXPECT_EQ(ReadInt8(in), 44);
  EXPECT_EQ(ReadInt8(in), -1);
  EXPECT_EQ(ReadClassTag(in, Leaf::kClass).info, &Leaf::kClass);
  std::unique_ptr<Persistent> back(in.readObject(&Leaf::kClass));
  EXPECT_EQ(in.readObject(&Leaf::kClass), back.get());
  try {
    in.writeU8(1);
    ADD_FAILURE();
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveCause::ReadOnly);
  }
}

TEST(Archive, ClassTagsTakeOneNumberEachPastTheSixteenBitWrap) {
  // 65,536 lone class tags: numbers 1 (the class) and 2..65537 (one per tag); the object that
  // follows is 65538, so its back reference needs the long form.
  constexpr int kTags = 65536;
  MemorySink sink;
  Archive out(sink);
  for (int i = 0; i < kTags; ++i) WriteClassTag(out, Leaf::kClass);
  Leaf leaf;
  out.writeObject(&leaf);
  out.writeObject(&leaf);
  const Bytes& bytes = sink.bytes();
  const Bytes tail(bytes.end() - 12, bytes.end());
  EXPECT_EQ(ToHex(tail), ToHex(Hex("01 80 00 00 00 00 FF 7F 02 00 01 00")));

  MemorySource source(bytes);
  Archive in(source);
  for (int i = 0; i < kTags; ++i) ReadClassTag(in, Leaf::kClass);
  bool is_new = false;
  std::unique_ptr<Persistent> first(in.readObject(&Leaf::kClass, &is_new));
  ASSERT_TRUE(is_new);
  EXPECT_EQ(in.readObject(&Leaf::kClass, &is_new), first.get());
  EXPECT_FALSE(is_new);
}

TEST(Archive, SchemaCheckRefusesNewer) {
  for (std::uint32_t stored : {0u, 1u, 2u, 3u, 4u}) {
    const Bytes b = Hex("FF FF") + Bytes{static_cast<std::uint8_t>(stored), 0} + Hex("06 00") + Text("CNamed") +
                    Hex("00 00 00 00 00");
    if (stored <= 2)
      EXPECT_NO_THROW(ReadOne(b)) << stored;
    else
      EXPECT_EQ(CauseOf(b), ArchiveCause::BadSchema) << stored;
  }
}

TEST(Archive, BlobLoadsOnlyTheExpectedClass) {
  Leaf leaf;
  leaf.value = 42;
  const Bytes blob = SaveObjectToBlob(leaf);
  auto back = LoadObjectFromBlob(blob, Leaf::kClass);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<Leaf*>(back.get())->value, 42);
  EXPECT_EQ(LoadObjectFromBlob(blob, Named::kClass), nullptr) << "another class is never created";
  EXPECT_EQ(LoadObjectFromBlob(Bytes(blob.begin(), blob.end() - 1), Leaf::kClass), nullptr);
}

TEST(ClassRegistry, RegistrationLeavesWithItsModule) {
  static const ClassInfo first{"CUnloadedProbe", nullptr, 0, false, nullptr};
  static const ClassInfo other{"CUnloadedProbe", nullptr, 1, false, nullptr};
  {
    const ClassRegistration reg(first);
    EXPECT_EQ(ClassRegistry::find("CUnloadedProbe"), &first);
  }
  EXPECT_EQ(ClassRegistry::find("CUnloadedProbe"), nullptr);
  // Removing a class whose name has since been taken by another leaves the newer one.
  ClassRegistry::add(other);
  ClassRegistry::remove(first);
  EXPECT_EQ(ClassRegistry::find("CUnloadedProbe"), &other);
  ClassRegistry::remove(other);
  EXPECT_EQ(ClassRegistry::find("CUnloadedProbe"), nullptr);
}

namespace {

TEST(Archive, BackReferenceToAnObjectTheReaderReleasedFails) {
  // Two leaves, the first referred to again after the reader dropped it.
  MemorySink sink;
  {
    Archive ar(sink);
    Leaf first, second;
    ar.writeObject(&first);
    ar.writeObject(&second);
    ar.writeObject(&first);
    ar.writeObject(&second);
  }
  const Bytes bytes = sink.take();
  MemorySource source(bytes);
  Archive ar(source);
  std::unique_ptr<Persistent> first(ar.readObject(&Leaf::kClass));
  std::unique_ptr<Persistent> second(ar.readObject(&Leaf::kClass));
  first.reset();
  try {
    ar.readObject(&Leaf::kClass);
    FAIL() << "a reference to a released object was handed out";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveCause::BadIndex);
  }
  // What is still alive is still found.
  MemorySource again(bytes);
  Archive ar2(again);
  std::unique_ptr<Persistent> a(ar2.readObject(&Leaf::kClass)), b(ar2.readObject(&Leaf::kClass));
  EXPECT_EQ(ar2.readObject(&Leaf::kClass), a.get());
  EXPECT_EQ(ar2.readObject(&Leaf::kClass), b.get());
}

TEST(Archive, RealsThatAreNotFiniteFailUnlessTheyMayStandForNone) {
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
  for (const double v : specials) {
    MemorySink sink;
    {
      Archive ar(sink);
      ar.writeF64(1.5);
      ar.writeF64(v);
    }
    const Bytes bytes = sink.take();
    MemorySource source(bytes);
    Archive ar(source);
    EXPECT_EQ(ar.readF64(), 1.5);
    EXPECT_THROW(ar.readF64(), ArchiveError) << v;
    MemorySource none(bytes);
    Archive lenient(none);
    lenient.readF64();
    const double kept = lenient.readF64OrNone();
    EXPECT_TRUE(std::isnan(v) ? std::isnan(kept) : kept == v);
  }
}

}  // namespace

// The undo snapshot's archive numbers its objects by marks they carry: the bytes are those of an
// archive keeping a table (back references, a copy of a written object written as itself, marks
// of an earlier archive counting as none), and nothing is kept in a table however many objects
// are written. A marking archive made while another marks keeps to its table, and the outer
// one's numbers stand after it.
TEST(Archive, AnArchiveThatMarksItsObjectsWritesWhatItsTableWouldAndKeepsNoTable) {
  for (const int children : {3, 300}) {
    Holder h;
    h.name = "h";
    for (int i = 0; i < children; ++i) {
      auto child = std::make_unique<Named>();
      child->name = "c" + std::to_string(i);
      h.owned.push_back(std::move(child));
    }
    h.link = h.owned[1].get();
    Named copy = *static_cast<Named*>(h.owned[0].get());
    copy.extra = 9;
    const auto write = [&](bool marks, std::size_t* in_table, const std::function<void()>& inside = {}) {
      MemorySink sink;
      Archive ar(sink);
      if (marks) ar.numberByMarks();
      ar.writeObject(&h);
      ar.writeObject(h.owned[0].get());
      if (inside) inside();
      ar.writeObject(&copy);
      ar.writeObject(&h);
      ar.writeObject(&copy);
      *in_table = ar.numberedInTable();
      return ToHex(sink.take());
    };
    std::size_t table = 0, marked = 0, again = 0;
    const std::string by_table = write(false, &table);
    EXPECT_EQ(table, static_cast<std::size_t>(children) + 2);
    EXPECT_EQ(write(true, &marked), by_table) << children;
    EXPECT_EQ(marked, 0u) << children;
    EXPECT_EQ(write(true, &again), by_table) << "a second snapshot over the first one's marks";

    std::size_t inner_table = 0;
    const std::string nested = write(true, &marked, [&] {
      std::size_t unused = 0;
      EXPECT_EQ(write(true, &unused), by_table);
      inner_table = unused;
    });
    EXPECT_EQ(nested, by_table);
    EXPECT_EQ(inner_table, table);
  }
}
