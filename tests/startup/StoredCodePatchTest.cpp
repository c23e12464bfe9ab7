// The stored code patch at launch: which marker and patch pairs load, which are removed, and
// that only a properly signed patch ever replaces a method.
#include "player/LaunchServices.h"
#include "startup/ProcedureLaunch.h"
#include "startup/StoredCodePatch.h"

#include "helpers/FileHelper.h"
#include "helpers/MD5Util.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"
#include "platform/patch/PatchPackage.h"
#include "platform/patch/PatchRegistry.h"
#include "platform/patch/PatchRuntime.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace launchtest {

class Probe {
 public:
  int Answer() const {
    QV_HOOK(this);
    return 1;
  }
};

}  // namespace launchtest

namespace {

namespace fs = std::filesystem;
using Quorvel::FileHelper;
using Quorvel::ProcedureLaunch;
using Quorvel::StoredCodePatch;

constexpr const char* kAnswer = "int launchtest::Probe::Answer() const";

class KeyPair {
 public:
  KeyPair() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    if (ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1) EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    m_key.reset(key);
  }
  std::string publicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_key.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
  }
  std::vector<std::uint8_t> package(const std::string& manifest) const {
    const std::vector<std::uint8_t> message = platform::patch::packageSignedBytes(manifest);
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key.get());
    EVP_DigestSign(ctx, signature.data(), &length, message.data(), message.size());
    EVP_MD_CTX_free(ctx);
    return platform::patch::assemblePackage(manifest, signature);
  }

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  std::unique_ptr<EVP_PKEY, Free> m_key;
};

const std::string kManifest = std::string(R"({"patches": [{"method": ")") + kAnswer +
                              R"(", "replacement": "launchtest.answer.two"}]})";

class StoredCodePatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "quorvel-patch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    platform::ComponentRegistry::global().shutdownAll();
    m_app = std::make_unique<platform::Application>(m_clock, m_dir);
    ASSERT_TRUE(m_app->start([](platform::Application&) {}));
    catalogue.add("launchtest.answer.two", [](const platform::patch::PatchArgs&) { return std::any(2); });
    runtime = std::make_unique<platform::patch::PatchRuntime>(signer.publicPem(), catalogue);
    runtime->forcePlatform(platform::patch::RuntimePlatform::Android);
    Quorvel::LaunchServices services;
    services.GameVersion = [] { return std::string("1.0.0"); };
    services.PatchRuntime = [this]() -> platform::patch::PatchRuntime& { return *runtime; };
    Quorvel::LaunchServices::Install(std::move(services));
    ProcedureLaunch::currentRunPatchMD5.clear();
  }
  void TearDown() override {
    platform::patch::PatchRegistry::clear();
    Quorvel::LaunchServices::Reset();
    ProcedureLaunch::currentRunPatchMD5.clear();
    m_app->quit();
    m_app->step();
    m_app.reset();
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
    platform::log::setConsoleEnabled(true);
  }

  // Stores a patch and its marker text; answers the patch's MD5.
  std::string store(const std::vector<std::uint8_t>& patch, const std::string& markerText) {
    EXPECT_TRUE(FileHelper::SafeWriteAllBytes(StoredCodePatch::PatchPath(), patch));
    EXPECT_TRUE(FileHelper::SafeWriteAllText(StoredCodePatch::MarkerPath(), markerText));
    return Quorvel::MD5Util::GetMD5(patch);
  }
  static bool exists(const std::string& path) { return fs::exists(path); }

  KeyPair signer;
  KeyPair stranger;
  platform::patch::PatchCatalogue catalogue;
  std::unique_ptr<platform::patch::PatchRuntime> runtime;
  launchtest::Probe probe;

 private:
  fs::path m_dir;
  platform::ManualClock m_clock;
  std::unique_ptr<platform::Application> m_app;
};

TEST_F(StoredCodePatchTest, AProperlySignedPatchOfThisVersionLoadsOncePerProcess) {
  const std::vector<std::uint8_t> patch = signer.package(kManifest);
  const std::string md5 = Quorvel::MD5Util::GetMD5(patch);
  // The marker's MD5 is compared without regard to case.
  store(patch, "1.0.0_" + std::string(md5.begin(), md5.end()));
  ASSERT_EQ(probe.Answer(), 1);
  EXPECT_TRUE(ProcedureLaunch::LoadPatchFile());
  EXPECT_EQ(probe.Answer(), 2);
  EXPECT_EQ(ProcedureLaunch::currentRunPatchMD5, md5);
  // After the restart the same patch is found loaded: nothing more, both files stay.
  EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
  EXPECT_TRUE(exists(StoredCodePatch::PatchPath()));
  EXPECT_TRUE(exists(StoredCodePatch::MarkerPath()));
}

// A marker of another version or form goes alone (the patch file stays for the version check);
// a patch whose MD5 differs from its marker goes with it.
TEST_F(StoredCodePatchTest, MarkersOfAnotherVersionOrFormAndPatchesWhoseMd5DiffersAreRemoved) {
  const std::vector<std::uint8_t> patch = signer.package(kManifest);
  const std::string md5 = Quorvel::MD5Util::GetMD5(patch);
  struct Case {
    const char* what;
    std::string marker;
    bool patchStays;
  };
  const std::vector<Case> cases = {
      {"another app version", "0.9.0_" + md5, true},
      {"no separator", "1.0.0", true},
      {"three parts", "1.0.0_" + md5 + "_x", true},
      {"an MD5 that differs", "1.0.0_00000000000000000000000000000000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store(patch, c.marker);
    EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
    EXPECT_FALSE(exists(StoredCodePatch::MarkerPath()));
    EXPECT_EQ(exists(StoredCodePatch::PatchPath()), c.patchStays);
    EXPECT_EQ(probe.Answer(), 1);
  }
}

TEST_F(StoredCodePatchTest, APatchWithABadSignatureNeverLoadsAndIsNotTriedAgain) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> patch;
  };
  std::vector<std::uint8_t> tampered = signer.package(kManifest);
  tampered[12] ^= 0x01;  // a byte of the manifest
  const std::vector<Case> cases = {
      {"signed by another key", stranger.package(kManifest)},
      {"changed after signing", tampered},
      {"not a patch at all", std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string md5 = Quorvel::MD5Util::GetMD5(c.patch);
    store(c.patch, "1.0.0_" + md5);
    EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
    EXPECT_EQ(probe.Answer(), 1);
    EXPECT_TRUE(ProcedureLaunch::currentRunPatchMD5.empty());
    EXPECT_FALSE(exists(StoredCodePatch::MarkerPath())) << "the next start must not try it again";
  }
}

TEST_F(StoredCodePatchTest, NothingIsLoadedWithoutAMarkerOrWithoutThePatchFile) {
  EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
  ASSERT_TRUE(FileHelper::SafeWriteAllText(StoredCodePatch::MarkerPath(), "1.0.0_ABC"));
  EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
  EXPECT_TRUE(exists(StoredCodePatch::MarkerPath())) << "a marker waiting for its patch stays";
}

TEST_F(StoredCodePatchTest, OnTheDesktopTheRuntimeRefusesEveryPatch) {
  runtime->forcePlatform(platform::patch::RuntimePlatform::Desktop);
  const std::vector<std::uint8_t> patch = signer.package(kManifest);
  store(patch, "1.0.0_" + Quorvel::MD5Util::GetMD5(patch));
  EXPECT_FALSE(ProcedureLaunch::LoadPatchFile());
  EXPECT_EQ(probe.Answer(), 1);
}

}  // namespace
