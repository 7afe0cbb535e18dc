// The module's COM surface: entry points, registration, class object, aggregation,
// enumerators and the unload rule, through the separately built client.
#include <gtest/gtest.h>

#include "test_client.hpp"

namespace {

using namespace client;

using EntryFn = HRESULT (*)();
// The entry point's own C++ type (its identifiers by reference): a call through any other is undefined.
using GetClassObjectFn = HRESULT (*)(const GUID&, const GUID&, void**);

TEST(Module, RegistrationEntriesAreWrittenOnceAndRemovedWhole) {
  Session session;  // registers once
  const auto registerServer = session.Module().Function<EntryFn>("DllRegisterServer");
  const auto unregisterServer = session.Module().Function<EntryFn>("DllUnregisterServer");
  ASSERT_NE(unregisterServer, nullptr);
  const std::string once = session.Registry().folder().read("class-registry.txt");
  ASSERT_EQ(registerServer(), S_OK);
  EXPECT_EQ(session.Registry().folder().read("class-registry.txt"), once);  // repeatable

  const std::string cls = "CLSID\\{CBED6128-5F2B-11D4-8C5E-00A02407B26F}";
  const struct {
    std::string key, name, value;
  } entries[] = {
      {"Kelvia.Crestle.ModelLoader.1", "", "IDF File Loader Class"},
      {"Kelvia.Crestle.ModelLoader.1\\CLSID", "", "{CBED6128-5F2B-11D4-8C5E-00A02407B26F}"},
      {"Kelvia.Crestle.ModelLoader", "", "IDF File Loader Class"},
      {"Kelvia.Crestle.ModelLoader\\CLSID", "", "{CBED6128-5F2B-11D4-8C5E-00A02407B26F}"},
      {"Kelvia.Crestle.ModelLoader\\CurVer", "", "Kelvia.Crestle.ModelLoader.1"},
      {cls, "", "IDF File Loader Class"},
      {cls + "\\ProgID", "", "Kelvia.Crestle.ModelLoader.1"},
      {cls + "\\VersionIndependentProgID", "", "Kelvia.Crestle.ModelLoader"},
      {cls + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {cls + "\\TypeLib", "", "{CBED6127-5F2B-11D4-8C5E-00A02407B26F}"},
  };
  com::ClassRegistry registry = session.Registry().Load();
  for (const auto& e : entries) EXPECT_EQ(registry.GetValue(e.key, e.name), e.value) << e.key;
  const auto module = registry.GetValue(cls + "\\InprocServer32");
  ASSERT_TRUE(module);
  EXPECT_EQ(module->front(), '/');  // the module's absolute path

  // A stale subkey under the class key goes when registration replaces the key.
  registry.SetValue(cls + "\\Stale", "", "x");
  std::string error;
  ASSERT_TRUE(registry.Save(session.Registry().path(), &error)) << error;
  ASSERT_EQ(registerServer(), S_OK);
  EXPECT_FALSE(session.Registry().Load().KeyExists(cls + "\\Stale"));

  ASSERT_EQ(unregisterServer(), S_OK);
  registry = session.Registry().Load();
  EXPECT_FALSE(registry.KeyExists(cls));
  EXPECT_FALSE(registry.KeyExists("Kelvia.Crestle.ModelLoader"));
  EXPECT_FALSE(registry.KeyExists("Kelvia.Crestle.ModelLoader.1"));
  EXPECT_TRUE(registry.KeyExists("CLSID"));
}

TEST(Module, ClassObjectAndAggregation) {
  Session session;
  const auto getClassObject = session.Module().Function<GetClassObjectFn>("DllGetClassObject");
  void* none = &session;
  EXPECT_EQ(getClassObject(kIIdfBoard, kIClassFactory, &none), static_cast<HRESULT>(0x80040111));
  EXPECT_EQ(none, nullptr);
  Ref<ClassFactory> factory, again;
  ASSERT_EQ(getClassObject(kModelLoaderClass, kIClassFactory, factory.PutVoid()), S_OK);
  ASSERT_EQ(getClassObject(kModelLoaderClass, kIUnknown, again.PutVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(factory.Get()), static_cast<void*>(again.Get()));  // made once

  // An outer object of the client's own, counting the references it is given.
  struct Outer {
    const UnknownVtbl* lpVtbl;
    int references;
  };
  static const UnknownVtbl outerTable = {
      [](Unknown*, const GUID*, void** ppv) -> HRESULT {
        *ppv = nullptr;
        return static_cast<HRESULT>(0x80004002);
      },
      [](Unknown* self) -> ULong { return ++reinterpret_cast<Outer*>(self)->references; },
      [](Unknown* self) -> ULong { return --reinterpret_cast<Outer*>(self)->references; }};
  Outer outer{&outerTable, 1};
  auto* outerUnknown = reinterpret_cast<Unknown*>(&outer);

  const struct {
    const char* name;
    bool withOuter;
    const GUID* iid;
    HRESULT expected;
  } cases[] = {
      {"plain loader", false, &kIIdfModelLoader, S_OK},
      {"plain IUnknown", false, &kIUnknown, S_OK},
      {"loader is no board", false, &kIIdfBoard, static_cast<HRESULT>(0x80004002)},
      {"aggregated IUnknown", true, &kIUnknown, S_OK},
      {"aggregated loader", true, &kIIdfModelLoader, static_cast<HRESULT>(0x80040110)},
  };
  for (const auto& c : cases) {
    void* object = &session;
    EXPECT_EQ(factory->CreateInstance(factory.Get(), c.withOuter ? outerUnknown : nullptr, c.iid, &object),
              c.expected)
        << c.name;
    EXPECT_EQ(object == nullptr, c.expected != S_OK) << c.name;
    if (object && c.expected == S_OK) reinterpret_cast<Unknown*>(object)->lpVtbl->Release(reinterpret_cast<Unknown*>(object));
  }
  EXPECT_EQ(factory->CreateInstance(factory.Get(), nullptr, &kIUnknown, nullptr), E_POINTER);

  // The inner object's own IUnknown counts itself; its loader interface counts the outer one.
  Ref<Unknown> inner;
  ASSERT_EQ(factory->CreateInstance(factory.Get(), outerUnknown, &kIUnknown, inner.PutVoid()), S_OK);
  ModelLoader* loader = nullptr;
  ASSERT_EQ(inner->QueryInterface(inner.Get(), &kIIdfModelLoader, reinterpret_cast<void**>(&loader)), S_OK);
  EXPECT_EQ(outer.references, 2);
  void* viaOuter = &session;
  EXPECT_EQ(loader->lpVtbl->QueryInterface(loader, &kIIdfModelLoader, &viaOuter),
            static_cast<HRESULT>(0x80004002));  // answered by the outer object
  loader->lpVtbl->Release(loader);
  EXPECT_EQ(outer.references, 1);
  EXPECT_EQ(session.CanUnloadNow(), S_FALSE);  // the inner loader and the class object live
}

TEST(Module, UnloadOnlyAfterTheLastObjectGoes) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  com::Bstr name = PathText(Fixture("board30_mm.emn"));
  Ref<Board> board;
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), nullptr, board.Put()), S_OK);
  loader.Reset();  // the class object was released by the creation already
  EXPECT_EQ(session.CanUnloadNow(), S_FALSE);
  auto instances = Elements<CompRef>(board.Get(), board->GetInstances);
  board.Reset();
  EXPECT_EQ(session.CanUnloadNow(), S_FALSE);  // the instances keep the module
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_EQ(Text(instances[2].Get(), instances[2]->GetRefDesignator), "R9");  // still valid
  instances.clear();
  EXPECT_EQ(session.CanUnloadNow(), S_OK);

  // LockServer holds the module too.
  const auto getClassObject = session.Module().Function<GetClassObjectFn>("DllGetClassObject");
  Ref<ClassFactory> factory;
  ASSERT_EQ(getClassObject(kModelLoaderClass, kIClassFactory, factory.PutVoid()), S_OK);
  factory->LockServer(factory.Get(), 1);
  factory.Reset();
  EXPECT_EQ(session.CanUnloadNow(), S_FALSE);
  ASSERT_EQ(getClassObject(kModelLoaderClass, kIClassFactory, factory.PutVoid()), S_OK);
  factory->LockServer(factory.Get(), 0);
  factory.Reset();
  EXPECT_EQ(session.CanUnloadNow(), S_OK);
}

// Enumerator cases over the fixture board's three instances.
TEST(Module, EnumeratorWalksTheOwnersList) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  com::Bstr name = PathText(Fixture("board30_mm.emn"));
  Ref<Board> board;
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), nullptr, board.Put()), S_OK);
  using InstanceEnum = Enumerator<CompRef>;
  const auto fresh = [&] {
    Ref<InstanceEnum> e;
    EXPECT_EQ(board->GetInstances(board.Get(), e.PutVoid()), S_OK);
    return e;
  };
  const auto ref = [](CompRef* p) { return Text(p, p->lpVtbl->GetRefDesignator).value_or("?"); };

  // Next(1) one by one, then the end.
  Ref<InstanceEnum> e = fresh();
  ULong count = 0;
  ASSERT_EQ(e->GetCount(e.Get(), &count), S_OK);
  EXPECT_EQ(count, 3u);
  for (const char* expected : {"U1", "Q1", "R9"}) {
    CompRef* p = nullptr;
    ASSERT_EQ(e->Next(e.Get(), 1, &p, nullptr), S_OK);
    EXPECT_EQ(ref(p), expected);
    p->lpVtbl->Release(p);
  }
  CompRef* unchanged = reinterpret_cast<CompRef*>(&session);
  EXPECT_EQ(e->Next(e.Get(), 1, &unchanged, nullptr), S_FALSE);
  EXPECT_EQ(unchanged, reinterpret_cast<CompRef*>(&session));
  ASSERT_EQ(e->GetCount(e.Get(), &count), S_OK);
  EXPECT_EQ(count, 3u);  // whatever the cursor

  const struct {
    const char* name;
    ULong skip;
    HRESULT skipResult;
    ULong ask;
    bool withFetched;
    HRESULT nextResult;
    ULong fetched;
    const char* first;  // ref designator of the first element handed out
  } cases[] = {
      {"five with two left", 1, S_OK, 5, true, S_FALSE, 2, "Q1"},
      {"skip past the end", 3, S_FALSE, 1, false, S_FALSE, 0, nullptr},
      {"skip two", 2, S_OK, 1, false, S_OK, 1, "R9"},
      {"zero without count", 0, S_OK, 0, false, E_POINTER, 0, nullptr},
      {"zero with count", 0, S_OK, 0, true, S_OK, 0, nullptr},
      {"many without count", 0, S_OK, 2, false, E_POINTER, 0, nullptr},
  };
  for (const auto& c : cases) {
    Ref<InstanceEnum> walk = fresh();
    EXPECT_EQ(walk->Skip(walk.Get(), c.skip), c.skipResult) << c.name;
    CompRef* items[5] = {};
    ULong fetched = 99;
    EXPECT_EQ(walk->Next(walk.Get(), c.ask, items, c.withFetched ? &fetched : nullptr), c.nextResult) << c.name;
    if (c.withFetched) {
      EXPECT_EQ(fetched, c.fetched) << c.name;
    }
    if (c.first) {
      EXPECT_EQ(ref(items[0]), c.first) << c.name;
    }
    for (CompRef* p : items) {
      if (p) p->lpVtbl->Release(p);
    }
  }

  // A clone starts where its source stands and moves on its own; both outlive the board.
  Ref<InstanceEnum> source = fresh();
  ASSERT_EQ(source->Skip(source.Get(), 2), S_OK);
  Ref<InstanceEnum> clone;
  ASSERT_EQ(source->Clone(source.Get(), clone.Put()), S_OK);
  board.Reset();
  loader.Reset();
  CompRef* p = nullptr;
  ASSERT_EQ(clone->Next(clone.Get(), 1, &p, nullptr), S_OK);
  EXPECT_EQ(ref(p), "R9");
  p->lpVtbl->Release(p);
  ASSERT_EQ(source->Next(source.Get(), 1, &p, nullptr), S_OK);  // not moved by the clone
  EXPECT_EQ(ref(p), "R9");
  p->lpVtbl->Release(p);
  EXPECT_EQ(source->Clone(source.Get(), nullptr), E_POINTER);
  EXPECT_EQ(source->GetCount(source.Get(), nullptr), E_POINTER);

  // Each enumerator answers its own interface only.
  Ref<Unknown> asked;
  EXPECT_EQ(Query(clone.Get(), kIEnumIdfInstance, asked), S_OK);
  EXPECT_EQ(Query(clone.Get(), kIIdfCompRef, asked), static_cast<HRESULT>(0x80004002));
  EXPECT_EQ(Query(clone.Get(), kIEnumIdfExtrusion, asked), static_cast<HRESULT>(0x80004002));
}

}  // namespace
