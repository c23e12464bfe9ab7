/*
 * Checks how ReflectionHelper finds annotated members, using small types whose descriptions attach
 * attributes to fields and methods. A scan picks the attributes of one kind and pairs each with
 * its member; the processing calls hand such pairs to a callback, together with the instance or,
 * for static fields, a null pointer. Descriptions and cached lists are shared by the whole
 * process, so the fixture clears the cache and describes the types again before each test. Tests
 * may therefore replace a description without disturbing the next one.
 */
#include "helpers/ReflectionHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace Quorvel {
namespace {

class SavedAttribute : public Attribute {
 public:
  explicit SavedAttribute(std::string savedKey) : key(std::move(savedKey)) {}
  std::string key;
};
// A kind derived from SavedAttribute counts as one when scanning for SavedAttribute.
class EncryptedSavedAttribute : public SavedAttribute {
 public:
  using SavedAttribute::SavedAttribute;
};
// Unrelated to SavedAttribute, so it shows that a scan filters by kind.
class NoteAttribute : public Attribute {};

class BaseSettings {
 public:
  // The virtual destructor makes the type polymorphic: typeid on a BaseSettings reference then
  // gives the type of the object behind it.
  virtual ~BaseSettings() = default;
  int shared = 1;
  // Public in C++, but described with a final false in SetUp, which keeps it out of the scans of
  // Settings.
  int hidden = 2;
};

class Settings : public BaseSettings {
 public:
  int volume = 5;
  std::string name = "reader";
  void Reset() { volume = 0; }
  static inline int s_Count = 3;
};

// Holds static members only, so it can be scanned by type without creating an object.
class StaticTable {
 public:
  static inline int s_First = 10;
  static inline int s_Second = 20;
  static void Reload() {}
};

// Gives "member:key" for each pair, such as "volume:Volume". The cast is unchecked, so the pairs
// must come from a scan for A or a kind derived from it, and A must have a key.
template <class A>
std::vector<std::string> Names(const std::vector<MemberAttributePair>& pairs) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(pair.member->Name() + ":" + static_cast<const A&>(*pair.attribute).key);
  return names;
}

class AnnotationScan : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lists cached by an earlier test would otherwise upset the exact counts expected from
    // CachedCount.
    ReflectionHelper::ClearCache();
    ReflectionHelper::Describe<BaseSettings>()
        .Field("shared", &BaseSettings::shared, {std::make_shared<SavedAttribute>("Shared")})
        .Field("hidden", &BaseSettings::hidden, {std::make_shared<SavedAttribute>("Hidden")}, false)
        .Register();
    ReflectionHelper::Describe<Settings>()
        .Base<BaseSettings>()
        .Field("volume", &Settings::volume,
               {std::make_shared<SavedAttribute>("Volume"), std::make_shared<NoteAttribute>(),
                std::make_shared<EncryptedSavedAttribute>("VolumeCopy")})
        .Field("name", &Settings::name, {std::make_shared<SavedAttribute>("Name")})
        .Method("Reset", &Settings::Reset, {std::make_shared<SavedAttribute>("Reset")})
        .StaticField("s_Count", &Settings::s_Count, {std::make_shared<NoteAttribute>()})
        .Register();
    ReflectionHelper::Describe<StaticTable>()
        .StaticField("s_First", &StaticTable::s_First, {std::make_shared<SavedAttribute>("First")})
        .StaticField("s_Second", &StaticTable::s_Second, {std::make_shared<SavedAttribute>("Second")})
        .Register();
  }
};

TEST_F(AnnotationScan, PairsFollowMemberOrderOnePerAnnotationWithInheritedPublicMembersLast) {
  // volume carries three annotations but gives two pairs: the note between them is skipped, and
  // the derived kind is kept. Methods are listed along with fields, and hidden is missing.
  const auto pairs = ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(Settings), false);
  EXPECT_EQ(Names<SavedAttribute>(pairs),
            (std::vector<std::string>{"volume:Volume", "volume:VolumeCopy", "name:Name", "Reset:Reset", "shared:Shared"}));
  // Only NoteAttribute annotations are found when scanning for that kind.
  const auto notes = ReflectionHelper::GetMemberInfoAndAttributePairs<NoteAttribute>(typeid(Settings), false);
  ASSERT_EQ(notes.size(), 2U);
  EXPECT_EQ(notes[0].member->Name(), "volume");
  // This scan takes in static fields too, after the instance members described before them.
  EXPECT_EQ(notes[1].member->Name(), "s_Count");
  // An undescribed type has no pairs.
  EXPECT_TRUE(ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(int), true).empty());
}

TEST_F(AnnotationScan, TheCacheFlagKeepsTheListPerTypeAndAnnotationKind) {
  ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(Settings), false);
  EXPECT_EQ(ReflectionHelper::CachedCount(), 0);
  ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(Settings), true);
  ReflectionHelper::GetMemberInfoAndAttributePairs<NoteAttribute>(typeid(Settings), true);
  // One type scanned for two kinds makes two entries; the uncached scan before them added none.
  EXPECT_EQ(ReflectionHelper::CachedCount(), 2);
  // A new description of the type replaces what was cached for it.
  ReflectionHelper::Describe<Settings>().Field("volume", &Settings::volume, {}).Register();
  EXPECT_EQ(ReflectionHelper::CachedCount(), 0);
  // The new description has neither annotations nor a base, so even the inherited shared field is
  // no longer found.
  EXPECT_TRUE(ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(Settings), true).empty());
}

TEST_F(AnnotationScan, MembersOfTheMostDerivedTypeReachTheInstance) {
  Settings settings;
  // Passing the base reference is the point here: a scan that went by the declared type would find
  // only shared.
  BaseSettings& asBase = settings;
  std::vector<std::string> seen;
  const std::function<void(BaseSettings*, const MemberInfo&, const SavedAttribute&)> action =
      [&](BaseSettings* instance, const MemberInfo& member, const SavedAttribute& saved) {
        seen.push_back(saved.key);
        // The callback gets fields and methods alike, so it sorts them by cast. Value gives null
        // when the type does not match, which leaves the string field name untouched.
        if (const auto* field = dynamic_cast<const FieldInfo*>(&member))
          if (int* value = field->Value<int>(instance)) *value += 100;
        // The downcast holds because the object is a Settings, the class that declares Reset.
        if (const auto* method = dynamic_cast<const MethodInfo*>(&member)) method->Invoke(static_cast<Settings*>(instance));
      };
  ReflectionHelper::ProcessMemberWithCustomAttribute<SavedAttribute, MemberInfo>(asBase, action, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"Volume", "VolumeCopy", "Name", "Reset", "Shared"}));
  // volume +100 twice, then Reset zeroes it; the inherited field got its +100.
  EXPECT_EQ(settings.volume, 0);
  EXPECT_EQ(settings.shared, 101);
  EXPECT_EQ(settings.hidden, 2);
  // A string field is not read as an int.
  const auto pairs = ReflectionHelper::GetMemberInfoAndAttributePairs<SavedAttribute>(typeid(Settings), true);
  // Index 2 is name, since volume takes the first two places.
  EXPECT_EQ(static_cast<const FieldInfo&>(*pairs[2].member).Value<int>(&settings), nullptr);
  EXPECT_EQ(*static_cast<const FieldInfo&>(*pairs[2].member).Value<std::string>(&settings), "reader");

  // Asking for fields on a type that annotates a method fails with a cast failure at the method.
  const std::function<void(BaseSettings*, const FieldInfo&, const SavedAttribute&)> fieldsOnly =
      [](BaseSettings*, const FieldInfo&, const SavedAttribute&) {};
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_THROW((ReflectionHelper::ProcessMemberWithCustomAttribute<SavedAttribute, FieldInfo>(asBase, fieldsOnly, true)),
               std::bad_cast);
}

TEST_F(AnnotationScan, StaticFieldsAreScannedWithoutInstanceOrCache) {
  std::vector<std::string> keys;
  ReflectionHelper::ProcessStaticFieldWithCustomAttributes<SavedAttribute>(
      typeid(StaticTable), [&](void* instance, const FieldInfo& field, const SavedAttribute& saved) {
        EXPECT_EQ(instance, nullptr);
        // The null instance is enough to read the value, as a static field does not live in an
        // object.
        keys.push_back(saved.key + "=" + std::to_string(*field.Value<int>(instance)));
      });
  EXPECT_EQ(keys, (std::vector<std::string>{"First=10", "Second=20"}));
  EXPECT_EQ(ReflectionHelper::CachedCount(), 0);

  // An annotated member that is not a field stops the scan with a cast failure.
  ReflectionHelper::Describe<StaticTable>()
      .StaticField("s_First", &StaticTable::s_First, {std::make_shared<SavedAttribute>("First")})
      .StaticMethod("Reload", &StaticTable::Reload, {std::make_shared<SavedAttribute>("Reload")})
      .StaticField("s_Second", &StaticTable::s_Second, {std::make_shared<SavedAttribute>("Second")})
      .Register();
  keys.clear();
  EXPECT_THROW(ReflectionHelper::ProcessStaticFieldWithCustomAttributes<SavedAttribute>(
                   typeid(StaticTable), [&](void*, const FieldInfo& field, const SavedAttribute&) { keys.push_back(field.Name()); }),
               std::bad_cast);
  // Reload stops the scan between the two fields: s_First has already been handed over and stays
  // recorded, while s_Second is not reached. A callback's effects before the failure are not
  // undone.
  EXPECT_EQ(keys, std::vector<std::string>{"s_First"});
}

}  // namespace
}  // namespace Quorvel
