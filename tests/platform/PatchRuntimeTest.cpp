/*
 * Checks the path of a signed patch package from bytes to replaced methods. A manifest pairs
 * method signatures with names from a catalogue of replacements; the key pair signs it, the
 * runtime checks platform, key, form, signature and names, and only then do entries reach the
 * shared PatchRegistry. Refusals are judged by the error code and by the registry staying empty,
 * so a package takes effect whole or not at all. The fixture builds a runtime that accepts
 * packages, and tests then spoil one condition at a time.
 */
#include "platform/patch/PatchRuntime.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/patch/PatchPackage.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <string>
#include <vector>

namespace patchtest {

class Greeter {
 public:
  std::string Greet(const std::string& name) const {
    QV_HOOK(this, name);
    return "Hello, " + name;
  }
  int Count() const {
    QV_HOOK(this);
    return 1;
  }
};

}  // namespace patchtest

namespace {

using platform::patch::PatchCatalogue;
using platform::patch::PatchError;
using platform::patch::PatchRegistry;
using platform::patch::PatchRuntime;
using platform::patch::RuntimePlatform;

// These must spell the hooked methods' signatures so that the manifest's ids match the ones the
// hooks look up.
constexpr const char* kGreet = "std::string patchtest::Greeter::Greet(const std::string&) const";
constexpr const char* kCount = "int patchtest::Greeter::Count() const";

std::string publicPemOf(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The data pointer refers to memory owned by the BIO, so the text is copied before the BIO is
  // freed.
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return pem;
}

// An Ed25519 key pair made for the test run.
class KeyPair {
 public:
  KeyPair() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    // If any step fails, key stays null and valid() reports it, which SetUp asserts before
    // anything is signed.
    if (ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1) EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    m_key.reset(key);
  }
  std::string publicPem() const { return publicPemOf(m_key.get()); }
  std::vector<std::uint8_t> sign(const std::vector<std::uint8_t>& message) const {
    // An Ed25519 signature is 64 bytes long.
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing, and OpenSSL signs with it only in
    // one call over the whole message.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key.get());
    EVP_DigestSign(ctx, signature.data(), &length, message.data(), message.size());
    EVP_MD_CTX_free(ctx);
    return signature;
  }
  std::vector<std::uint8_t> package(const std::string& manifest) const {
    // The signature covers what packageSignedBytes returns for the manifest, so signing and
    // assembling must start from the same text.
    return platform::patch::assemblePackage(manifest, sign(platform::patch::packageSignedBytes(manifest)));
  }
  bool valid() const { return m_key != nullptr; }

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  std::unique_ptr<EVP_PKEY, Free> m_key;
};

// Builds the manifest as plain text, for example {"patches": [{"method": "M", "replacement":
// "R"}]}. Nothing is escaped, so names with quotes or backslashes would break the JSON.
std::string manifestOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::string text = R"({"patches": [)";
  bool first = true;
  for (const auto& [method, replacement] : entries) {
    if (!first) text += ", ";
    first = false;
    text += R"({"method": ")" + std::string(method) + R"(", "replacement": ")" + replacement + R"("})";
  }
  return text + "]}";
}

class PatchRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(keys.valid());
    catalogue.add("greet.shout", [](const platform::patch::PatchArgs& args) {
      // Index 0 is the Greeter and index 1 the name. The type is const std::string because the
      // parameter is a const reference.
      return std::any("HELLO, " + args.get<const std::string>(1) + "!");
    });
    catalogue.add("count.two", [](const platform::patch::PatchArgs&) { return std::any(2); });
    runtime = std::make_unique<PatchRuntime>(keys.publicPem(), catalogue);
    // Tests run on a desktop, where patches are not offered, so a phone platform is forced to get
    // past that check.
    runtime->forcePlatform(RuntimePlatform::Android);
  }
  // The registry outlives the fixture, so a patch left behind would change Greeter in the next
  // test.
  void TearDown() override { PatchRegistry::clear(); }

  KeyPair keys;
  PatchCatalogue catalogue;
  std::unique_ptr<PatchRuntime> runtime;
  patchtest::Greeter greeter;
};

TEST_F(PatchRuntimeTest, AProperlySignedPackageReplacesTheMethodsItNames) {
  ASSERT_EQ(greeter.Greet("Ada"), "Hello, Ada");
  const auto result = runtime->install(keys.package(manifestOf({{kGreet, "greet.shout"}, {kCount, "count.two"}})));
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.installed, 2u);
  EXPECT_EQ(greeter.Greet("Ada"), "HELLO, Ada!");
  EXPECT_EQ(greeter.Count(), 2);
}

TEST_F(PatchRuntimeTest, RefusesPackagesWhoseSignatureDoesNotVerify) {
  const std::string manifest = manifestOf({{kGreet, "greet.shout"}});
  const KeyPair stranger;
  // Takes the bytes by value, so good stays intact for the next case.
  auto flipped = [](std::vector<std::uint8_t> bytes, std::size_t index) {
    bytes[index] ^= 0x01;
    return bytes;
  };
  const std::vector<std::uint8_t> good = keys.package(manifest);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> package;
  };
  const Case cases[] = {
      {"signed by another key", stranger.package(manifest)},
      {"a signature byte changed", flipped(good, good.size() - 1)},
      {"a manifest byte changed", flipped(good, 20)},
      {"zero signature", platform::patch::assemblePackage(manifest, std::vector<std::uint8_t>(64, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case makes the count of exactly one error apply to that case alone.
    platform::log::Capture capture;
    const auto result = runtime->install(c.package);
    EXPECT_EQ(result.error, PatchError::BadSignature);
    EXPECT_EQ(capture.count(platform::log::Level::Error), 1);
    EXPECT_EQ(PatchRegistry::size(), 0u);
    EXPECT_EQ(greeter.Greet("Ada"), "Hello, Ada");
  }
}

TEST_F(PatchRuntimeTest, RefusesMalformedPackagesAndManifestsWhole) {
  const std::string wellFormed = manifestOf({{kGreet, "greet.shout"}});
  std::vector<std::uint8_t> badMarker = keys.package(wellFormed);
  badMarker[0] = 'X';
  std::vector<std::uint8_t> truncated = keys.package(wellFormed);
  truncated.pop_back();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> package;
  };
  // The first three are broken as packages and must be reported as Malformed rather than as a bad
  // signature. The others carry a valid signature over a bad manifest, so only the reading of the
  // manifest can refuse them.
  const Case cases[] = {
      {"empty", {}},
      {"another marker", badMarker},
      {"truncated", truncated},
      {"not JSON", keys.package("{\"patches\": [")},
      {"no list", keys.package(R"({"patch": []})")},
      {"empty list", keys.package(R"({"patches": []})")},
      {"entry without replacement", keys.package(R"j({"patches": [{"method": "A::B()"}]})j")},
      {"entry with a number for a name", keys.package(R"j({"patches": [{"method": "A::B()", "replacement": 3}]})j")},
      {"the same method twice", keys.package(manifestOf({{kCount, "count.two"}, {kCount, "count.two"}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::log::Capture capture;
    const auto result = runtime->install(c.package);
    EXPECT_EQ(result.error, PatchError::Malformed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(capture.contains("Patch refused"));
    EXPECT_EQ(PatchRegistry::size(), 0u);
  }
}

TEST_F(PatchRuntimeTest, AnUnknownReplacementInstallsNothingAtAll) {
  platform::log::Capture capture;
  // The valid entry comes first, so installing entries while reading them would leave Count
  // patched. All names have to be resolved before the first install.
  const auto result = runtime->install(keys.package(manifestOf({{kCount, "count.two"}, {kGreet, "greet.whisper"}})));
  EXPECT_EQ(result.error, PatchError::UnknownReplacement);
  EXPECT_TRUE(capture.contains("greet.whisper"));
  EXPECT_EQ(PatchRegistry::size(), 0u);
  EXPECT_EQ(greeter.Count(), 1);
}

TEST_F(PatchRuntimeTest, PatchesAreOfferedOnlyOnPhonePlatforms) {
  const std::vector<std::uint8_t> package = keys.package(manifestOf({{kCount, "count.two"}}));
  struct Case {
    std::optional<RuntimePlatform> forced;
    PatchError expected;
  };
  const Case cases[] = {
      {std::nullopt, PatchError::NotOffered},  // this build runs on the desktop
      {RuntimePlatform::Desktop, PatchError::NotOffered},
      {RuntimePlatform::IPhone, PatchError::None},
      {RuntimePlatform::Android, PatchError::None},
      {RuntimePlatform::MacPlayer, PatchError::NotOffered},  // an Apple desktop, not a phone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.forced.value_or(RuntimePlatform::Desktop)));
    // Without this, the patch from the IPhone case would still be installed for MacPlayer, and
    // Count would return 2 where 1 is expected.
    PatchRegistry::clear();
    // An empty optional lifts the forcing, so the real platform decides.
    runtime->forcePlatform(c.forced);
    EXPECT_EQ(runtime->install(package).error, c.expected);
    EXPECT_EQ(greeter.Count(), c.expected == PatchError::None ? 2 : 1);
  }
}

TEST_F(PatchRuntimeTest, AMissingOrWrongKindOfKeyRefusesEverything) {
  // X25519 is a key exchange type that cannot verify signatures, yet its public key is well-formed
  // PEM. It shows that the runtime checks the kind of key and not only that it parses.
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr);
  EVP_PKEY* x25519 = nullptr;
  EVP_PKEY_keygen_init(ctx);
  EVP_PKEY_keygen(ctx, &x25519);
  EVP_PKEY_CTX_free(ctx);
  const std::string x25519Pem = publicPemOf(x25519);
  EVP_PKEY_free(x25519);
  // Guards the third case: an empty text here would merely repeat the first one.
  ASSERT_NE(x25519Pem.find("PUBLIC KEY"), std::string::npos);

  for (const std::string& pem : {std::string(), std::string("not a key"), x25519Pem}) {
    PatchRuntime noKey(pem, catalogue);
    noKey.forcePlatform(RuntimePlatform::Android);
    EXPECT_FALSE(noKey.hasValidKey());
    // The package itself is good and the platform is a phone, so the refusal comes from the
    // runtime's key alone.
    EXPECT_EQ(noKey.install(keys.package(manifestOf({{kCount, "count.two"}}))).error, PatchError::NoPublicKey);
    EXPECT_EQ(PatchRegistry::size(), 0u);
  }
}

TEST(PatchRuntimeSettings, TheBuildSettingsHoldAnEd25519PublicKey) {
  // No platform is forced, so on the desktop the key is valid and patches are still not offered.
  const PatchRuntime runtime(PatchRuntime::buildSettingsPublicKey());
  EXPECT_TRUE(runtime.hasValidKey());
  EXPECT_FALSE(runtime.patchesOffered());
}

TEST(PatchCatalogueTest, RefusesEmptyAndDuplicateNames) {
  platform::log::Capture capture;
  PatchCatalogue catalogue;
  auto patch = [](const platform::patch::PatchArgs&) { return std::any(); };
  EXPECT_TRUE(catalogue.add("a", patch));
  EXPECT_FALSE(catalogue.add("a", patch));
  EXPECT_FALSE(catalogue.add("", patch));
  // A null function is refused like an empty or repeated name, so only the first add counts
  // towards the size.
  EXPECT_FALSE(catalogue.add("b", nullptr));
  EXPECT_EQ(catalogue.size(), 1u);
  EXPECT_NE(catalogue.find("a"), nullptr);
  EXPECT_TRUE(catalogue.remove("a"));
  EXPECT_EQ(catalogue.find("a"), nullptr);
}

}  // namespace
