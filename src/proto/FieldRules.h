// Pure rules over fields of the protocol messages: how the client reads a field's text or number
// and what it builds into a field. No I/O; the callers log and act.
#pragma once

#include "app.pb.h"
#include "backend.pb.h"
#include "card.pb.h"
#include "gift_code.pb.h"
#include "proto/MessageContract.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// ---- Texts -------------------------------------------------------------------------------------

// The length of a UTF-8 text in UTF-16 code units (a malformed byte counts as one unit).
std::size_t utf16Length(std::string_view text);

// A whole decimal number in int32 range, blanks around it and a sign allowed; none otherwise.
std::optional<std::int32_t> parseDecimalInt32(std::string_view text);

// ---- Update check and boot answers (app, backend) -----------------------------------------------

// True when the installed version is below the minimum: both split at ".", parts compared as
// decimal numbers from the first on, a missing part counting as 0 (so 1.2 is below 1.2.1). A part
// that is not a decimal number counts as 0.
bool isBelowMinimumVersion(std::string_view installedVersion, std::string_view minimumVersion);

// The review flag of `version_desc`: its boolean member "in_review"; false for empty text, text
// that is not a JSON object, or a member that is not the boolean true.
bool reviewFlagOf(std::string_view versionDesc);

// A code patch is offered when `has_logic_code` is 1 and its MD5 identity is not empty.
bool isPatchOffered(const Proto::SCAppUpdateInfo& info);

// A downloaded patch is accepted when its MD5 in hexadecimal equals the offered identity without
// regard to letter case.
bool patchDigestMatches(std::string_view downloadedMd5Hex, std::string_view offeredMd5);

// Where a new application package is obtained: `android_apk_address`, or the store address of
// the build information when that field is empty.
std::string packageAddressOf(const Proto::SCAppUpdateInfo& info, std::string_view storeAddress);

// True when an address, blanks around it removed, ends in ".apk" (a package to download rather
// than a page to open).
bool isPackageDownloadAddress(std::string_view address);

// A picture address the client fetches: an absolute http or https address (scheme in any case).
bool isFetchablePictureAddress(std::string_view address);

// The tag labels of a first-run choice: `book_tag` split at "|"; an empty text gives none.
std::vector<std::string> hobbyTagsOf(const Proto::DestHobby& hobby);

// The age-limit badge shows for `minimum_age` 17 only.
bool showsAgeBadge(const Proto::DestHobby& hobby);

// The data-file entry that names the list of activities.
inline constexpr std::string_view kActivityMapFileName = "activity_map_url";

// The first entry of the index with that file name, or none.
const Proto::BackendInfo* findBackendFile(const Proto::SCBackendIndexResponse& index,
                                          std::string_view fileName);

// ---- User answers and requests (user, black_login) ----------------------------------------------

// The country of a login answer's `area`: empty text gives 0; a text that is not a whole number
// gives 0 and an error text for the caller's log.
struct CountryFromArea {
  std::int32_t countryId = 0;
  std::optional<std::string> error;
};
CountryFromArea countryFromLoginArea(std::string_view area);

// The country of a password-login answer's `area`: taken only when it is a whole number of 1 or
// more; none keeps the previous country.
std::optional<std::int32_t> countryFromBlackLoginArea(std::string_view area);

// An avatar reference of fewer than five characters names a built-in avatar; a longer one is a
// picture address.
bool isBuiltInAvatar(std::string_view avatar);
// The number of a built-in avatar ("默认头像" is number 1); none for a picture address or a text
// that is no number.
std::optional<std::int32_t> builtInAvatarNumber(std::string_view avatar);

// The notice bits of `point`: the dot of red-dot kind n (0 to 63) is on when bit 63 - n is set.
bool noticeDotOn(std::uint64_t point, int kind);

// Stars per diamond and per ticket at the exchange forms' rates.
inline constexpr std::int32_t kStarsPerDiamond = 45;
inline constexpr std::int32_t kStarsPerDiamondVip = 15;
inline constexpr std::int32_t kStarsPerTicket = 180;
inline constexpr std::int32_t kStarsPerTicketVip = 90;
// The whole diamonds or tickets that a number of stars buys (0 for none or a negative number).
std::int32_t diamondsForStars(std::int32_t stars, bool vip);
std::int32_t ticketsForStars(std::int32_t stars, bool vip);

// The chapter id of a reset: book id × 1000 + the number of the book's current chapter; none when
// it does not fit an int32 or an argument is negative.
std::optional<std::int32_t> resetChapterId(std::int32_t bookId, std::int32_t chapterNumber);

// `login_type` of the outside-account login for a stored sign-in kind: "google" (1), "apple" (2),
// "facebook" (3), empty for any other kind.
std::string loginTypeText(int signInKind);

// ---- Feedback ------------------------------------------------------------------------------------

inline constexpr std::size_t kMaxFeedbackScreenshots = 3;

// One `screen_shot` entry: the picture's PNG bytes as standard Base64 with padding, one line.
std::string screenshotEntry(std::span<const std::uint8_t> pngBytes);

// ---- Cards -----------------------------------------------------------------------------------------

// The three profile showcase slots sent as `card_id`: the first three ids, -1 for an empty slot.
std::array<std::int32_t, 3> showcaseSlots(std::span<const std::int32_t> cardIds);

// What the unlock dialog shows for a locked card, read from `card_type` and `card_type_value`.
struct UnlockCondition {
  std::string textKey;                   // dictionary key of the condition, empty for none
  std::optional<std::int32_t> argument;  // the one format argument of that text
  bool buyable = true;                   // the buy button shows
  bool separator = false;                // the separator text between condition and price shows
};
UnlockCondition unlockConditionOf(const Proto::CardInfo& card);

// ---- Gift codes ----------------------------------------------------------------------------------

// The exchange button is enabled while the code holds more than 5 characters (UTF-16 units).
bool giftCodeSendable(std::string_view code);

enum class GiftCodeOutcome {
  CallFailed,  // no `common` or a result other than 0: the retry dialog
  Rewarded,    // GIFT_OK
  Invalid,     // INVALID_ERROR
  Used,        // USED_ERROR
  MaxTimes,    // MAX_TIMES_ERROR
  Unknown,     // any other `result_code`: a failed redemption, nothing credited
};
GiftCodeOutcome giftCodeOutcomeOf(const Proto::SCGiftCodeExchangeResponse& answer);

struct GiftReward {
  std::int32_t rewardId = 0;
  std::int32_t count = 0;
  bool operator==(const GiftReward&) const = default;
};
// The rewards of a redeemed code, in the pop-up's order: diamonds (1002), tickets (1003) and
// stars (1001) when above 0, then every `prop_list` item as it stands.
std::vector<GiftReward> giftCodeRewardsOf(const Proto::SCGiftCodeExchangeResponse& answer);

}  // namespace Quorvel
