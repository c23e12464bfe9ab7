// Roles with costumes, inheritance and replayed choices; the asset map and how role parts resolve.
#include "StoryTestSupport.h"

#include <gmock/gmock.h>

namespace story_test {
namespace {

using Quorvel::RoleInfo;

// Roles: 1 a parent with hair and body; 2 its heir for hair_a and body; 3 and 4 a ring; 5 an
// heir of only the id; 6 inheriting from itself.
const std::string kRoles = "#\n" +
                           RoleRow(1, "Parent", "", {{2, "body_p"}, {15, "hair_p"}, {14, "coat_p"}}, 1) + "\n" +
                           RoleRow(2, "", "1#hair_a#body", {{14, "coat_c"}}) + "\n" +
                           RoleRow(3, "Ring3", "4#hair_a", {}) + "\n" + RoleRow(4, "Ring4", "3#hair_a", {{15, "h4"}}) +
                           "\n" + RoleRow(5, "", "1", {}) + "\n" + RoleRow(6, "Self", "6#hair_a", {}) + "\n";
const std::string kCostumes = "#\n" + CostumeRow(10, 1, {{15, "hair_new"}, {14, "null"}}) + "\n" +
                              CostumeRow(11, 1, {{2, "body_2"}}) + "\n" + CostumeRow(12, 2, {{15, "hat"}}) + "\n";
const std::string kSelects = "#\n" + SelectRow(1, 1, 0, "new hair", "", "fashion", "10") + "\n" +
                             SelectRow(2, 1, 0, "broad", "", "body", "11") + "\n" +
                             SelectRow(3, 1, 0, "reset", "", "reset", "1") + "\n";

class Roles : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteChapter(9, 9001, Rows({Chat(10001, 1, "a").Choice(1), Chat(10002, 1, "b")}), kSelects, kRoles, kCostumes);
    Reopen();
  }
  void Reopen() {
    world.book.ClearCurrentChatData();
    ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1, true, false, Quorvel::RaiseType::None))
        << world.book.LastError();
  }
  std::string Part(int role, int part) {
    return world.book.CreateRoleById(role)->GetAppearanceData(part).value_or("<none>");
  }
  StoryWorld world;
};

TEST_F(Roles, HeirsTakeListedPartsAndRingsAreBroken) {
  EXPECT_EQ(Part(2, RoleInfo::HairA), "hair_p");
  EXPECT_EQ(Part(2, RoleInfo::Body), "body_p");
  EXPECT_EQ(Part(2, RoleInfo::ClothesA), "coat_c");  // not inherited: its own
  EXPECT_EQ(world.book.CreateRoleById(2)->Name(), "Parent");
  EXPECT_EQ(world.book.CreateRoleById(2)->InheritRoleId, 1);
  // Only the parent id: nothing inherited, not even the empty name.
  EXPECT_EQ(Part(5, RoleInfo::HairA), "");
  EXPECT_EQ(world.book.CreateRoleById(5)->Name(), "");
  // A ring and a role naming itself are built without end; the role closing the ring inherits nothing.
  EXPECT_EQ(Part(3, RoleInfo::HairA), "h4");
  EXPECT_EQ(world.book.CreateRoleById(3)->InheritRoleId, 4);
  EXPECT_EQ(world.book.CreateRoleById(4)->InheritRoleId, 0);
  EXPECT_EQ(Part(6, RoleInfo::HairA), "");
  EXPECT_EQ(world.book.CreateRoleById(6)->InheritRoleId, 0);
}

TEST_F(Roles, CostumesLockTheirPartsAndNullHidesThem) {
  RoleInfo parent(world.book.GetRoleDataById(1));
  const Quorvel::DRRoleCostume* costume = world.book.GetRoleCostumeDataById(10);
  parent.ChangeByCostume(*costume);
  EXPECT_EQ(parent.GetAppearanceData(RoleInfo::HairA), "hair_new");
  EXPECT_EQ(parent.GetAppearanceData(RoleInfo::ClothesA), "");  // "null" hides the part
  EXPECT_TRUE(parent.IsLocked("hair_a"));
  EXPECT_FALSE(parent.IsLocked("body"));
  // A locked part is never refilled by inheritance.
  RoleInfo heir(world.book.GetRoleDataById(2));
  heir.ChangeByCostume(*world.book.GetRoleCostumeDataById(12));
  heir.InheritRoleByBodyPartArr(heir.InheritRoleStrs, parent);
  EXPECT_EQ(heir.GetAppearanceData(RoleInfo::HairA), "hat");
  // A step's costume on a copy leaves the cached role's parts alone.
  auto cached = world.book.CreateRoleById(1);
  auto step = cached;
  world.book.DealRoleCostumeByItemId(10, step);
  EXPECT_NE(step, cached);
  EXPECT_EQ(cached->GetAppearanceData(RoleInfo::HairA), "hair_p");
  EXPECT_EQ(step->GetAppearanceData(RoleInfo::HairA), "hair_new");
}

TEST_F(Roles, ChoicesChangeRolesNowAndAreReplayedLater) {
  EXPECT_EQ(Part(2, RoleInfo::HairA), "hair_p");
  const auto handedOut = world.book.CreateRoleById(2);
  world.book.OnDoSelect(1);  // the new hair, on the cached parent
  EXPECT_EQ(Part(1, RoleInfo::HairA), "hair_new");
  EXPECT_EQ(handedOut->GetAppearanceData(RoleInfo::HairA), "hair_p");  // what was handed out stays
  EXPECT_EQ(Part(2, RoleInfo::HairA), "hair_new");                      // rebuilt on its next use
  world.book.OnDoSelect(2);
  EXPECT_EQ(world.book.CreateRoleById(1)->BodyIndex(), 2);
  world.book.OnDoSelect(3);
  EXPECT_EQ(Part(1, RoleInfo::HairA), "hair_p");
  EXPECT_EQ(world.book.CreateRoleById(1)->BodyIndex(), 2);  // a reset keeps the body index

  // Accepted choices replay when the role is built again, in stored order.
  auto* backup = world.book.GetStoryBackupManager();
  backup->BackupSelectGroupData(9001, *world.book.GetSelectById(1), "m");
  Reopen();
  EXPECT_EQ(Part(1, RoleInfo::HairA), "hair_new");
  EXPECT_EQ(Part(2, RoleInfo::HairA), "hair_new");  // an heir built afterwards sees it
  world.book.GetStoryBackupManager()->SetBackupSelectData(
      9001, std::vector<Quorvel::BookSelectData>{{2, 1, std::string("body"), 11}, {3, 2, std::string("reset"), 1}});
  Reopen();
  EXPECT_EQ(world.book.CreateRoleById(1)->BodyIndex(), 2);
  EXPECT_EQ(Part(1, RoleInfo::HairA), "hair_p");
}

TEST_F(Roles, AssetNamesResolveThroughBodyIndexDefaultAndInheritance) {
  const std::string map = world.BookFolder(9).string() + "/9001.xml";
  Quorvel::BundleCollection collection(map);
  collection.Add("1_hair_p_2", "aaa");
  collection.Add("1_hair_p_1", "bbb");
  collection.Add("2_coat_c", "ccc");
  collection.Add("bg_night", "ddd");
  collection.Add("1_face_smile", "eee");
  ASSERT_TRUE(collection.Save());
  Reopen();
  auto& book = world.book;
  const auto file = [&](const std::string& md5) { return Quorvel::ChatUtility::GetChatResPersistentPath(9, md5); };
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 1, "hair_a", "hair_p", 2, 0), file("aaa"));
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 1, "hair_a", "hair_p", 3, 0), file("bbb"));  // no _3: the default _1
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 1, "hair_a", "1_hair_p", 0, 0), file("bbb"));  // not prefixed twice
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 2, "hair_a", "hair_p", 2, 1), file("aaa"));   // found under the parent
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 2, "clothes_a", "coat_c", 0, 1), file("ccc"));
  EXPECT_EQ(book.GetNomalBundleRealPath(9, "bg_night", false), file("ddd"));
  EXPECT_EQ(book.GetNomalBundleRealPath(9, "hair_p", false), "");  // plain names only under themselves
  EXPECT_EQ(book.GetRoleBundleRealPath(9, 2, "hair_a", "missing", 0, 1), "");
}

TEST(AssetMap, RolePartsResolveByTheFilesOnDiskWhenNoMapIsAsked) {
  StoryWorld world;
  const auto file = [](const std::string& name) { return Quorvel::ChatUtility::GetChatResPersistentPath(9, name); };
  std::filesystem::create_directories(world.BookFolder(9));
  for (const char* name : {"1_hair_p_2", "1_hair_p_1", "1_face_smile", "2_coat_c"}) std::ofstream(file(name)) << "x";
  using Quorvel::ChatUtility;
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 1, "hair_a", "hair_p", 2, 0), file("1_hair_p_2"));
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 1, "hair_a", "hair_p", 3, 0), file("1_hair_p_1"));
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 1, "face", "face_smile", 0, 0), file("1_face_smile"));
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 3, "hair_a", "hair_p", 2, 1), file("1_hair_p_2"));
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 3, "clothes_a", "missing", 0, 1), "");
  EXPECT_EQ(ChatUtility::GetChatImagePersistentFullPath(9, 1, "hair_a", "../../x", 0, 0), "");
  // Every kind of story file lies where the asset map's stems do.
  EXPECT_EQ(ChatUtility::GetChatBgFullPath(9, "abc"), file("abc"));
  EXPECT_EQ(ChatUtility::GetChatImageFullPath(9, 1, "face", "abc"), file("abc"));
  EXPECT_EQ(ChatUtility::GetChatLiveImagePersistentPath(9, "abc"), file("abc"));
}

TEST(AssetMap, ReadsWritesMergesAndRefusesDoctypes) {
  StoryWorld world;
  const std::string path = world.folder / "map.xml";
  Quorvel::BundleCollection a(path);
  a.Add("bg", "111");
  a.Add("bg", "222");  // a second add keeps the first
  a.Add("face", "333");
  EXPECT_EQ(a.GetAssetMd5("bg"), "111");
  EXPECT_EQ(a.GetAssetMd5("absent"), "absent");
  EXPECT_EQ(a.GetKey("333"), "face");
  EXPECT_EQ(a.GetKey("999"), "999");
  Quorvel::BundleCollection b;
  b.Add("bg", "444");
  b.Add("new", "555");
  a.Merge(b);  // later entries win, and the merge saves
  Quorvel::BundleCollection read(path);
  EXPECT_EQ(read.Names(), (std::vector<std::string>{"bg", "face", "new"}));
  EXPECT_EQ(read.GetAssetMd5("bg"), "444");

  const std::vector<std::string> refused = {
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Resources><Resource Name=\"&x;\" Md5=\"1\"/></Resources>",
      "<Resources><Resource Name=\"a\"/></Resources>",
      "<Resources><Resource Name=\"a\" Md5=\"1\"/><Resource Name=\"a\" Md5=\"2\"/></Resources>",
      "<Resources><Resource",
  };
  for (const auto& xml : refused) EXPECT_THROW(Quorvel::BundleCollection::Parse(xml), Quorvel::BundleCollectionError) << xml;
  EXPECT_THROW(Quorvel::BundleCollection::Parse(std::string(Quorvel::BundleCollection::kMaxMapBytes + 1, ' ')),
               Quorvel::BundleCollectionError);
}

TEST(AssetMap, NamesFromPackagesBecomePathsOnlyWhenSafe) {
  StoryWorld world;
  for (const std::string bad : {"../../etc/passwd", "a/b", "..", "", "x y", "\\evil"}) {
    EXPECT_EQ(Quorvel::ChatUtility::GetChatResPersistentPath(1, bad), "") << bad;
  }
  EXPECT_EQ(Quorvel::ChatUtility::GetChatResPersistentPath(1, "0F3Cab-_.9"),
            (world.folder.path() / "Books" / "1" / "0F3Cab-_.9.data").string());
  // A chapter whose map names an unsafe stem resolves that asset to nothing.
  world.WriteChapter(9, 9001, Rows({Chat(10001, 1, "a")}), "#\n", kRoles, kCostumes);
  std::ofstream(world.BookFolder(9) / "9001.xml")
      << "<Resources><Resource Name=\"bg\" Md5=\"../../../outside\"/></Resources>";
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1, true, false, Quorvel::RaiseType::None));
  EXPECT_EQ(world.book.GetNomalBundleRealPath(9, "bg", false), "");
  // A map with a doctype fails the chapter's opening.
  world.book.ClearCurrentChatData();
  std::ofstream(world.BookFolder(9) / "9001.xml", std::ios::trunc) << "<!DOCTYPE x><Resources/>";
  EXPECT_FALSE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1, true, false, Quorvel::RaiseType::None));
  EXPECT_THAT(world.book.LastError(), ::testing::HasSubstr("DOCTYPE"));
}

TEST(StoryPaths, NumberingAndDownloadKeys) {
  using Quorvel::ChatUtility;
  using Quorvel::MatType;
  EXPECT_EQ(ChatUtility::GetChapterNum(12003), 3);
  EXPECT_EQ(ChatUtility::GetChapterIdByIndex(12, 3), 12003);
  EXPECT_EQ(ChatUtility::GetDownloadKey(MatType::text, 12, 12003), "12_text_download");
  EXPECT_EQ(ChatUtility::GetDownloadKey(MatType::text, 12, 12009), "12_text_download");
  EXPECT_EQ(ChatUtility::GetUnzipDirKey(MatType::mat_big, 12, 12003), "12_12003_mat_big_unzipsuccess");
  EXPECT_EQ(ChatUtility::GetPrepareKey(MatType::mat_small, 12, 12001), "12_12001_mat_small_preparesuccess");
}

}  // namespace
}  // namespace story_test
