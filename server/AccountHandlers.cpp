// Accounts: guest login, outside-account login, password login, profile, deletion, update check.
#include "platform/core/Log.h"
#include "server/AccountStore.h"
#include "server/Catalogue.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/IdentityHandlers.h"
#include "server/RateLimiter.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/TextLimits.h"

namespace server::handlers {

namespace {

// The texts of the envelope that the server stores.
bool envelopeFits(RequestContext& ctx) {
  // Sets only the message; the caller picks the result code. getUserInfo and blackLogin call this
  // before factsOf copies the device id into what the store writes.
  if (limits::fits(ctx.common.device_id(), limits::kDeviceId)) return true;
  ctx.message = "device id too long";
  return false;
}

// A period that was never set goes out as an empty text, so the client gets no placeholder date.
std::string periodText(const std::optional<std::int64_t>& at) { return at ? formatIsoUtc(*at) : std::string(); }

// The offset is a parameter because the callers take it from different places: getUserInfo from
// its own request, blackLogin from the time zone in the envelope. The other facts come from the
// envelope in both cases.
store::NewPlayer factsOf(const proto::DestCommonRequest& common, std::int64_t utcOffset) {
  store::NewPlayer facts;
  facts.deviceId = common.device_id();
  facts.utcOffset = utcOffset;
  facts.i18n = common.i18n();
  facts.mchId = common.mch_id();
  facts.channel = common.channel();
  return facts;
}

// Fields 2 to 26, which the three login answers share by number and name.
template <class Answer>
void fillAccount(Answer& out, const store::Player& p, const std::string& token) {
  // The token is passed in because it may have been issued a moment ago, or be the one the client
  // sent; it is not read from the player. Flags such as is_hidden are outside the shared fields,
  // so getUserInfo and login set them after this call.
  out.set_nick_name(p.nickName);
  out.set_avatar(p.avatar);
  out.set_area(p.area);
  out.set_school(p.school);
  out.set_profile(p.profile);
  out.set_add_date(formatIsoUtc(p.createdAt));
  out.set_firebase_id(p.firebaseId.value_or(""));
  out.set_channel(std::to_string(p.channel));
  out.set_device_id(p.deviceId);
  out.set_mch_id(std::to_string(p.mchId));
  out.set_auth_id(token);
  out.set_diamonds(static_cast<std::int32_t>(p.diamonds));
  out.set_ticket(static_cast<std::int32_t>(p.tickets));
  out.set_utc_offset(static_cast<std::int32_t>(p.utcOffset));
  out.set_i18n(std::to_string(p.i18n));
  out.set_vip_start_time(periodText(p.vipStart));
  out.set_vip_end_time(periodText(p.vipEnd));
  out.set_ad_start_time(periodText(p.adStart));
  out.set_ad_end_time(periodText(p.adEnd));
  out.set_stars(static_cast<std::int32_t>(p.stars));
  out.set_user_id(static_cast<std::int32_t>(p.id));
  out.set_day_pass_start_time(periodText(p.dayPassStart));
  out.set_day_pass_end_time(periodText(p.dayPassEnd));
}

// A new account for the client's address, unless it opened its share lately: free accounts
// opened in a run would farm one player's invitation rewards.
bool mayOpenAccount(RequestContext& ctx) {
  // Without a limiter every request may open an account. With one, take answers nothing when the
  // account is allowed and the wait in milliseconds when it is not. Asking counts against the
  // address, so call this only on the path that goes on to create a player.
  if (ctx.newAccounts == nullptr) return true;
  const auto wait = ctx.newAccounts->take(ctx.client, steadyNowMs());
  if (!wait) return true;
  ctx.message = "too many new accounts from this address: try again in " + std::to_string(waitSeconds(*wait)) + " s";
  platform::log::warning("a new account for " + ctx.client + " was refused: too many lately");
  return false;
}

}  // namespace

// Serves both a returning player and a new guest. A player id in the context means the player is
// known: its facts are refreshed and the token it sent is returned. Otherwise a player and a token
// are created here, and is_new_user tells the client to keep that token.
int getUserInfo(RequestContext& ctx, const proto::CSGetUserInfo& request, proto::SCGetUserInfo& response) {
  if (!envelopeFits(ctx)) return kParamError;
  const auto facts = factsOf(ctx.common, request.utc_offset());
  std::string token = ctx.common.auth_id();
  bool isNew = false;
  std::int64_t playerId = 0;
  if (ctx.playerId) {
    playerId = *ctx.playerId;
    store::updateEnvelopeFacts(ctx.db, playerId, facts);
  } else {
    // A guest without a token always gets a new account: a device id proves nothing.
    if (!mayOpenAccount(ctx)) return kParamError;
    playerId = store::createPlayer(ctx.db, facts, ctx.now);
    token = store::issueToken(ctx.db, playerId, ctx.now);
    isNew = true;
    platform::log::info("new guest player " + std::to_string(playerId));
  }
  // Read after the writes above, so the answer shows the row as stored, the refreshed facts
  // included, and both branches share one way of filling it.
  const auto player = store::loadPlayer(ctx.db, playerId);
  if (!player) return kUserError;
  fillAccount(response, *player, token);
  response.set_is_hidden(player->isHidden);
  response.set_is_new_user(isNew);
  response.set_vip_auto_renew(player->vipAutoRenew);
  response.set_privacy_policy(player->privacyPolicy);
  response.set_mature_alert(player->matureAlert);
  response.set_mature_content(player->matureContent);
  return kOk;
}

// Needs a player id in the context, which is dereferenced at once: the client signs in as a guest
// first, then ties that player to an outside account. The answer may still be for a different
// player, when the outside account already has one.
int login(RequestContext& ctx, const proto::CSLogin& request, proto::SCLogin& response) {
  std::int64_t playerId = *ctx.playerId;
  if (request.f_uid().empty()) return fail(ctx, kParamError, "missing account id");
  // The nickname is not checked here: a long one is no error, since it is cut further down before
  // it is stored.
  if (!limits::fits(request.f_uid(), limits::kAccountId) || !limits::fits(request.avatar(), limits::kAvatar)) {
    return fail(ctx, kParamError, "account id or avatar too long");
  }
  // The outside account is the one the identity provider signed the ID token for, and no other.
  std::string why;
  const auto claims = identity::verifyIdToken(request.f_access_token(), ctx.now, &why);
  if (!claims) return fail(ctx, kParamError, "identity token refused: " + why);
  if (claims->subject != request.f_uid()) {
    return fail(ctx, kParamError, "identity token refused: it is for another account");
  }
  // An account bound before belongs to its player: signing in with it (on another device, or
  // after a reinstall) continues that player, with a token of its own.
  std::string token = ctx.common.auth_id();
  // Three outcomes. Nobody has the account: it is bound below. This player has it: nothing changes
  // and the token sent is returned. Another player has it: if player 7 signs in with an account
  // bound to player 3, playerId becomes 3 and a new token for 3 replaces the one for 7 in the
  // answer.
  const auto bound = store::playerForFirebaseId(ctx.db, request.f_uid());
  if (bound && *bound != playerId) {
    playerId = *bound;
    token = store::issueToken(ctx.db, playerId, ctx.now);
    platform::log::info("outside account signed in to player " + std::to_string(playerId));
  }
  auto player = store::loadPlayer(ctx.db, playerId);
  if (!player) return kUserError;
  // Guards the unbound case: a player already tied to account A may not take a free account B as
  // well. After a switch to the bound player the two ids agree, so that path passes. It must stand
  // before the binding below, which would otherwise replace A.
  if (player->firebaseId && *player->firebaseId != request.f_uid()) {
    return fail(ctx, kParamError, "this player is bound to another outside account");
  }
  // Runs only at the first binding. Later sign-ins skip it, so a nickname or avatar the player has
  // since edited is not overwritten by the outside account's.
  if (!bound) {
    store::bindFirebaseId(ctx.db, playerId, request.f_uid());
    // updateProfile takes a whole profile, so this starts as a copy of the stored one and only the
    // nickname and avatar are replaced, each only if the request has one. The values are matched
    // by position: a change to the order of the fields in store::Profile must be repeated here.
    store::Profile profile{player->nickName,   player->avatar,        player->area,
                           player->school,     player->profile,       player->isHidden,
                           player->privacyPolicy, player->matureAlert, player->matureContent};
    // The outside account's display name is only a first nickname: cut to what a player may type.
    if (!request.nick_name().empty()) profile.nickName = limits::cut(request.nick_name(), limits::kNickName);
    if (!request.avatar().empty()) profile.avatar = request.avatar();
    store::updateProfile(ctx.db, playerId, profile);
    // The copy read earlier still has the old nickname and avatar; the answer must show the new
    // ones.
    player = store::loadPlayer(ctx.db, playerId);
  }
  fillAccount(response, *player, token);
  response.set_is_hidden(player->isHidden);
  response.set_vip_auto_renew(player->vipAutoRenew);
  response.set_privacy_policy(player->privacyPolicy);
  response.set_mature_alert(player->matureAlert);
  response.set_mature_content(player->matureContent);
  return kOk;
}

namespace {

std::string waitText(std::int64_t seconds) {
  return "too many failed logins: try again in " + std::to_string(seconds) + " s";
}

}  // namespace

// Unlike the other handlers here, this one takes the database lock and opens its transaction
// itself. A caller that held the lock across the call would undo the point of hashing between the
// two turns. An unknown name is not an error: its first login creates the account.
int blackLogin(RequestContext& ctx, const proto::CSBlackLogin& request, proto::SCBlackLogin& response) {
  if (request.username().empty() || request.password().empty()) {
    return fail(ctx, kParamError, "account and password are needed");
  }
  if (!limits::fits(request.username(), limits::kUserName) || !limits::fits(request.password(), limits::kPassword)) {
    return fail(ctx, kParamError, "account or password too long");
  }
  if (!envelopeFits(ctx)) return kParamError;
  const std::string& account = request.username();
  const std::string& device = ctx.common.device_id();
  if (ctx.logins != nullptr) {
    // Asked before the database and the hashing, so an attempt that must wait costs neither.
    if (const auto wait = ctx.logins->waitFor(account, device, ctx.now)) return fail(ctx, kParamError, waitText(*wait));
  }

  // Two short turns at the database with the hashing between them; what the first found is
  // checked again in the second, since other requests run in between.
  std::optional<store::PasswordAccount> known;
  {
    // The inner block ends the lock before the password is hashed. The result is held by value, so
    // it stays usable once the lock is gone, though it may be out of date by then.
    std::lock_guard lock(ctx.db.mutex());
    known = store::passwordAccount(ctx.db, account);
  }
  // The slow part, with no lock held.
  std::optional<store::PasswordHash> fresh;
  if (known) {
    if (!store::passwordMatches(known->stored, request.password())) {
      // A wait of 0 means the next try may follow at once, and the message then says only that the
      // login failed. With a wait of 30 it reads "account or password error; too many failed
      // logins: try again in 30 s".
      const std::int64_t wait = ctx.logins != nullptr ? ctx.logins->failed(account, device, ctx.now) : 0;
      ctx.message = "account or password error";
      if (wait > 0) ctx.message += "; " + waitText(wait);
      return kParamError;
    }
    if (ctx.logins != nullptr) ctx.logins->succeeded(account);
  } else {
    // The first login of a name opens an account: counted before the slow hashing.
    if (!mayOpenAccount(ctx)) return kParamError;
    // Filled exactly when no account was found, which is what lets the second turn dereference it
    // without a check.
    fresh = store::hashPassword(request.password());
  }

  // The transaction is declared after the lock, so it is destroyed first and ends while the lock
  // is still held.
  std::lock_guard lock(ctx.db.mutex());
  Transaction tx(ctx.db);
  std::int64_t playerId = 0;
  if (known) {
    const auto now = store::passwordAccount(ctx.db, account);
    // While the password was being hashed the account may have been deleted, moved to another
    // player or given a new password. The match was made against the old hash, so any difference
    // voids it and no token is issued.
    if (!now || now->playerId != known->playerId || now->stored.hash != known->stored.hash) {
      return fail(ctx, kParamError, "account changed meanwhile; try again");
    }
    playerId = known->playerId;
  } else {
    // The first login of an account name opens it with that password.
    playerId = store::createPlayer(ctx.db, factsOf(ctx.common, ctx.common.time_zone()), ctx.now);
    // The player has to exist first, because the account row names it. Two first logins of one
    // name can both find it free and both hash; the later one is turned down here and leaves
    // before the commit, so the player it just created is not committed either.
    if (!store::createPasswordAccount(ctx.db, account, *fresh, playerId)) {
      return fail(ctx, kParamError, "account or password error");
    }
    platform::log::info("new password account for player " + std::to_string(playerId));
  }
  const std::string token = store::issueToken(ctx.db, playerId, ctx.now);
  const auto player = store::loadPlayer(ctx.db, playerId);
  if (!player) return kUserError;
  fillAccount(response, *player, token);
  // The only commit: each return above it leaves the new player, the password account and the
  // token uncommitted. The answer is already complete at this point, so nothing that can refuse
  // the login comes after it.
  tx.commit();
  return kOk;
}

// Replaces the profile as a whole. All nine values come from the request and none from the stored
// row, so a field the client leaves unset arrives as its default, an empty text or false, and is
// passed on as such.
int updateUserInfo(RequestContext& ctx, const proto::CSUpdateUserInfo& request, proto::SCCommonResponse&) {
  const struct {
    const std::string& text;
    std::size_t cap;
    const char* name;
  } fields[] = {{request.nick_name(), limits::kNickName, "nickname"},
                {request.school(), limits::kSchool, "school"},
                {request.profile(), limits::kIntroduction, "introduction"},
                {request.area(), limits::kArea, "area"},
                {request.avatar(), limits::kAvatar, "avatar"}};
  // Every text is measured before anything is written, so one that is too long leaves the whole
  // profile as it was. The first that fails is the one named in the message.
  for (const auto& field : fields) {
    if (!limits::fits(field.text, field.cap)) {
      return fail(ctx, kParamError, std::string(field.name) + " longer than " + std::to_string(field.cap) + " characters");
    }
  }
  store::Profile profile;
  profile.nickName = request.nick_name();
  profile.avatar = request.avatar();
  profile.area = request.area();
  profile.school = request.school();
  profile.profile = request.profile();
  profile.isHidden = request.is_hidden();
  profile.privacyPolicy = request.privacy_policy();
  profile.matureAlert = request.mature_alert();
  profile.matureContent = request.mature_content();
  store::updateProfile(ctx.db, *ctx.playerId, profile);
  return kOk;
}

int deleteUser(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCCommonResponse&) {
  // Its tokens go with it, so the old token is refused from now on.
  accountstore::deleteAccount(ctx.db, *ctx.playerId);
  platform::log::info("deleted player " + std::to_string(*ctx.playerId));
  return kOk;
}

// A gift code: once per player and code; the rewards are credited here, in the same transaction.
int giftCodeExchange(RequestContext& ctx, const proto::CSGiftCodeExchangeRequest& request,
                     proto::SCGiftCodeExchangeResponse& response) {
  // Refusals of a code are ordinary answers: the handler returns kOk and the reason is in the
  // response's result code. From here on the catalogue's spelling is used rather than the typed
  // one, so "abc" and " ABC " count as the same code.
  const accountstore::GiftCode* code = accountstore::findGiftCode(request.code());
  if (code == nullptr) {
    response.set_result_code(proto::INVALID_ERROR);
    return kOk;
  }
  if (accountstore::hasRedeemed(ctx.db, *ctx.playerId, code->code)) {
    response.set_result_code(proto::USED_ERROR);
    return kOk;
  }
  // A cap of 0 means no limit. With a cap of 1 the first player finds 0 redemptions and passes,
  // the second finds 1 and is refused. The player's own redemption is looked up first, so someone
  // who already used a capped code hears that, not that the code has run out.
  if (code->maxTimes > 0 && accountstore::redemptions(ctx.db, code->code) >= code->maxTimes) {
    response.set_result_code(proto::MAX_TIMES_ERROR);
    return kOk;
  }
  accountstore::recordRedemption(ctx.db, *ctx.playerId, code->code, ctx.now);
  // Stops at the first balance that cannot be credited. The redemption and any earlier credit are
  // already written by then, so the surrounding transaction must be dropped on this failure.
  if (!store::addBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, code->diamonds) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kTicket, code->tickets) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kStar, code->stars)) {
    return fail(ctx, proto::SERVER_ERROR, "balance overflow");
  }
  for (const auto& [type, count] : code->props) {
    const std::int64_t hours = catalogue::propValidHours(type);
    // One grant for each unit, all starting now, so they run side by side: two props valid for 24
    // hours both end at now + 86400 seconds, not one after the other.
    for (int i = 0; i < count && hours > 0; ++i)
      store::grantProp(ctx.db, *ctx.playerId, type, 0, ctx.now, ctx.now + hours * 3600, ctx.now);
    auto* prop = response.add_prop_list();
    prop->set_prop_id(type);
    prop->set_prop_num(count);
  }
  response.set_result_code(proto::GIFT_OK);
  response.set_diamond_num(static_cast<std::int32_t>(code->diamonds));
  response.set_ticket_num(static_cast<std::int32_t>(code->tickets));
  response.set_star_num(static_cast<std::int32_t>(code->stars));
  return kOk;
}

int updateCheck(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCAppUpdateInfo& response) {
  static const Release defaults;
  const Release& release = ctx.release ? *ctx.release : defaults;
  response.set_mch_id(proto::ANDROID);
  response.set_latest_game_version(release.latestVersion);
  response.set_mini_apply_version(release.minimumVersion);
  response.set_version_desc("{\"in_review\":false}");
  if (release.patch) {
    const PatchOffer& patch = *release.patch;
    response.set_has_logic_code(1);
    // An address goes out here, not the patch itself. The patch's own address wins; without one it
    // is built from the checksum, so "ab12" gives the asset base followed by "/patches/ab12.bin".
    response.set_assembly_csharp_patch_bytes(patch.url.empty() ? ctx.assetBase + "/patches/" + patch.md5 + ".bin"
                                                               : patch.url);
    response.set_assembly_csharp_patch_bytes_md5(patch.md5);
    response.set_assembly_csharp_patch_bytes_version(patch.version);
  } else {
    response.set_has_logic_code(0);
  }
  // Resources newer than the package's: where the reader finds the version list, and what the
  // list must measure.
  const ResourceRelease& resources = release.resources;
  response.set_internal_resource_version(resources.version);
  response.set_game_update_url(ctx.assetBase + "/resources/");
  // With version 0 the four measures stay unset. Otherwise the plain and the zip fields carry the
  // same length and hash, both taken from the one version list.
  if (resources.version > 0) {
    const auto length = static_cast<std::int32_t>(resources.versionList.size());
    const std::int32_t hash = versionListHashCode(resources.versionList);
    response.set_version_list_length(length);
    response.set_version_list_hash_code(hash);
    response.set_version_list_zip_length(length);
    response.set_version_list_zip_hash_code(hash);
  }
  response.set_server_time(formatIsoUtc(ctx.now));
  return kOk;
}

}  // namespace server::handlers
