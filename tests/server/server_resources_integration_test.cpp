// Resources newer than the package: published through the test control, announced by the update
// check (version, list address, length and hash code), served as a version list and as files by
// their digests; names outside the package's asset names are refused.
#include <nlohmann/json.hpp>

#include "app.pb.h"
#include "server/Library.h"
#include "server/Release.h"
#include "ServerTestSupport.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

class ResourcesTest : public ServerTest {
 protected:
  bool testControl() const override { return true; }

  httplib::Result publish(const Json& resources) {
    return m_client->Post("/__control/release", Json{{"resources", resources}}.dump(), "application/json");
  }
  proto::SCAppUpdateInfo updateCheck() {
    const auto answer = call<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer ? *answer : proto::SCAppUpdateInfo();
  }
};

TEST_F(ResourcesTest, APublishedResourceIsAnnouncedListedAndServedByItsDigest) {
  // Nothing published: the package's resources are the newest, and there is no list.
  EXPECT_EQ(updateCheck().internal_resource_version(), 0);
  EXPECT_EQ(m_client->Get("/resources/version_list.json")->status, 404);

  const std::string dictionary = "<Dictionaries><Dictionary Language=\"English\"/></Dictionaries>";
  const std::string name = "Assets/GameMain/Localization/English/Dictionaries/Default.xml";
  ASSERT_EQ(publish({{name, dictionary}})->status, 200);
  const proto::SCAppUpdateInfo info = updateCheck();
  EXPECT_EQ(info.internal_resource_version(), 1);
  EXPECT_EQ(info.game_update_url(), "http://127.0.0.1:" + std::to_string(m_port) + "/resources/");

  const auto list = m_client->Get("/resources/version_list.json");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->status, 200);
  EXPECT_EQ(info.version_list_length(), static_cast<int>(list->body.size()));
  EXPECT_EQ(info.version_list_hash_code(), server::versionListHashCode(list->body));
  const Json parsed = Json::parse(list->body);
  EXPECT_EQ(parsed["version"], 1);
  ASSERT_EQ(parsed["resources"].size(), 1U);
  EXPECT_EQ(parsed["resources"][0]["name"], name);
  EXPECT_EQ(parsed["resources"][0]["length"], dictionary.size());
  const std::string md5 = parsed["resources"][0]["md5"];
  EXPECT_EQ(md5, server::md5Hex(dictionary));
  const auto file = m_client->Get(("/resources/files/" + md5).c_str());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, dictionary);
  EXPECT_EQ(m_client->Get("/resources/files/00000000000000000000000000000000")->status, 404);
  EXPECT_EQ(m_client->Get("/resources/files/..%2Fserver.db")->status, 404);

  // Back to the package's resources, then a new release: its version is above every earlier one.
  ASSERT_EQ(publish(nullptr)->status, 200);
  EXPECT_EQ(updateCheck().internal_resource_version(), 0);
  EXPECT_EQ(m_client->Get(("/resources/files/" + md5).c_str())->status, 404);
  ASSERT_EQ(publish({{name, dictionary + " "}})->status, 200);
  EXPECT_EQ(updateCheck().internal_resource_version(), 2);
}

TEST_F(ResourcesTest, NamesOutsideThePackagesAssetsAreRefused) {
  for (const char* name : {"../server.db", "/etc/passwd", "Assets/GameMain/../../x", "Assets/GameMain/",
                           "Assets/GameMain/a//b", "Assets/Other/x.txt", "Assets/GameMain/a\\b"}) {
    SCOPED_TRACE(name);
    const auto answer = publish({{name, "x"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
  }
  EXPECT_EQ(publish({{"Assets/GameMain/x.txt", 5}})->status, 400) << "texts only";
  EXPECT_EQ(updateCheck().internal_resource_version(), 0);
}

}  // namespace
}  // namespace servertest
