/*
 * Runs SM2 key generation, encryption, decryption, signing and verification through OpenSSL, and
 * converts keys and cipher texts between raw bytes and DER. Raw keys become a fresh EVP_PKEY on
 * each call: publicKeyFrom takes an encoded point, keyPairFrom takes the private scalar and works
 * out the point itself. Cipher texts enter and leave in DER, and both Encrypt and Decrypt pass
 * them through the raw layout (0x04, x, y, encrypted data, hash) to settle on one encoding.
 * Failures are logged and reported as an empty optional or false. The shared state is the curve
 * group, made on first use, and the default user identity.
 */
#include "helpers/SM2Util.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/param_build.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/core/Log.h"

namespace Quorvel {

namespace {

// Byte width of a curve coordinate and of the private scalar. With the leading form byte, an
// uncompressed point takes 1 + 2 * 32 = 65 bytes and a compressed one 1 + 32 = 33.
constexpr std::size_t kCoordinate = 32;
constexpr std::size_t kHash = 32;

// The callers here pass only fixed texts as the message, so no key or plain text bytes reach the
// log; keep it that way.
void logFailure(std::string_view operation, std::string_view message) {
  std::string line = "SM2Util.";
  line.append(operation).append(" Failed:").append(message);
  platform::log::error(line);
}

// The free function is a template argument, so the deleter holds no state and each alias below
// differs only in the function it calls.
template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using PKeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX_free>>;
using BnPtr = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
using BnCtxPtr = std::unique_ptr<BN_CTX, Deleter<BN_CTX_free>>;
using GroupPtr = std::unique_ptr<EC_GROUP, Deleter<EC_GROUP_free>>;
using PointPtr = std::unique_ptr<EC_POINT, Deleter<EC_POINT_free>>;
using ParamBldPtr = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD_free>>;
using ParamPtr = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM_free>>;
using PubKeyPtr = std::unique_ptr<X509_PUBKEY, Deleter<X509_PUBKEY_free>>;
using P8Ptr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, Deleter<PKCS8_PRIV_KEY_INFO_free>>;

// ---- A small DER reader and writer for the few structures this file handles ------------------

constexpr std::uint8_t kTagInteger = 0x02;
constexpr std::uint8_t kTagOctetString = 0x04;
constexpr std::uint8_t kTagSequence = 0x30;

// A cursor over borrowed bytes. The content it hands out points into the same buffer, which must
// outlive both the reader and those spans. The position moves only when a read succeeds.
class DerReader {
 public:
  explicit DerReader(std::span<const std::uint8_t> data) : m_data(data) {}
  bool atEnd() const { return m_pos == m_data.size(); }

  // Reads one element with the given tag; false when it is not there or its length is bad.
  bool read(std::uint8_t tag, std::span<const std::uint8_t>& content) {
    // The position never passes the end, so the subtraction cannot wrap. Two bytes are the least
    // an element can have: a tag and one length byte.
    if (m_data.size() - m_pos < 2 || m_data[m_pos] != tag) return false;
    std::size_t pos = m_pos + 1;
    std::size_t length = m_data[pos++];
    // In the long form the low seven bits count the length bytes that follow: 82 01 00 means two
    // bytes and a length of 256. A count of zero (indefinite length) is refused, and the limit of
    // four keeps the shifts within 32 bits. Longer forms than needed are accepted: 81 05 reads as
    // 5.
    if (length & 0x80) {
      const std::size_t octets = length & 0x7F;
      if (octets == 0 || octets > 4 || m_data.size() - pos < octets) return false;
      length = 0;
      for (std::size_t i = 0; i < octets; ++i) length = (length << 8) | m_data[pos++];
    }
    // Comparing with what is left, rather than adding length to pos, keeps a huge length from
    // overflowing the check.
    if (m_data.size() - pos < length) return false;
    content = m_data.subspan(pos, length);
    m_pos = pos + length;
    return true;
  }

 private:
  std::span<const std::uint8_t> m_data;
  std::size_t m_pos = 0;
};

void appendElement(Bytes& out, std::uint8_t tag, std::span<const std::uint8_t> content) {
  out.push_back(tag);
  const std::size_t length = content.size();
  if (length < 0x80) {
    out.push_back(static_cast<std::uint8_t>(length));
  } else {
    // The length bytes are collected lowest first and then written in reverse. For 300 (0x012C)
    // the array holds 2C, 01 and the output gets 82 01 2C.
    std::uint8_t octets[sizeof(std::size_t)];
    std::size_t count = 0;
    for (std::size_t rest = length; rest != 0; rest >>= 8) octets[count++] = static_cast<std::uint8_t>(rest);
    out.push_back(static_cast<std::uint8_t>(0x80 | count));
    while (count > 0) out.push_back(octets[--count]);
  }
  out.insert(out.end(), content.begin(), content.end());
}

// The DER content octets of a non-negative integer given as unsigned big-endian bytes.
Bytes unsignedIntegerContent(std::span<const std::uint8_t> magnitude) {
  // The search stops one short of the end, so an all-zero input keeps a single zero byte instead
  // of becoming an empty integer.
  std::size_t first = 0;
  while (first + 1 < magnitude.size() && magnitude[first] == 0) ++first;
  Bytes content;
  if (magnitude.empty()) {
    content.push_back(0);
    return content;
  }
  // DER integers are signed, so a set top bit would read as negative. The magnitude 00 9A is first
  // cut to 9A and then written as 00 9A, while 00 1A becomes just 1A.
  if (magnitude[first] & 0x80) content.push_back(0);
  content.insert(content.end(), magnitude.begin() + static_cast<std::ptrdiff_t>(first), magnitude.end());
  return content;
}

// ---- Keys -------------------------------------------------------------------------------------

const EC_GROUP* sm2Group() {
  // Built once on the first call, which the language makes thread-safe, and kept for the whole
  // run. If creation fails, the null is kept too, so callers must test for it each time.
  static EC_GROUP* const group = EC_GROUP_new_by_curve_name(NID_sm2);
  return group;
}

// The selection tells OpenSSL which parts the parameters carry: the public key alone or the whole
// pair. The caller keeps ownership of the parameters and receives the key.
PKeyPtr keyFromParams(const OSSL_PARAM* params, int selection) {
  PKeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "SM2", nullptr));
  EVP_PKEY* key = nullptr;
  if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, selection, const_cast<OSSL_PARAM*>(params)) != 1) {
    ERR_clear_error();
    return nullptr;
  }
  return PKeyPtr(key);
}

// A public key from an encoded point (uncompressed 65 bytes or compressed 33 bytes).
PKeyPtr publicKeyFrom(std::span<const std::uint8_t> point, std::string& error) {
  // The form byte must agree with the length. A bare 64-byte x and y pair is refused here;
  // VerifySign adds the missing byte before it calls.
  const bool uncompressed = point.size() == 1 + 2 * kCoordinate && point[0] == 0x04;
  const bool compressed = point.size() == 1 + kCoordinate && (point[0] == 0x02 || point[0] == 0x03);
  if (!uncompressed && !compressed) {
    error = "the public key is not an encoded point";
    return nullptr;
  }
  // The builder keeps references to the pushed data and copies it only in OSSL_PARAM_BLD_to_param,
  // so the point bytes must stay alive until then.
  ParamBldPtr builder(OSSL_PARAM_BLD_new());
  if (!builder ||
      OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, SN_sm2, 0) != 1 ||
      OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()) != 1) {
    error = "out of memory";
    return nullptr;
  }
  ParamPtr params(OSSL_PARAM_BLD_to_param(builder.get()));
  PKeyPtr key = params ? keyFromParams(params.get(), EVP_PKEY_PUBLIC_KEY) : nullptr;
  if (!key) error = "the public key is not a point of the curve";
  return key;
}

// A key pair from the private scalar; the public point is computed from it.
PKeyPtr keyPairFrom(std::span<const std::uint8_t> privateKey, std::string& error) {
  // Set in advance because every failure below gives the same message. It stays set on success as
  // well, so callers must judge by the returned key and not by the text.
  error = "the private key is not valid";
  const EC_GROUP* group = sm2Group();
  // Up to 64 bytes are let in, so a scalar with extra leading zeros still works; its value is what
  // gets checked, against the group order below.
  if (group == nullptr || privateKey.empty() || privateKey.size() > 64) return nullptr;
  BnPtr d(BN_bin2bn(privateKey.data(), static_cast<int>(privateKey.size()), nullptr));
  BnCtxPtr bnContext(BN_CTX_new());
  PointPtr q(EC_POINT_new(group));
  if (!d || !bnContext || !q) return nullptr;
  // Accepts 1 up to the order minus 1. Zero would give the point at infinity, which has no 65-byte
  // encoding. The order is borrowed from the group and must not be freed.
  if (BN_is_zero(d.get()) || BN_cmp(d.get(), EC_GROUP_get0_order(group)) >= 0) return nullptr;
  // The scalar goes in the generator's position and the second term is null, so the result is d
  // times the generator.
  if (EC_POINT_mul(group, q.get(), d.get(), nullptr, nullptr, bnContext.get()) != 1) {
    ERR_clear_error();
    return nullptr;
  }
  unsigned char point[1 + 2 * kCoordinate];
  if (EC_POINT_point2oct(group, q.get(), POINT_CONVERSION_UNCOMPRESSED, point, sizeof point, bnContext.get()) !=
      sizeof point) {
    ERR_clear_error();
    return nullptr;
  }
  // d and point are held by reference until the parameters are built, so both must outlive the
  // OSSL_PARAM_BLD_to_param call.
  ParamBldPtr builder(OSSL_PARAM_BLD_new());
  if (!builder ||
      OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, SN_sm2, 0) != 1 ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, d.get()) != 1 ||
      OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point) != 1) {
    return nullptr;
  }
  ParamPtr params(OSSL_PARAM_BLD_to_param(builder.get()));
  return params ? keyFromParams(params.get(), EVP_PKEY_KEYPAIR) : nullptr;
}

// The result has no leading zeros and is empty for zero, so a caller that needs a fixed width must
// pad it.
Bytes bigNumBytes(const BIGNUM* value) {
  Bytes out(static_cast<std::size_t>(BN_num_bytes(value)));
  BN_bn2bin(value, out.data());
  return out;
}

// The big-endian two's-complement bytes of a non-negative integer given by its magnitude.
Bytes twosComplement(std::span<const std::uint8_t> magnitude) {
  // Unlike unsignedIntegerContent, this skips every zero byte and handles an all-zero or empty
  // input separately, as one zero byte. A 32-byte value with its top bit set comes out 33 bytes
  // long.
  std::size_t first = 0;
  while (first < magnitude.size() && magnitude[first] == 0) ++first;
  Bytes out;
  if (first == magnitude.size()) return Bytes{0};
  if (magnitude[first] & 0x80) out.push_back(0);
  out.insert(out.end(), magnitude.begin() + static_cast<std::ptrdiff_t>(first), magnitude.end());
  return out;
}

}  // namespace

// Stands in when no identity is given for signing or verifying. The identity is hashed into every
// signature, so changing this makes signatures made under the old default fail to verify.
const Bytes SM2Util::defaultUserID = CryptoEncoding::ToBytes("1234567812345678");

SM2KeyPairString::SM2KeyPairString(const SM2KeyPair& pair)
    : priKey(CryptoEncoding::ToHex(pair.priKey)), pubKey(CryptoEncoding::ToHex(pair.pubKey)) {}

std::optional<SM2KeyPair> SM2Util::GenerateKeyPair() {
  const EC_GROUP* group = sm2Group();
  if (group == nullptr) {
    logFailure("GenerateKeyPair", "the curve is not available");
    return std::nullopt;
  }
  // Only a scalar outside the accepted range leads to another attempt. Any other failure leaves
  // the loop for the shared error exit below.
  for (int attempt = 0; attempt < 16; ++attempt) {
    PKeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "SM2"));
    if (!key) break;
    // Must start as null so that OpenSSL allocates the number; owned then frees it on every way
    // out, including continue.
    BIGNUM* d = nullptr;
    if (EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, &d) != 1) break;
    BnPtr owned(d);
    if (BN_is_zero(d) || BN_is_negative(d) || BN_cmp(d, EC_GROUP_get0_order(group)) >= 0) continue;
    SM2KeyPair pair;
    // The number loses its leading zeros, so a scalar that fits in 31 bytes gets one zero in front
    // to keep the stored key at 32.
    pair.priKey = FormartBigNum(bigNumBytes(d), kCoordinate);
    std::string error;
    // The public key is taken from a pair rebuilt out of the padded bytes, so it is the same point
    // that Sign and Decrypt will derive from that private key later.
    PKeyPtr rebuilt = keyPairFrom(pair.priKey, error);
    unsigned char point[1 + 2 * kCoordinate];
    std::size_t length = 0;
    if (!rebuilt || EVP_PKEY_get_octet_string_param(rebuilt.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point,
                                                    &length) != 1 ||
        length != sizeof point) {
      break;
    }
    pair.pubKey.assign(point, point + length);
    return pair;
  }
  ERR_clear_error();
  logFailure("GenerateKeyPair", "key generation failed");
  return std::nullopt;
}

std::optional<Bytes> SM2Util::Encrypt(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data) {
  if (data.empty()) {
    logFailure("Encrypt", "there is no data to encrypt");
    return std::nullopt;
  }
  std::string error;
  PKeyPtr key = publicKeyFrom(publicKey, error);
  if (!key) {
    logFailure("Encrypt", error);
    return std::nullopt;
  }
  PKeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  // The first call, without an output buffer, only gives an upper bound for the size. The second
  // writes the data and sets the real length, to which the buffer is then cut.
  std::size_t length = 0;
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &length, data.data(), data.size()) != 1) {
    ERR_clear_error();
    logFailure("Encrypt", "the SM2 cipher failed");
    return std::nullopt;
  }
  Bytes der(length);
  if (EVP_PKEY_encrypt(ctx.get(), der.data(), &length, data.data(), data.size()) != 1) {
    ERR_clear_error();
    logFailure("Encrypt", "the SM2 cipher failed");
    return std::nullopt;
  }
  der.resize(length);
  // The cipher gives the DER form directly; pass it through the raw form so that the result is
  // always in the one canonical encoding.
  auto raw = decodeDERSM2Cipher(der);
  // The helper has already logged the reason, so nothing is added here.
  if (!raw) return std::nullopt;
  return encodeSM2CipherToDER(*raw);
}

std::optional<Bytes> SM2Util::Decrypt(std::span<const std::uint8_t> privateKey,
                                      std::span<const std::uint8_t> derCipher) {
  // The cipher text is parsed before the key is looked at, so when both are bad the log names the
  // cipher text.
  auto raw = decodeDERSM2Cipher(derCipher);
  if (!raw) return std::nullopt;
  // Encoding again evens out what the reader tolerates, such as overlong lengths or zero-padded
  // coordinates, before OpenSSL parses the result.
  auto canonical = encodeSM2CipherToDER(*raw);
  if (!canonical) return std::nullopt;
  std::string error;
  PKeyPtr key = keyPairFrom(privateKey, error);
  if (!key) {
    logFailure("Decrypt", error);
    return std::nullopt;
  }
  PKeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  std::size_t length = 0;
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_decrypt(ctx.get(), nullptr, &length, canonical->data(), canonical->size()) != 1) {
    ERR_clear_error();
    logFailure("Decrypt", "the cipher text does not decrypt");
    return std::nullopt;
  }
  Bytes plain(length);
  if (EVP_PKEY_decrypt(ctx.get(), plain.data(), &length, canonical->data(), canonical->size()) != 1) {
    ERR_clear_error();
    logFailure("Decrypt", "the cipher text does not decrypt (wrong key or damaged data)");
    return std::nullopt;
  }
  plain.resize(length);
  return plain;
}

namespace {

// Sets the user identity on a signer or verifier before any data goes in. None means the
// standard default identity (the library's own default is an empty identity, which peers using
// the standard default would not verify).
bool setUserId(EVP_PKEY_CTX* ctx, const std::optional<Bytes>& userId) {
  // Only a missing identity selects the default; one that is present but empty is passed on as
  // empty.
  const Bytes& id = userId ? *userId : SM2Util::defaultUserID;
  return EVP_PKEY_CTX_set1_id(ctx, id.data(), static_cast<int>(id.size())) == 1;
}

}  // namespace

std::optional<Bytes> SM2Util::Sign(const std::optional<Bytes>& userId, std::span<const std::uint8_t> privateKey,
                                   std::span<const std::uint8_t> data) {
  std::string error;
  // Signing needs the public point as well as the scalar, because SM2 hashes it together with the
  // identity ahead of the message.
  PKeyPtr key = keyPairFrom(privateKey, error);
  if (!key) {
    logFailure("Sign", error);
    return std::nullopt;
  }
  MdCtxPtr ctx(EVP_MD_CTX_new());
  // Set by the init call and owned by the digest context, so it must not be freed here. The
  // identity goes in between init and the first EVP_DigestSign.
  EVP_PKEY_CTX* signer = nullptr;
  std::size_t length = 0;
  if (!ctx || EVP_DigestSignInit_ex(ctx.get(), &signer, "SM3", nullptr, nullptr, key.get(), nullptr) != 1 ||
      !setUserId(signer, userId) || EVP_DigestSign(ctx.get(), nullptr, &length, data.data(), data.size()) != 1) {
    ERR_clear_error();
    logFailure("Sign", "the SM2 signer failed");
    return std::nullopt;
  }
  Bytes signature(length);
  if (EVP_DigestSign(ctx.get(), signature.data(), &length, data.data(), data.size()) != 1) {
    ERR_clear_error();
    logFailure("Sign", "the SM2 signer failed");
    return std::nullopt;
  }
  // The signature is a DER sequence of two integers, so its size varies. With both at full 32-byte
  // width it takes 70 bytes, plus one for each that needs a sign byte, up to 72.
  signature.resize(length);
  return signature;
}

std::optional<Bytes> SM2Util::Sign(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> data) {
  return Sign(defaultUserID, privateKey, data);
}

bool SM2Util::VerifySign(const std::optional<Bytes>& userId, std::span<const std::uint8_t> publicKey,
                         std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature) {
  // Declared outside the branch because publicKey is made to point into it and is read after the
  // branch ends. A 64-byte key becomes 04 followed by x and y, 65 bytes in all.
  Bytes point;
  if (publicKey.size() == 2 * kCoordinate) {
    point.push_back(0x04);
    point.insert(point.end(), publicKey.begin(), publicKey.end());
    publicKey = point;
  }
  std::string error;
  PKeyPtr key = publicKeyFrom(publicKey, error);
  if (!key) {
    logFailure("VerifySign", error);
    return false;
  }
  MdCtxPtr ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* verifier = nullptr;
  if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), &verifier, "SM3", nullptr, nullptr, key.get(), nullptr) != 1 ||
      !setUserId(verifier, userId)) {
    ERR_clear_error();
    logFailure("VerifySign", "the SM2 verifier failed");
    return false;
  }
  // A signature that does not match, or that is not even a DER sequence, is a plain "no".
  const bool valid = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size()) == 1;
  // A failed verification can leave entries in the thread's OpenSSL error queue; they are dropped
  // so that later calls do not pick them up.
  ERR_clear_error();
  return valid;
}

bool SM2Util::VerifySign(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature) {
  return VerifySign(defaultUserID, publicKey, data, signature);
}

std::optional<Bytes> SM2Util::GetPublicKeyFormDER(std::span<const std::uint8_t> der) {
  const unsigned char* p = der.data();
  PubKeyPtr info(der.empty() ? nullptr : d2i_X509_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
  const unsigned char* bits = nullptr;
  int length = 0;
  // Decoding moves p past the bytes it used, so p must land exactly on the end; trailing bytes are
  // refused.
  if (!info || p != der.data() + der.size() ||
      X509_PUBKEY_get0_param(nullptr, &bits, &length, nullptr, info.get()) != 1) {
    ERR_clear_error();
    logFailure("GetPublicKeyFormDER", "not a DER subject public key info");
    return std::nullopt;
  }
  // The bits belong to info and are copied before it is freed. Whether they form a point of the
  // curve is checked by publicKeyFrom when the key is used.
  return Bytes(bits, bits + length);
}

std::optional<Bytes> SM2Util::GetPrivateKeyFormDER(std::span<const std::uint8_t> der) {
  const unsigned char* p = der.data();
  P8Ptr info(der.empty() ? nullptr : d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size())));
  const unsigned char* inner = nullptr;
  int innerLength = 0;
  if (!info || p != der.data() + der.size() ||
      PKCS8_pkey_get0(nullptr, &inner, &innerLength, nullptr, info.get()) != 1) {
    ERR_clear_error();
    logFailure("GetPrivateKeyFormDER", "not a DER private key info");
    return std::nullopt;
  }
  // ECPrivateKey ::= SEQUENCE { version INTEGER, privateKey OCTET STRING, ... }
  DerReader outer(std::span<const std::uint8_t>(inner, static_cast<std::size_t>(innerLength)));
  // These spans point into memory owned by info, so it has to stay alive until the scalar has been
  // copied.
  std::span<const std::uint8_t> sequence, version, octets;
  if (!outer.read(kTagSequence, sequence)) {
    logFailure("GetPrivateKeyFormDER", "not an EC private key");
    return std::nullopt;
  }
  DerReader fields(sequence);
  // The version is read only to step past it. Optional fields may follow the scalar, so there is
  // no check that the sequence ends here.
  if (!fields.read(kTagInteger, version) || !fields.read(kTagOctetString, octets)) {
    logFailure("GetPrivateKeyFormDER", "not an EC private key");
    return std::nullopt;
  }
  // Normalising first lets keys of odd width through. A 33-byte string with a leading zero ends up
  // as its 32 low bytes, a 30-byte value gets two zeros in front, and one that needs more than 32
  // bytes is refused.
  Bytes integer = twosComplement(octets);
  if (integer.size() == kCoordinate) return integer;
  std::span<const std::uint8_t> value = integer;
  if (!value.empty() && value[0] == 0) value = value.subspan(1);
  if (value.size() > kCoordinate) {
    logFailure("GetPrivateKeyFormDER", "privateKey data is error");
    return std::nullopt;
  }
  Bytes out(kCoordinate, 0);
  std::copy(value.begin(), value.end(), out.end() - static_cast<std::ptrdiff_t>(value.size()));
  return out;
}

// Sets a big-endian number to an exact width. Longer input keeps only its last bytes, so the value
// must fit in length for the result to be equal; shorter input gets zeros in front.
Bytes SM2Util::FormartBigNum(std::span<const std::uint8_t> integer, std::size_t length) {
  if (integer.size() >= length) return Bytes(integer.end() - static_cast<std::ptrdiff_t>(length), integer.end());
  Bytes out(length - integer.size(), 0);
  out.insert(out.end(), integer.begin(), integer.end());
  return out;
}

std::optional<Bytes> SM2Util::encodeSM2CipherToDER(std::span<const std::uint8_t> rawCipher) {
  // The least size is 1 + 64 + 32 = 97 bytes, which leaves the encrypted part empty. In a 100-byte
  // input that part is the 3 bytes between y and the hash.
  if (rawCipher.size() < 1 + 2 * kCoordinate + kHash) {
    logFailure("encodeSM2CipherToDER", "the raw cipher text is too short");
    return std::nullopt;
  }
  const auto x = rawCipher.subspan(1, kCoordinate);
  const auto y = rawCipher.subspan(1 + kCoordinate, kCoordinate);
  const auto c2 = rawCipher.subspan(1 + 2 * kCoordinate, rawCipher.size() - (1 + 2 * kCoordinate + kHash));
  const auto c3 = rawCipher.last(kHash);
  Bytes body;
  appendElement(body, kTagInteger, unsignedIntegerContent(x));
  appendElement(body, kTagInteger, unsignedIntegerContent(y));
  // The order changes here: the raw form has the encrypted data before the hash, while the DER
  // form puts the hash first.
  appendElement(body, kTagOctetString, c3);
  appendElement(body, kTagOctetString, c2);
  // The outer length comes before the content, so the body has to be complete before it is
  // wrapped.
  Bytes der;
  appendElement(der, kTagSequence, body);
  return der;
}

std::optional<Bytes> SM2Util::decodeDERSM2Cipher(std::span<const std::uint8_t> derCipher) {
  DerReader outer(derCipher);
  std::span<const std::uint8_t> body, x, y, c3, c2;
  if (!outer.read(kTagSequence, body) || !outer.atEnd()) {
    logFailure("decodeDERSM2Cipher", "not a DER sequence");
    return std::nullopt;
  }
  DerReader fields(body);
  // The reader accepts elements of zero length, so empty coordinates are ruled out separately. The
  // end check refuses any extra field in the sequence.
  if (!fields.read(kTagInteger, x) || !fields.read(kTagInteger, y) || !fields.read(kTagOctetString, c3) ||
      !fields.read(kTagOctetString, c2) || !fields.atEnd() || x.empty() || y.empty()) {
    logFailure("decodeDERSM2Cipher", "not an SM2 cipher text");
    return std::nullopt;
  }
  if (c3.size() != kHash) {
    logFailure("decodeDERSM2Cipher", "the hash is not 32 bytes long");
    return std::nullopt;
  }
  Bytes raw;
  raw.reserve(1 + 2 * kCoordinate + c2.size() + c3.size());
  raw.push_back(0x04);
  // DER integers vary in width: a 33-byte one loses its sign byte here and a 31-byte one gets its
  // leading zero back, so the fixed offsets in encodeSM2CipherToDER hold.
  const Bytes fx = FormartBigNum(x, kCoordinate);
  const Bytes fy = FormartBigNum(y, kCoordinate);
  raw.insert(raw.end(), fx.begin(), fx.end());
  raw.insert(raw.end(), fy.begin(), fy.end());
  raw.insert(raw.end(), c2.begin(), c2.end());
  raw.insert(raw.end(), c3.begin(), c3.end());
  return raw;
}

}  // namespace Quorvel
