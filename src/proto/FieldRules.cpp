/*
 * Interprets single fields of server answers and builds values for requests, each function
 * depending on its arguments alone. Small text helpers (trimming, splitting, comparing without
 * case, strict number reading) carry the public rules, so a change in one of them reaches several
 * rules at once. Text that does not convert leads to a default, an empty optional or an error
 * text, not to an exception thrown for bad input. The helpers return views into the caller's text,
 * which must outlive them; public functions that return text copy it.
 */
#include "proto/FieldRules.h"

#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Quorvel {

namespace {

std::string_view trimBlanks(std::string_view text) {
  QV_HOOK(text);
  // The cast to unsigned char is required: std::isspace is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  QV_HOOK(a, b);
  // The sizes must be compared first, because this form of std::equal reads b for as many
  // characters as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  QV_HOOK(text, prefix);
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A version part as a number; a part that is not a decimal number counts as 0, a huge one as the
// largest number.
std::uint64_t versionPart(std::string_view part) {
  QV_HOOK(part);
  part = trimBlanks(part);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // On overflow std::from_chars leaves value at 0, which would rank a huge part lowest; the
  // maximum keeps it highest.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  // The end test refuses a number followed by other text, so "3b" counts as 0 rather than 3.
  if (error != std::errc{} || end != part.data() + part.size()) return 0;
  return value;
}

// There is always at least one part: an empty text gives one empty part, and "a||b" split at '|'
// gives "a", "" and "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  QV_HOOK(text, separator);
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
  QV_HOOK(text);
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Plain ASCII, stray continuation bytes and the leads C0 and C1 keep this length of 1.
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
    }
    // The bounds test comes before the loop, so a sequence cut off at the end of the text is not
    // read past it.
    bool wellFormed = length > 1 && i + length <= text.size();
    for (std::size_t k = 1; wellFormed && k < length; ++k) {
      wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    // Only the lead byte is skipped, and the next byte is read as a new lead: E4 followed by "A"
    // counts as two units.
    if (length > 1 && !wellFormed) length = 1;  // a malformed byte: one replacement unit
    // A four-byte sequence encodes a character above U+FFFF, which UTF-16 stores as a surrogate
    // pair.
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

std::optional<std::int32_t> parseDecimalInt32(std::string_view text) {
  QV_HOOK(text);
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed above; without this test
    // "+-5" would then read as -5.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses empty text, values beyond int32 and anything left after the digits, such as "12a".
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isBelowMinimumVersion(std::string_view installedVersion, std::string_view minimumVersion) {
  QV_HOOK(installedVersion, minimumVersion);
  const auto installed = splitAt(installedVersion, '.');
  const auto minimum = splitAt(minimumVersion, '.');
  const std::size_t positions = std::max(installed.size(), minimum.size());
  // The first position that differs decides. Installed 1.10 against minimum 1.9 compares 10 with 9
  // and is not below; equal versions run through the loop and are not below either.
  for (std::size_t i = 0; i < positions; ++i) {
    const std::uint64_t have = i < installed.size() ? versionPart(installed[i]) : 0;
    const std::uint64_t need = i < minimum.size() ? versionPart(minimum[i]) : 0;
    if (need > have) return true;
    if (have > need) return false;
  }
  return false;
}

bool reviewFlagOf(std::string_view versionDesc) {
  QV_HOOK(versionDesc);
  // With exceptions off, a text that does not parse, the empty one included, comes back as a
  // discarded value.
  const auto json = nlohmann::json::parse(versionDesc, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return false;
  const auto member = json.find("in_review");
  // The order matters: the iterator may be read only when it is not end(), and get<bool>() throws
  // on a value that is not a boolean.
  return member != json.end() && member->is_boolean() && member->get<bool>();
}

bool isPatchOffered(const Proto::SCAppUpdateInfo& info) {
  QV_HOOK(info);
  return info.has_logic_code() == 1 && !info.assembly_csharp_patch_bytes_md5().empty();
}

bool patchDigestMatches(std::string_view downloadedMd5Hex, std::string_view offeredMd5) {
  QV_HOOK(downloadedMd5Hex, offeredMd5);
  // Two empty texts would compare equal, so an empty identity is refused first.
  return !offeredMd5.empty() && equalsIgnoringCase(downloadedMd5Hex, offeredMd5);
}

std::string packageAddressOf(const Proto::SCAppUpdateInfo& info, std::string_view storeAddress) {
  QV_HOOK(info, storeAddress);
  if (!info.android_apk_address().empty()) return info.android_apk_address();
  return std::string(storeAddress);
}

bool isPackageDownloadAddress(std::string_view address) {
  QV_HOOK(address);
  address = trimBlanks(address);
  constexpr std::string_view kSuffix = ".apk";
  // The size test keeps the subtraction from wrapping around. The suffix is matched with its case,
  // and a query after it makes the answer false.
  return address.size() >= kSuffix.size() && address.substr(address.size() - kSuffix.size()) == kSuffix;
}

bool isFetchablePictureAddress(std::string_view address) {
  QV_HOOK(address);
  for (std::string_view scheme : {std::string_view{"http://"}, std::string_view{"https://"}}) {
    if (startsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

std::vector<std::string> hobbyTagsOf(const Proto::DestHobby& hobby) {
  QV_HOOK(hobby);
  std::vector<std::string> tags;
  // splitAt would return one empty part here, giving a single blank tag. Empty pieces inside a
  // text are kept.
  if (hobby.book_tag().empty()) return tags;
  for (std::string_view part : splitAt(hobby.book_tag(), '|')) tags.emplace_back(part);
  return tags;
}

bool showsAgeBadge(const Proto::DestHobby& hobby) {
  QV_HOOK(hobby);
  return hobby.minimum_age() == 17;
}

const Proto::BackendInfo* findBackendFile(const Proto::SCBackendIndexResponse& index,
                                          std::string_view fileName) {
  QV_HOOK(index, fileName);
  for (const auto& file : index.files()) {
    // The result points into index and is valid only as long as that message is unchanged.
    if (file.file_name() == fileName) return &file;
  }
  return nullptr;
}

CountryFromArea countryFromLoginArea(std::string_view area) {
  QV_HOOK(area);
  CountryFromArea country;
  if (area.empty()) return country;
  // Zero and negative numbers are taken here, unlike in countryFromBlackLoginArea. A text of
  // blanks alone is not empty and so yields the error.
  if (const auto id = parseDecimalInt32(area)) {
    country.countryId = *id;
  } else {
    country.error = "the text \"" + std::string(area) + "\" is not a whole number";
  }
  return country;
}

std::optional<std::int32_t> countryFromBlackLoginArea(std::string_view area) {
  QV_HOOK(area);
  const auto id = parseDecimalInt32(area);
  if (!id || *id < 1) return std::nullopt;
  return id;
}

bool isBuiltInAvatar(std::string_view avatar) {
  QV_HOOK(avatar);
  // Counting bytes would be wrong here: "默认头像" is 4 units but 12 bytes in UTF-8.
  return utf16Length(avatar) < 5;
}

std::optional<std::int32_t> builtInAvatarNumber(std::string_view avatar) {
  QV_HOOK(avatar);
  if (!isBuiltInAvatar(avatar)) return std::nullopt;
  // This name has no digits, so it must be matched before the number reading. An empty avatar
  // passes as built-in but gives no number.
  if (avatar == "默认头像") return 1;
  return parseDecimalInt32(avatar);
}

bool noticeDotOn(std::uint64_t point, int kind) {
  QV_HOOK(point, kind);
  // Shifting a 64-bit value by 64 or more, or by a negative count, is undefined.
  if (kind < 0 || kind > 63) return false;
  // The left shift brings bit 63 - kind to the top and the right shift drops the rest. Kind 61
  // looks at bit 2, so a point of 4 turns it on.
  return ((point << kind) >> 63) == 1;
}

std::int32_t diamondsForStars(std::int32_t stars, bool vip) {
  QV_HOOK(stars, vip);
  // Integer division leaves the remainder unspent: 100 stars give 2 diamonds, or 6 for a VIP.
  return stars > 0 ? stars / (vip ? kStarsPerDiamondVip : kStarsPerDiamond) : 0;
}

std::int32_t ticketsForStars(std::int32_t stars, bool vip) {
  QV_HOOK(stars, vip);
  return stars > 0 ? stars / (vip ? kStarsPerTicketVip : kStarsPerTicket) : 0;
}

std::optional<std::int32_t> resetChapterId(std::int32_t bookId, std::int32_t chapterNumber) {
  QV_HOOK(bookId, chapterNumber);
  if (bookId < 0 || chapterNumber < 0) return std::nullopt;
  // Computed in 64 bits so that the limit can be tested: book 12, chapter 3 gives 12003, and book
  // 2147483 fits up to chapter 647.
  const std::int64_t id = std::int64_t{bookId} * 1000 + chapterNumber;
  if (id > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

std::string loginTypeText(int signInKind) {
  QV_HOOK(signInKind);
  switch (signInKind) {
    case 1: return "google";
    case 2: return "apple";
    case 3: return "facebook";
    default: return {};
  }
}

std::string screenshotEntry(std::span<const std::uint8_t> pngBytes) {
  QV_HOOK(pngBytes);
  if (pngBytes.empty()) return {};
  // Base64 writes 4 characters for each started group of 3 bytes, and EVP_EncodeBlock adds a
  // terminating NUL, hence the extra 1: 4 bytes need 8 + 1.
  std::string text(4 * ((pngBytes.size() + 2) / 3) + 1, '\0');
  std::size_t written = 0;
  // EVP_EncodeBlock takes an int length: encode in slices whose size is a multiple of 3.
  constexpr std::size_t kSlice = 3 * (1U << 20);
  // Only the last slice can have a length that is no multiple of 3, so padding appears at the end
  // alone. Each slice starts at written and overwrites the NUL left by the one before.
  for (std::size_t at = 0; at < pngBytes.size(); at += kSlice) {
    const std::size_t length = std::min(kSlice, pngBytes.size() - at);
    written += static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),  // NOLINT
                        pngBytes.data() + at, static_cast<int>(length)));
  }
  // The returned lengths do not count the NUL, so this cuts it off.
  text.resize(written);
  return text;
}

std::array<std::int32_t, 3> showcaseSlots(std::span<const std::int32_t> cardIds) {
  QV_HOOK(cardIds);
  std::array<std::int32_t, 3> slots{-1, -1, -1};
  // The smaller size bounds the copy on both sides; extra ids are ignored and missing ones leave
  // -1.
  std::copy_n(cardIds.begin(), std::min<std::size_t>(cardIds.size(), slots.size()), slots.begin());
  return slots;
}

UnlockCondition unlockConditionOf(const Proto::CardInfo& card) {
  QV_HOOK(card);
  UnlockCondition condition;
  switch (card.card_type()) {
    case 1:
      condition.textKey = "UnlockCard.Type1";
      // Keeps the last three decimal digits: 12003 gives 3.
      condition.argument = card.card_type_value() % 1000;
      condition.separator = true;
      break;
    case 2:
      condition.textKey = "UnlockCard.Type2";
      condition.argument = card.card_type_value();
      condition.separator = true;
      break;
    case 3:
      condition.textKey = "BuyCardForm.SpecialCardTip";
      // Type 3 is the one case that hides the buy button; its text gets no argument.
      condition.buyable = false;
      break;
    default:
      // Any other type keeps the defaults: no text, no separator, still buyable.
      break;
  }
  return condition;
}

bool giftCodeSendable(std::string_view code) {
  QV_HOOK(code);
  return utf16Length(code) > 5;
}

GiftCodeOutcome giftCodeOutcomeOf(const Proto::SCGiftCodeExchangeResponse& answer) {
  QV_HOOK(answer);
  // Must come before the switch: result_code tells something only when the call itself succeeded.
  if (!resultOk(answer)) return GiftCodeOutcome::CallFailed;
  switch (answer.result_code()) {
    case Proto::GIFT_OK: return GiftCodeOutcome::Rewarded;
    case Proto::INVALID_ERROR: return GiftCodeOutcome::Invalid;
    case Proto::USED_ERROR: return GiftCodeOutcome::Used;
    case Proto::MAX_TIMES_ERROR: return GiftCodeOutcome::MaxTimes;
    default: return GiftCodeOutcome::Unknown;
  }
}

// Reads the amounts without looking at the result, so the outcome has to be checked separately
// with giftCodeOutcomeOf.
std::vector<GiftReward> giftCodeRewardsOf(const Proto::SCGiftCodeExchangeResponse& answer) {
  QV_HOOK(answer);
  std::vector<GiftReward> rewards;
  if (answer.diamond_num() > 0) rewards.push_back({1002, answer.diamond_num()});
  if (answer.ticket_num() > 0) rewards.push_back({1003, answer.ticket_num()});
  if (answer.star_num() > 0) rewards.push_back({1001, answer.star_num()});
  // Items are neither filtered nor merged, so a count of 0 or a repeated id stays. With 0
  // diamonds, 5 tickets and 30 stars the list starts {1003, 5}, {1001, 30}.
  for (const auto& prop : answer.prop_list()) rewards.push_back({prop.prop_id(), prop.prop_num()});
  return rewards;
}

}  // namespace Quorvel
