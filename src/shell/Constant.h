// The application's fixed names and numbers: settings keys, folders and files under the
// persistent data path, input limits, chapter and chat numbering, story-data markers, role
// body-part folders, star exchange rates, analytics event names, procedure data names, link
// prefixes, UI text fragments and the dictionary keys of every screen.
#pragma once

#include <array>
#include <string_view>

// A dictionary key whose value is its group path, ".", and its own name.
#define QV_LOCALIZATION_KEY(path, name) static constexpr std::string_view name = path "." #name;

namespace Quorvel {

// A 2D vector used as a pivot or anchor of a UI rectangle, x then y.
struct ConstantVector2 {
  // Horizontal fraction of the rectangle: by the PivotAndAnchors values below, 0 is the left edge,
  // 0.5 the middle and 1 the right edge.
  float x;
  // Vertical fraction, growing upward: MidXBottomY has 0 here and the UpY constants have 1. Code
  // that counts y from the top has to use 1 - y, so 1.0 becomes 0.0.
  float y;
  // Compares x and then y exactly, with no tolerance. That suits the constants below, since 0, 0.5
  // and 1 are held exactly in a float, but a vector reached by arithmetic may miss by a rounding
  // step and compare unequal. A NaN component makes a vector unequal even to itself. The defaulted
  // form needs C++20 and takes in any member added later.
  friend constexpr bool operator==(const ConstantVector2&, const ConstantVector2&) = default;
};

// Holds compile-time static members and nested scopes, so no object of it is needed. Static
// constexpr members are implicitly inline, which lets many source files include the header without
// duplicate definitions. Each string_view covers a whole string literal, so it stays valid for the
// life of the program. Several nested names occur twice, as with Setting, Message, Activity and
// Product: directly here and again inside Localization, with different members.
struct Constant {
  // Story data vocabulary.
  static constexpr std::string_view ItemType_Fashion = "fashion";
  // The same text as RolePartFolder_Body, yet a separate vocabulary: this one is an item type and
  // that one a folder. Changing either must leave the other alone.
  static constexpr std::string_view ItemType_Body = "body";
  static constexpr std::string_view ItemType_ResetRole = "reset";
  // The square brackets belong to the token. A search for the whole text matches "[playername]",
  // while a bare "playername" in a sentence is not a match.
  static constexpr std::string_view Format_My_Name = "[playername]";
  // Four ordinary letters, not a null pointer and not an empty view. A test with empty() is false
  // for it, so it has to be compared as text.
  static constexpr std::string_view Format_Costume_Null_Key = "null";
  // Also the first character of ChatLoopSoundKey. Splitting "rain#loop" at this character gives
  // "rain" and "loop", after which a search for "#loop" finds nothing, so a test for the loop
  // marker has to look at the unsplit text.
  static constexpr char ChatSplitPoundSignChar = '#';
  static constexpr char ChatSplitChar = '*';
  // The pound sign is part of the marker, so it is five characters long. Cutting it off the end of
  // "rain#loop" leaves "rain".
  static constexpr std::string_view ChatLoopSoundKey = "#loop";
  // Starts with its own underscore, so it is joined straight to a name: "park" becomes
  // "park_effect". Adding another separator would give a different name.
  static constexpr std::string_view ChatBG_Effect_Extend = "_effect";
  static constexpr std::string_view AppearanceChoicePerfectType = "start";
  // Two things in one string: a literal "<" and then an opening colour tag. Wrapped around Ann,
  // the pair gives "<<color=#5D4DBE>Ann</color>>", which a renderer that reads colour tags shows
  // as <Ann>, with the name coloured and the outer brackets in the normal colour. The text
  // contains a pound sign, so splitting on ChatSplitPoundSignChar after wrapping would cut through
  // the tag.
  static constexpr std::string_view EmailChatEmailStart = "<<color=#5D4DBE>";
  // Closes the colour tag first and then adds the literal ">" that matches the "<" of
  // EmailChatEmailStart. Used without its partner it leaves a stray closing tag and bracket in the
  // text.
  static constexpr std::string_view EmailChatEmailEnd = "</color>>";

  // Role body-part folders, in the fixed order of a role's sixteen body parts.
  static constexpr std::string_view RolePartFolder_ClothesD = "clothes_d";
  // Index 1 in RolePartFolders. Within a kind that has several letters, the letters run backwards
  // through the order: hair_d is at 1, hair_c at 3, hair_b at 11 and hair_a at 15. Sorting the
  // names alphabetically would therefore not give the part order.
  static constexpr std::string_view RolePartFolder_HairD = "hair_d";
  static constexpr std::string_view RolePartFolder_Body = "body";
  static constexpr std::string_view RolePartFolder_HairC = "hair_c";
  static constexpr std::string_view RolePartFolder_BraceletA = "bracelet_a";
  static constexpr std::string_view RolePartFolder_NecklaceB = "necklace_b";
  static constexpr std::string_view RolePartFolder_ClothesC = "clothes_c";
  static constexpr std::string_view RolePartFolder_NecklaceA = "necklace_a";
  static constexpr std::string_view RolePartFolder_Face = "face";
  static constexpr std::string_view RolePartFolder_ClothesB = "clothes_b";
  static constexpr std::string_view RolePartFolder_GlassesB = "glasses_b";
  // The identifier has an extra underscore, but the value follows the same pattern as the other
  // folders, "hair_b".
  static constexpr std::string_view RolePartFolder_Hair_B = "hair_b";
  static constexpr std::string_view RolePartFolder_GlassesA = "glasses_a";
  static constexpr std::string_view RolePartFolder_JewelryA = "jewelry_a";
  static constexpr std::string_view RolePartFolder_ClothesA = "clothes_a";
  static constexpr std::string_view RolePartFolder_HairA = "hair_a";
  // Position is meaning here: index 0 is clothes_d, 8 is face and 15 is hair_a, so moving an entry
  // changes which folder an index selects. The size is written out, so a seventeenth entry fails
  // to compile, while a removed one still compiles and leaves an empty view at index 15. The
  // elements copy the views and not the characters. The array has to stay below the names it uses,
  // because a static member's initializer can see only members declared before it.
  static constexpr std::array<std::string_view, 16> RolePartFolders = {RolePartFolder_ClothesD, RolePartFolder_HairD, RolePartFolder_Body, RolePartFolder_HairC, RolePartFolder_BraceletA, RolePartFolder_NecklaceB, RolePartFolder_ClothesC, RolePartFolder_NecklaceA, RolePartFolder_Face, RolePartFolder_ClothesB, RolePartFolder_GlassesB, RolePartFolder_Hair_B, RolePartFolder_GlassesA, RolePartFolder_JewelryA, RolePartFolder_ClothesA, RolePartFolder_HairA};

  // Numbering, limits and rates.
  static constexpr int ChapterIdToIndex = 1000;
  // The numbering starts at 10001 and not at 0, so a chat id cannot serve directly as a container
  // index. Subtracting this value gives a zero-based offset: 10001 gives 0 and 10005 gives 4.
  static constexpr int FirstChatId = 10001;
  static constexpr int SmallPackageContainChat = 49;
  static constexpr float ReadHintForIdleTime = 15.0F;
  // The number carries no unit, so the check has to count the same way as the input field. Thirty
  // accented letters can take 60 bytes in UTF-8, so testing a std::string's size() against this
  // would stop such a name at half the length. The same holds for the three text limits below.
  static constexpr int NickNameInputMaxCount = 30;
  static constexpr int SchoolInputMaxCount = 60;
  static constexpr int IntroductionInputMaxCount = 200;
  static constexpr int CommentInputMaxCount = 1000;
  static constexpr int SendCommentMaxCountEveryDay = 5;
  // Stars for one diamond at the normal rate, three times the VIP rate below. With 100 stars,
  // integer division gives 100 / 45 = 2 diamonds for 90 stars and leaves 10 over.
  static constexpr int ExchangeDiamondNormalStarCount = 45;
  // Stars for one diamond at the VIP rate. The same 100 stars give 100 / 15 = 6 diamonds and leave
  // 10 over.
  static constexpr int ExchangeDiamondVipStarCount = 15;
  // Stars for one ticket at the normal rate, four times the normal price of a diamond. A balance
  // of 180 stars is worth one ticket or 180 / 45 = 4 diamonds.
  static constexpr int ExchangeTicketNormalStarCount = 180;
  // Half the normal ticket rate, while the VIP diamond rate is a third of its normal one. VIP
  // prices therefore cannot be worked out from the normal ones with a single discount factor.
  static constexpr int ExchangeTicketVipStarCount = 90;
  // A key and not a size or a count. It has to differ from ChapterDetailFormSpineCacheKey, or the
  // two uses could no longer be told apart by key. That AssetPriority::PriorAsset is also 110 has
  // no meaning.
  static constexpr int ChapterChatSpriteCacheKey = 110;
  static constexpr int ChapterDetailFormSpineCacheKey = 120;

  // Folders and files under the persistent data path.
  static constexpr std::string_view BookFileFolderName = "Books";
  // A bare folder name with no separator at either end, as with the other folder names here, so
  // the code that builds a path has to add the slash. Changing the text makes the program look in
  // a different folder, and files already stored under the old name are no longer found.
  static constexpr std::string_view Texture2DSaveFolderName = "Textures";
  static constexpr std::string_view AudiosSaveFolderName = "Audios";
  static constexpr std::string_view TableIndexSaveFolderName = "Tables";
  // The identifier is spelled with a double d, but the text on disk is "BookConfigs". The
  // identifier can be renamed freely in code, while the text is tied to folders that already exist
  // on devices.
  static constexpr std::string_view StoryConfigsFoldderName = "BookConfigs";
  // A sibling of the Books folder whose name starts with the same five letters. Comparing paths by
  // the bare prefix "Books" would match this folder too, so whole path components have to be
  // compared.
  static constexpr std::string_view StoryBackupFoldderName = "BooksBackup";
  // The name has no extension, so code that selects files by extension passes over it.
  static constexpr std::string_view StorySizeFileName = "story_size";

  // Settings-store keys.
  static constexpr std::string_view SoundSettingKey = "PlayerSettings.Sound";
  static constexpr std::string_view MusicSettingKey = "PlayerSettings.Music";
  // MusicSettingKey is a prefix of this key. Lookups have to use the whole key, and removing
  // entries by the prefix "PlayerSettings.Music" would take this one along.
  static constexpr std::string_view MusicHQSettingKey = "PlayerSettings.MusicHQ";
  // A different entry from Setting::Language, whose text is "Setting.Language". A value written
  // under one key is not seen by a reader of the other.
  static constexpr std::string_view LanguageSettingKey = "PlayerSettings.Language";
  // Held in the protected store only.
  static constexpr std::string_view ServerUserTokenKey = "PlayerHelper.ServerUserTokenKey";
  static constexpr std::string_view ServerUserIDKey = "PlayerHelper.ServerUserIDKey";
  static constexpr std::string_view FirstOpenKey = "PlayerHelper.FirstOpenKey";
  static constexpr std::string_view ShowCheckShowGuideUserRatingUIForm =
      "PlayerHelper.ShowCheckShowGuideUserRatingUIForm";
  // The account half of a password login. It is kept apart from PasswordLogin_PasswordKey, so the
  // account name can be read or kept without touching the password entry.
  static constexpr std::string_view PasswordLogin_AccountKey = "PasswordLogin.Account";
  static constexpr std::string_view LoginTypeKey = "PlayerData.LoginType";
  // The device preference that keeps the generated device id.
  static constexpr std::string_view DeviceIdKey = "NativeBridge.DeviceId";
  // Held in the protected store only, never as plain text.
  static constexpr std::string_view PasswordLogin_PasswordKey = "PasswordLogin.Password";
  // The stored text is short and unlike the identifier, so searching saved data for the C++ name
  // finds nothing. The text has to stay as it is for values that were already saved to be found
  // again.
  static constexpr std::string_view SendCommentInBookCount = "SCIB";
  static constexpr std::string_view SendCommentTime = "SCT";
  // The value repeats the identifier, "_Key" included. It is written by hand and not generated, so
  // renaming the constant leaves the saved key alone, and changing the literal gives up the values
  // stored under it. The three keys below follow the same pattern.
  static constexpr std::string_view AchievementReadTimeReport_Key = "AchievementReadTimeReport_Key";
  static constexpr std::string_view ChapterDescRedPoint_Key = "ChapterDescRedPoint_Key";
  static constexpr std::string_view ChapterIsReadingBookId_Key = "ChapterIsReadingBookId_Key";
  static constexpr std::string_view NeedCheckSelectPreferences_Key = "NeedCheckSelectPreferences_Key";

  // The same text that Localization::Toast::CommonFont produces from its group and name. Nothing
  // ties the two together in code, so a renamed dictionary entry has to be changed in both places.
  static constexpr std::string_view ToastCommonFontKey = "Toast.CommonFont";

  // Mixes storage names, request names and plain numbers. Inside Localization the unqualified name
  // Activity means the group of dictionary keys instead, so code there has to write
  // Constant::Activity to reach these.
  struct Activity {
    static constexpr std::string_view NextWatchAdTime = "next_watch_ad_time";
    static constexpr std::string_view ActivityProgressValidTime = "activity_progress_valid_time";
    static constexpr std::string_view TicketAutoAddEndTime = "ticket_auto_add_end_time";
    static constexpr std::string_view TicketEmptyGiftBagEndTime = "ticket_empty_gift_bag_end_time";
    static constexpr std::string_view ContinuousSignInBaseDataSaveName = "continuous_sign_in_cache";
    // The constant holds a name and not an address: the text "activity_map_url" has to be looked
    // up somewhere to get a URL. TaskRequestKey below works the same way.
    static constexpr std::string_view ActiveRequestKey = "activity_map_url";
    static constexpr std::string_view TaskRequestKey = "task_map_url";
    static constexpr int FortuneWheelExtraRewardMaxTime = 10;
    // Equal to FortuneWheelExtraRewardMaxTime by coincidence of value. The two belong to different
    // features and can be changed independently.
    static constexpr int DiamondSupplementSignCount = 10;
    // Starts with a lower-case p, unlike the identifier. Key comparison as text is case-sensitive,
    // so "PiggyBankFormShowed" would be another key.
    static constexpr std::string_view PiggyBankFormShowed = "piggyBankFormShowed";
    // The chapter end and the discover page have a key each, so what is recorded for one place
    // does not answer for the other. A third place would need a key of its own.
    static constexpr std::string_view ShowLimitTimeDiscountActivity_ChapterEnd =
        "ShowLimitTimeDiscountActivity_ChapterEnd";
    static constexpr std::string_view ShowLimitTimeDiscountActivity_Discover =
        "ShowLimitTimeDiscountActivity_Discover";
  };

  // Load priorities handed to the resource loader with each load.
  struct AssetPriority {
    // The highest value in this list, 10 above the group at 100, so whatever is loaded with it
    // ranks apart from configuration, tables and dictionaries. The values fall in declaration
    // order from 110 to 0.
    static constexpr int PriorAsset = 110;
    // Configuration, data tables and dictionaries share 100, so the priority does not decide which
    // of them comes first. Where one has to be ready before another, the caller has to arrange
    // that order itself, for instance by starting the second load when the first has finished.
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    // Fonts, UI forms and UI sounds tie at 50, between the data at 100 and the general sounds and
    // items at 30. A form and the font it uses therefore get no relative order from these numbers.
    static constexpr int FontAsset = 50;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 50;
    static constexpr int SoundAsset = 30;
    static constexpr int ItemAsset = 30;
    // Ten below SoundAsset, so music and sound effects are ranked differently although both are
    // audio.
    static constexpr int MusicAsset = 20;
    // Zero is the lowest value in this list. A new kind of asset that should rank below scenes
    // would need a negative number or a renumbering.
    static constexpr int SceneAsset = 0;
  };

  // Asset paths of sprites inside the package.
  struct Build {
    // Ends with a slash, so an atlas name follows directly and SpriteAtlasExName closes the path:
    // "Cards" gives "Assets/GameMain/Sprites/AtlasFolder/Cards.spriteatlas".
    static constexpr std::string_view SpriteAtlasAssetsPath = "Assets/GameMain/Sprites/AtlasFolder/";
    // A prefix of SpriteAtlasAssetsPath, since the atlas folder lies inside the sprite folder.
    // Code that sorts paths by prefix has to test the atlas path first, or each atlas is taken for
    // a plain sprite.
    static constexpr std::string_view SpriteAssetsPath = "Assets/GameMain/Sprites/";
    // Includes the dot, so adding another one would give a name with two dots.
    static constexpr std::string_view SpriteAtlasExName = ".spriteatlas";
  };

  // Names of values in the procedure state machine's data.
  struct ProcedureData {
    // The names here are plain text, and a writer and a reader meet only if they use the same one.
    // Using the constant on both sides turns a spelling slip into a compile error, where a
    // mistyped literal would quietly name a different entry. The name says nothing about the
    // value's type, so both sides have to agree on that too.
    static constexpr std::string_view NextSceneId = "NextSceneId";
    static constexpr std::string_view NextStoryId = "NextStoryId";
    static constexpr std::string_view IsChapterEnd = "IsChapterEnd";
    static constexpr std::string_view CurrentChapterId = "CurrentChapterId";
    // Kept apart from NextStoryId, so the story being read and the one to go to can both be held
    // at once. Writing to one leaves the other as it was.
    static constexpr std::string_view CurrentStoryId = "CurrentStoryId";
    static constexpr std::string_view CurrentChatId = "CurrentChatId";
    static constexpr std::string_view CurrentBookType = "CurrentBookType";
    static constexpr std::string_view NextChapter = "NextChapter";
    static constexpr std::string_view CurrentBookVersion = "CurrentBookVersion";
    static constexpr std::string_view CurrentChapterVersion = "CurrentChapterVersion";
    static constexpr std::string_view CurrentBookRaiseType = "CurrentBookRaiseType";
    static constexpr std::string_view FromProcedureMain = "FromProcedureMain";
  };

  // Settings names and two picture file names. Localization has a group with the same name and
  // different contents, so the full Constant::Setting is needed from inside it.
  struct Setting {
    // Localization::Setting::Language expands to exactly the same text. One is a settings key and
    // the other a dictionary key, so the same string gives a stored choice in one table and a
    // label in the other.
    static constexpr std::string_view Language = "Setting.Language";
    static constexpr std::string_view QualityLevel = "Setting.QualityLevel";
    // A pattern and not a finished key: {0} has to be replaced by the sound group's name before
    // use. For the group Music it gives "Setting.MusicMuted". Used unformatted, the groups would
    // all share one entry that has the braces in its name.
    static constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
    // The companion of SoundGroupMuted, so a group has two separate entries: Music gives
    // "Setting.MusicVolume" beside "Setting.MusicMuted". Muting can thus be stored without
    // overwriting the volume.
    static constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
    static constexpr std::string_view ProductId = "VUR_IVODO";
    // Starts with "Tip." and not with "Setting." like the keys above, so code that picks entries
    // by the "Setting." prefix misses it.
    static constexpr std::string_view CheckNeedTipLogin = "Tip.NeedTipLogin";
    // A fixed file name with no folder. A second screenshot in the same folder has the same path
    // as the first, so one that should be kept has to be moved or renamed beforehand.
    static constexpr std::string_view ScreenShotFileName = "screen_shot.png";
    // Differs from ScreenShotFileName, so both pictures can lie in one folder at the same time.
    static constexpr std::string_view ShareCardFileName = "share_card.png";
  };

  // Analytics event names; the *_SaveKey names are settings keys of pending event data.
  struct Statistics {
    // Event names are compared as exact text and follow no single style: this one is camel case,
    // the next uses underscores, and neither can be derived from its identifier. Changing a value
    // starts a new event as far as the analytics side can tell, separate from the counts gathered
    // under the old name.
    static constexpr std::string_view Statistics_FirstInstall = "installLaunch";
    static constexpr std::string_view Statistics_WebRequestError = "web_request_error";
    static constexpr std::string_view Statistics_Launch = "launch";
    // The event name followed by ".SaveKey", a pattern shared by the readContent and exitApp pairs
    // below. The plain name identifies the event, and this one is where its data waits in the
    // settings. The two are spelled separately, so changing the event name does not move the saved
    // data.
    static constexpr std::string_view Statistics_Launch_SaveKey = "launch.SaveKey";
    static constexpr std::string_view Statistic_ReadContent = "readContent";
    static constexpr std::string_view Statistic_ReadContent_SaveKey = "readContent.SaveKey";
    static constexpr std::string_view Statistic_ExitApp = "exitApp";
    static constexpr std::string_view Statistic_ExitApp_SaveKey = "exitApp.SaveKey";
    // The value begins with "Statistic" and the identifier with "Statistics". Anything that looks
    // the entry up by text has to use the value.
    static constexpr std::string_view Statistics_OldVersion = "Statistic_OldVersion";
    static constexpr std::string_view Statistic_View = "view";
    static constexpr std::string_view Statistic_StartDownload = "startChapterDownload";
    // Paired with Statistic_StartDownload, whose value differs only in the first word. It is also
    // a prefix of "endChapterDownloadBig" below, so a filter has to match the whole name to keep
    // the two events apart.
    static constexpr std::string_view Statistic_EndDownload = "endChapterDownload";
    static constexpr std::string_view Statistic_RequestDownloadInformation = "requestDownloadInformation";
    static constexpr std::string_view Statistic_Click = "click";
    static constexpr std::string_view RewardsStatistic_ADS = "ad_wrong_type";
    static constexpr std::string_view InterstitialStatistic_ADS = "interstitial_ads";
    static constexpr std::string_view Statistic_EndChapterDownloadBig = "endChapterDownloadBig";
    static constexpr std::string_view Statistic_ChapterDownload = "chapter_download";
    static constexpr std::string_view Statistic_ChapterUncompress = "chapterUncompress";
    static constexpr std::string_view Statistic_RetryChapterDownload = "retryChapterDownload";
    static constexpr std::string_view Statistic_ChapterSynchronization = "chapterSynchronization";
    static constexpr std::string_view Statistic_ChapterInterruptChapterDownload = "interruptChapterDownload";
    static constexpr std::string_view Balance_Not_Enough = "balanceNotEnough";
    static constexpr std::string_view Statistic_ViewBookDetail = "viewBookDetail";
    static constexpr std::string_view Statistic_LogoPlayed = "logo_played";
    static constexpr std::string_view FacebookStatistic_Login = "click_login";
    static constexpr std::string_view FacebookStatistic_ReadChapter = "readbook";
    static constexpr std::string_view FacebookStatistic_ReadbookComplete = "readbookComplete";
    // Statistic with a detail added, next to the plain "readbookComplete" above. With 12 in place
    // of {0} it becomes "readbookComplete_12", a different event name, so the two are counted
    // separately.
    static constexpr std::string_view FacebookStatistic_ReadbookCompleteWithEx = "readbookComplete_{0}";
    static constexpr std::string_view FacebookStatistic_ReadBookTimeCollect = "ReadBookTimeCollect_{0}";
    // The four reading-time events have their minutes, 5, 10, 30 and 60, written into the name
    // instead of a placeholder. Another milestone needs a constant of its own.
    static constexpr std::string_view FacebookStatistic_Readtime_5min = "readtime_5min";
    static constexpr std::string_view FacebookStatistic_Readtime_10min = "readtime_10min";
    static constexpr std::string_view FacebookStatistic_Readtime_30min = "readtime_30min";
    static constexpr std::string_view FacebookStatistic_Readtime_60min = "readtime_60min";
    static constexpr std::string_view FacebookStatistic_ReadChapterEnd = "readbookend";
    // Takes one value: 3 gives "chapter_3_finished". Its start counterpart, Statistic ChapterStart
    // below, uses the same layout, so a start and a finish can be matched by number.
    static constexpr std::string_view FacebookStatistic_ChapterFinished = "chapter_{0}_finished";
    // Takes two values, and their order matters: with 7 for {0} and 3 for {1} it gives
    // "7_chapter3_finished". There is no underscore between "chapter" and the number, unlike the
    // one-value form above, so one filter pattern does not match both.
    static constexpr std::string_view FacebookStatistic_NewChapterFinished = "{0}_chapter{1}_finished";
    static constexpr std::string_view FacebookStatistic_ChapterStart = "chapter_{0}_start";
    // Has to be filled with the same two values, in the same order, as NewChapterFinished. For 7
    // and 3 it gives "7_chapter3_start", which pairs with "7_chapter3_finished".
    static constexpr std::string_view FacebookStatistic_NewChapterStart = "{0}_chapter{1}_start";
    static constexpr std::string_view FacebookStatistic_ChoicesSomeStyle = "choices_{0}";
  };

  // Files of the downloaded code patch, under the persistent data path, named after the
  // application's code library.
  struct Update {
    // The name of the finished patch. It differs from the checksum file and from the download
    // file, so the three can lie side by side in one folder.
    static constexpr std::string_view PatchFileName = "Quorvel_patch_bytes_data";
    // The patch's checksum file has its own fixed name. It is not the patch name with
    // WebRequest::FileNameEndMd5 added, which would be "Quorvel_patch_bytes_data_md5", so the
    // general rule for companion files does not find it.
    static constexpr std::string_view PatchMd5FileName = "Quorvel_Md5_bytes_data";
    // PatchFileName with ".download" added. Code that opens the patch by its final name does not
    // pick up a file under this one, so an incomplete transfer can be told from a finished patch.
    // The two literals are separate, so a change to the patch name has to be repeated here.
    static constexpr std::string_view PatchDownloadFileName = "Quorvel_patch_bytes_data.download";
  };

  // The suffix below goes after the complete file name, extension included: "story.zip" gets the
  // companion "story.zip_md5". It replaces nothing, so cutting the last four characters off the
  // companion's name gives the original back.
  struct WebRequest {
    // Suffix of the companion file holding the MD5 of a downloaded file.
    static constexpr std::string_view FileNameEndMd5 = "_md5";
  };

  struct Zip {
    static constexpr int DefaultPriority = 0;
  };

  // Holds two kinds of text: dictionary keys first, then link prefixes. The dictionary keys here
  // also exist under Localization, spelled out by its macro, so a renamed entry has to be changed
  // in both places.
  struct Message {
    // One flat constant for what Localization::Message nests as DayPassExpire and Title. The dots
    // are plain characters in the key, so both routes give "Message.DayPassExpire.Title".
    static constexpr std::string_view DayPassExpireTitle = "Message.DayPassExpire.Title";
    static constexpr std::string_view DayPassExpireDescription = "Message.DayPassExpire.Description";
    static constexpr std::string_view ReportReceivedTitle = "Message.ReportReceived.Title";
    static constexpr std::string_view ReportReceivedDescription = "Message.ReportReceived.Description";
    // A prefix of the two keys that follow, "Message.Refreshing" and "Message.Refreshed". They are
    // three separate texts for before, during and after a refresh, so they have to be looked up by
    // the whole key.
    static constexpr std::string_view Refresh = "Message.Refresh";
    static constexpr std::string_view Refreshing = "Message.Refreshing";
    static constexpr std::string_view Refreshed = "Message.Refreshed";
    static constexpr std::string_view LoadMore = "Message.LoadMore";
    static constexpr std::string_view LoadingMore = "Message.LoadingMore";
    static constexpr std::string_view TheEnd = "Message.TheEnd";
    // Belongs to the "Warning" group of the dictionary, although it is declared under Message.
    // Localization::Warning::NotEnoughDiamond gives the same text.
    static constexpr std::string_view NotEnoughDiamondKey = "Warning.NotEnoughDiamond";
    // The scheme is part of this and the following link constants, so a link is compared from its
    // very first character. What follows the prefix, such as parameters, still has to be parsed
    // separately.
    static constexpr std::string_view NoticeLinkBookKey = "ruvo://readbook";
    static constexpr std::string_view NoticeLinkBookCommentKey = "ruvo://open_page/comment";
    static constexpr std::string_view NoticeLinkInnerWebKey = "ruvo://inner_web";
    static constexpr std::string_view NoticeLinkOutWebViewKey = "ruvo://out_web";
    static constexpr std::string_view NoticeLinkLoginViewKey = "ruvo://login";
    static constexpr std::string_view NoticeLinkStoreViewKey = "ruvo://store";
    // A prefix of the sign and invite links below. When links are matched by prefix, the two
    // longer ones have to be tested first. Otherwise a link to activity/sign matches here and
    // opens the general activity target instead.
    static constexpr std::string_view NoticeLinkActivityViewKey = "ruvo://activity";
    static constexpr std::string_view NoticeLinkActivitySignInViewKey = "ruvo://activity/sign";
    static constexpr std::string_view NoticeLinkActivityInviteViewKey = "ruvo://activity/invite";
    static constexpr std::string_view NoticeLinkTaskViewKey = "ruvo://task";
    static constexpr std::string_view NoticeVipViewKey = "ruvo://vip";
    // Uses the http scheme and not the application's own, so a check that accepts only the
    // application's scheme turns it away.
    static constexpr std::string_view DynamicLink_InviteKey = "http://dynamic_link/invite";
    static constexpr std::string_view DynamicLink_BookKey = "http://dynamic_link/readbook";
    // The third link form that ends in readbook. It does not begin with NoticeLinkBookKey, because
    // deep_link comes between the scheme and readbook, so a prefix test for the notice link does
    // not catch it and it needs its own test.
    static constexpr std::string_view DeepLink_BookKey = "ruvo://deep_link/readbook";
    // Unlike its neighbours this is a key name and not a link. It has no scheme, so comparing an
    // incoming link with it does not match.
    static constexpr std::string_view DeepLink_BookIdKey = "DeepLink_BookIdKey";
  };

  // Named points of a rectangle in fractions of its size, x before y. The two bottom corners have
  // no constant here. A bottom-left point would be 0, 0 and a bottom-right one 1, 0.
  struct PivotAndAnchors {
    static constexpr ConstantVector2 LeftXMidY{0.0F, 0.5F};
    static constexpr ConstantVector2 LeftXUpY{0.0F, 1.0F};
    static constexpr ConstantVector2 RightXMidY{1.0F, 0.5F};
    static constexpr ConstantVector2 RightXUpY{1.0F, 1.0F};
    static constexpr ConstantVector2 MidXUpY{0.5F, 1.0F};
    // The one constant here with y at 0. Swapping it with MidXUpY moves an element from the bottom
    // edge to the top edge while it stays centred horizontally.
    static constexpr ConstantVector2 MidXBottomY{0.5F, 0.0F};
    static constexpr ConstantVector2 MidXMidY{0.5F, 0.5F};
  };

  // Product aliases of the store's special packages.
  struct Product {
    static constexpr std::string_view DiamondCard = "diamond_card";
    // The value is "treasure_box" while the identifier says UnpackBox. An alias has to be compared
    // by its value, since the identifier's wording does not appear in it.
    static constexpr std::string_view UnpackBox = "treasure_box";
    static constexpr std::string_view PiggyBank = "piggy_bank";
  };

  // Fragments joined with numbers on screen.
  struct UIText {
    // Joined directly to a number: "+" and 5 give "+5". The variant below carries its own trailing
    // space and gives "+ 5", so no extra space should be added there.
    static constexpr std::string_view Add = "+";
    static constexpr std::string_view AddWithEndBlankSpace = "+ ";
    // The small letter x and not the multiplication sign, so it is a single byte and needs no
    // special glyph in a font. CapitalMultiply is a different character, and a text comparison
    // tells the two apart.
    static constexpr std::string_view Multiply = "x";
    static constexpr std::string_view MultiplyWithEndBlankSpace = "x ";
    static constexpr std::string_view CapitalMultiply = "X";
    static constexpr std::string_view CapitalMultiplyWithEndBlankSpace = "X ";
    // A single line feed with no carriage return, so it adds one character to a text's length.
    static constexpr std::string_view NewLine = "\n";
  };

  // Dictionary keys of the screens. Besides these, "CoinName.Coin{0}", "GoodsName.Goods{0}"
  // and "GoodsDesc.Goods{0}" address currencies and bag goods by number.
  struct Localization {
    // The macro joins three adjacent literals: "Menu", "." and the member's own name, so
    // StartButton has the value "Menu.StartButton". Renaming a member therefore changes the key
    // that is looked up, and the dictionary has to be changed along with it. The path argument has
    // to be a string literal, since only literals join this way. The macro brings its own
    // semicolon and is undefined at the end of the header, so files that include it cannot use it.
    struct Menu {
      QV_LOCALIZATION_KEY("Menu", StartButton)
      QV_LOCALIZATION_KEY("Menu", SettingButton)
      QV_LOCALIZATION_KEY("Menu", AboutButton)
      QV_LOCALIZATION_KEY("Menu", QuitButton)
    };
    // The keys take over the exact letters of the members, so Updatefailed gives
    // "Dialog.Updatefailed" with a small f. The groups DialogButton and DialogConfirm share the
    // first letters but are separate. Only "Dialog." with its dot singles this one out.
    struct Dialog {
      QV_LOCALIZATION_KEY("Dialog", CancelButton)
      QV_LOCALIZATION_KEY("Dialog", OtherButton)
      QV_LOCALIZATION_KEY("Dialog", MultiAccountLoginErrorContent)
      QV_LOCALIZATION_KEY("Dialog", NullTitle)
      QV_LOCALIZATION_KEY("Dialog", NetworkErrorContent)
      QV_LOCALIZATION_KEY("Dialog", Updatefailed)
      QV_LOCALIZATION_KEY("Dialog", VersionErrorContent)
      QV_LOCALIZATION_KEY("Dialog", ConfirmButton)
    };
    // Title and Message here are strings. Inside this struct the name Message hides the group
    // Localization::Message.
    struct AskQuitGame {
      QV_LOCALIZATION_KEY("AskQuitGame", Title)
      QV_LOCALIZATION_KEY("AskQuitGame", Message)
    };
    // Within Localization the name Setting means this group and not the settings keys of
    // Constant::Setting. HomeSetting and Settings are further groups, each with its own prefix.
    struct Setting {
      QV_LOCALIZATION_KEY("Setting", Title)
      QV_LOCALIZATION_KEY("Setting", Music)
      QV_LOCALIZATION_KEY("Setting", Sound)
      QV_LOCALIZATION_KEY("Setting", Share)
      QV_LOCALIZATION_KEY("Setting", UISound)
      QV_LOCALIZATION_KEY("Setting", Language)
      QV_LOCALIZATION_KEY("Setting", LanguageTips)
    };
    struct Common {
      QV_LOCALIZATION_KEY("Common", ButtonConfirmSupper)
    };
    struct AppearanceChoice {
      QV_LOCALIZATION_KEY("AppearanceChoice", Choice)
      QV_LOCALIZATION_KEY("AppearanceChoice", Content)
      QV_LOCALIZATION_KEY("AppearanceChoice", ChooseTip)
    };
    struct ChapterEnd {
      QV_LOCALIZATION_KEY("ChapterEnd", Chapter)
      QV_LOCALIZATION_KEY("ChapterEnd", Finished)
      QV_LOCALIZATION_KEY("ChapterEnd", WatchADs)
      QV_LOCALIZATION_KEY("ChapterEnd", WatchADTip)
      QV_LOCALIZATION_KEY("ChapterEnd", ClaimRewards)
    };
    // LastTime and LastTimeFormat are separate entries, and the first key is a prefix of the
    // second, so a search by prefix returns both.
    struct ClearCache {
      QV_LOCALIZATION_KEY("ClearCache", Title)
      QV_LOCALIZATION_KEY("ClearCache", All)
      QV_LOCALIZATION_KEY("ClearCache", Clear)
      QV_LOCALIZATION_KEY("ClearCache", LastTime)
      QV_LOCALIZATION_KEY("ClearCache", LastTimeFormat)
      QV_LOCALIZATION_KEY("ClearCache", NoCache)
      QV_LOCALIZATION_KEY("ClearCache", ClearRemind)
      struct Confirm {
        // The path is written by hand and has to repeat the nesting: "ClearCache.Confirm" and Yes
        // give "ClearCache.Confirm.Yes". The compiler does not compare it with the enclosing
        // structs, so moving or renaming the struct leaves the key as it was.
        QV_LOCALIZATION_KEY("ClearCache.Confirm", Title)
        QV_LOCALIZATION_KEY("ClearCache.Confirm", Yes)
        QV_LOCALIZATION_KEY("ClearCache.Confirm", No)
      };
    };
    struct GetNewCard {
      QV_LOCALIZATION_KEY("GetNewCard", Continue)
    };
    // JustNow exists here and again under CommentsForm::SendTime. The keys
    // "CommentsSearch.JustNow" and "CommentsForm.SendTime.JustNow" are independent, so changing
    // one text leaves the other screen as it was.
    struct CommentsSearch {
      QV_LOCALIZATION_KEY("CommentsSearch", Hot)
      QV_LOCALIZATION_KEY("CommentsSearch", New)
      QV_LOCALIZATION_KEY("CommentsSearch", JustNow)
      QV_LOCALIZATION_KEY("CommentsSearch", Enter)
      QV_LOCALIZATION_KEY("CommentsSearch", NoComment)
      QV_LOCALIZATION_KEY("CommentsSearch", DoneReading)
      QV_LOCALIZATION_KEY("CommentsSearch", MaxCountInDayTips)
      QV_LOCALIZATION_KEY("CommentsSearch", MaxCountInDayTipsOk)
      QV_LOCALIZATION_KEY("CommentsSearch", ReplySuccess)
    };
    struct ReplyCommentsForm {
      QV_LOCALIZATION_KEY("ReplyCommentsForm", Title)
      QV_LOCALIZATION_KEY("ReplyCommentsForm", ReplyTip)
      QV_LOCALIZATION_KEY("ReplyCommentsForm", ViewDeletedComment)
    };
    // Delete, DeleteDetail, DeleteConfirm and DeleteSuccess follow one action through its steps,
    // and the Report keys do the same. "CommentsForm.Delete" is a prefix of the other three, so
    // the whole key has to be matched.
    struct CommentsForm {
      QV_LOCALIZATION_KEY("CommentsForm", Delete)
      QV_LOCALIZATION_KEY("CommentsForm", DeleteDetail)
      QV_LOCALIZATION_KEY("CommentsForm", DeleteConfirm)
      QV_LOCALIZATION_KEY("CommentsForm", DeleteSuccess)
      QV_LOCALIZATION_KEY("CommentsForm", Report)
      QV_LOCALIZATION_KEY("CommentsForm", ReportDetail)
      QV_LOCALIZATION_KEY("CommentsForm", ReportOk)
      QV_LOCALIZATION_KEY("CommentsForm", ReportSuccess)
      QV_LOCALIZATION_KEY("CommentsForm", InfoTitle)
      QV_LOCALIZATION_KEY("CommentsForm", InfoCancel)
      struct SendTime {
        // One and several have separate keys, so the caller picks by the count: 1 minute uses
        // MinuteAgo and 5 minutes use MinutesAgo. Days are the largest unit here, so a longer age
        // has to be given in days or shown in another way.
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", JustNow)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", MinuteAgo)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", MinutesAgo)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", HourAgo)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", HoursAgo)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", DayAgo)
        QV_LOCALIZATION_KEY("CommentsForm.SendTime", DaysAgo)
      };
    };
    struct Game {
      QV_LOCALIZATION_KEY("Game", TapContinue)
      QV_LOCALIZATION_KEY("Game", HintDownload)
      QV_LOCALIZATION_KEY("Game", Introduction)
    };
    struct GameTelephone {
      QV_LOCALIZATION_KEY("GameTelephone", Follow)
      QV_LOCALIZATION_KEY("GameTelephone", SendMessage)
      QV_LOCALIZATION_KEY("GameTelephone", Room)
      QV_LOCALIZATION_KEY("GameTelephone", ViewNum)
      QV_LOCALIZATION_KEY("GameTelephone", SubscribersNum)
      QV_LOCALIZATION_KEY("GameTelephone", Subscriber)
      QV_LOCALIZATION_KEY("GameTelephone", Channel)
      QV_LOCALIZATION_KEY("GameTelephone", MessageContent)
      QV_LOCALIZATION_KEY("GameTelephone", Calling)
      QV_LOCALIZATION_KEY("GameTelephone", Inbox)
      QV_LOCALIZATION_KEY("GameTelephone", From)
      QV_LOCALIZATION_KEY("GameTelephone", To)
    };
    // The confirmation text comes in a normal and a VIP version, matching the two sets of star
    // rates above. A caller has to choose the text and the rate by the same VIP state, or the
    // dialog describes one price and applies another.
    struct DiamondExchange {
      QV_LOCALIZATION_KEY("DiamondExchange", Title)
      QV_LOCALIZATION_KEY("DiamondExchange", Diamond)
      QV_LOCALIZATION_KEY("DiamondExchange", Ticket)
      QV_LOCALIZATION_KEY("DiamondExchange", NormalBar)
      QV_LOCALIZATION_KEY("DiamondExchange", MoreStar)
      QV_LOCALIZATION_KEY("DiamondExchange", ConfirmNormalDescription)
      QV_LOCALIZATION_KEY("DiamondExchange", ConfirmVipDescription)
      QV_LOCALIZATION_KEY("DiamondExchange", ExchangeFor)
      QV_LOCALIZATION_KEY("DiamondExchange", SubscribeNow)
    };
    // Not the same as HomeRewardPage::Task, whose keys start with "HomeRewardPage.Task.". Daily
    // and common tasks each have a name and a description key here.
    struct Task {
      QV_LOCALIZATION_KEY("Task", DailyTask)
      QV_LOCALIZATION_KEY("Task", CommonTask)
      QV_LOCALIZATION_KEY("Task", DailyDescription)
      QV_LOCALIZATION_KEY("Task", CommonDescription)
      QV_LOCALIZATION_KEY("Task", TitleDescription)
      QV_LOCALIZATION_KEY("Task", TitleRewards)
      QV_LOCALIZATION_KEY("Task", TitleProgress)
      QV_LOCALIZATION_KEY("Task", ItemFinishOneChapter)
    };
    struct Main {
      QV_LOCALIZATION_KEY("Main", TitleDiscover)
      QV_LOCALIZATION_KEY("Main", TitleRecommend)
      QV_LOCALIZATION_KEY("Main", TitleWeekly)
      QV_LOCALIZATION_KEY("Main", TitleMyBooks)
      QV_LOCALIZATION_KEY("Main", DateMe)
      QV_LOCALIZATION_KEY("Main", OpenIt)
      QV_LOCALIZATION_KEY("Main", SeeAll)
      QV_LOCALIZATION_KEY("Main", Finished)
    };
    struct BookLabel {
      QV_LOCALIZATION_KEY("BookLabel", Fantasy)
      QV_LOCALIZATION_KEY("BookLabel", Romance)
    };
    struct Store {
      QV_LOCALIZATION_KEY("Store", TitleTicket)
      QV_LOCALIZATION_KEY("Store", TitleDiamonds)
      QV_LOCALIZATION_KEY("Store", FirstPurchase)
      QV_LOCALIZATION_KEY("Store", SignIn)
      QV_LOCALIZATION_KEY("Store", GetFreeDiamonds)
      struct Subscription {
        // Four numbered texts and a button label. Their prefix is "Store.Subscription.", which
        // keeps them apart from the top-level Subscription group.
        QV_LOCALIZATION_KEY("Store.Subscription", Text1)
        QV_LOCALIZATION_KEY("Store.Subscription", Text2)
        QV_LOCALIZATION_KEY("Store.Subscription", Text3)
        QV_LOCALIZATION_KEY("Store.Subscription", Text4)
        QV_LOCALIZATION_KEY("Store.Subscription", Button)
      };
    };
    // Retry also occurs in Toast, DialogConfirm and NativeDialogConfirm. These are four different
    // keys, so a changed label has to be entered under each one where it should appear.
    struct DialogButton {
      QV_LOCALIZATION_KEY("DialogButton", Retry)
      QV_LOCALIZATION_KEY("DialogButton", Quit)
      QV_LOCALIZATION_KEY("DialogButton", Logout)
      QV_LOCALIZATION_KEY("DialogButton", Ok)
    };
    // Capital letters are taken over as written: loggedin and loginSuccess begin small while
    // LoginTimeOut begins with a capital. CommonFont gives the same key as
    // Constant::ToastCommonFontKey.
    struct Toast {
      QV_LOCALIZATION_KEY("Toast", loggedin)
      QV_LOCALIZATION_KEY("Toast", DoubleClickExitGame)
      QV_LOCALIZATION_KEY("Toast", loginSuccess)
      QV_LOCALIZATION_KEY("Toast", ADLoading)
      QV_LOCALIZATION_KEY("Toast", ADLoadFail)
      QV_LOCALIZATION_KEY("Toast", WatchAdTimeEmpty)
      QV_LOCALIZATION_KEY("Toast", ReadFullBookEnd)
      QV_LOCALIZATION_KEY("Toast", ReadReleaseChapterEnd)
      QV_LOCALIZATION_KEY("Toast", BookResourceError)
      QV_LOCALIZATION_KEY("Toast", UnPurchased)
      QV_LOCALIZATION_KEY("Toast", LoginTimeOut)
      QV_LOCALIZATION_KEY("Toast", BalanceError)
      QV_LOCALIZATION_KEY("Toast", Retry)
      QV_LOCALIZATION_KEY("Toast", OSVersionNeedsUpdated)
      QV_LOCALIZATION_KEY("Toast", NickNameContainsSensitiveWords)
      QV_LOCALIZATION_KEY("Toast", CommonFont)
      struct DailyWatchAd {
        QV_LOCALIZATION_KEY("Toast.DailyWatchAd", NoTime)
        QV_LOCALIZATION_KEY("Toast.DailyWatchAd", CountDown)
      };
    };
    // ClearCache, Message and Setting are strings in this struct, although groups with these names
    // exist one level up. Inside it the plain names mean the strings, so the groups have to be
    // qualified with Localization.
    struct HomeSetting {
      QV_LOCALIZATION_KEY("HomeSetting", LoginTitle)
      QV_LOCALIZATION_KEY("HomeSetting", HelpTitle)
      QV_LOCALIZATION_KEY("HomeSetting", SoundsTitle)
      QV_LOCALIZATION_KEY("HomeSetting", LanguageTitle)
      QV_LOCALIZATION_KEY("HomeSetting", Feedback)
      QV_LOCALIZATION_KEY("HomeSetting", About)
      QV_LOCALIZATION_KEY("HomeSetting", FAQ)
      QV_LOCALIZATION_KEY("HomeSetting", Bag)
      QV_LOCALIZATION_KEY("HomeSetting", ClearCache)
      QV_LOCALIZATION_KEY("HomeSetting", Music)
      QV_LOCALIZATION_KEY("HomeSetting", MusicHQ)
      QV_LOCALIZATION_KEY("HomeSetting", Sound)
      QV_LOCALIZATION_KEY("HomeSetting", English)
      QV_LOCALIZATION_KEY("HomeSetting", ChineseSimplified)
      QV_LOCALIZATION_KEY("HomeSetting", PortugueseBrazil)
      QV_LOCALIZATION_KEY("HomeSetting", CdkButton)
      QV_LOCALIZATION_KEY("HomeSetting", RemindersTitle)
      QV_LOCALIZATION_KEY("HomeSetting", PushReminders)
      QV_LOCALIZATION_KEY("HomeSetting", ChapterUpdateReminder)
      QV_LOCALIZATION_KEY("HomeSetting", MatureContent)
      QV_LOCALIZATION_KEY("HomeSetting", SettingTitle)
      QV_LOCALIZATION_KEY("HomeSetting", Message)
      QV_LOCALIZATION_KEY("HomeSetting", Setting)
    };
    struct SelectLanguageUIForm {
      QV_LOCALIZATION_KEY("SelectLanguageUIForm", Confirm)
    };
    // Mirrors CloseSystemNotification below: both have Title, Content and Cancel, and they differ
    // in the action button, Open here and Close there. The prefix has to change together with the
    // button.
    struct OpenSystemNotification {
      QV_LOCALIZATION_KEY("OpenSystemNotification", Title)
      QV_LOCALIZATION_KEY("OpenSystemNotification", Content)
      QV_LOCALIZATION_KEY("OpenSystemNotification", Open)
      QV_LOCALIZATION_KEY("OpenSystemNotification", Cancel)
    };
    struct CloseSystemNotification {
      QV_LOCALIZATION_KEY("CloseSystemNotification", Title)
      QV_LOCALIZATION_KEY("CloseSystemNotification", Content)
      QV_LOCALIZATION_KEY("CloseSystemNotification", Close)
      QV_LOCALIZATION_KEY("CloseSystemNotification", Cancel)
    };
    // Relases is looked up exactly as spelled, as "ChapterDesc.Relases", so the member and the
    // dictionary entry can be changed only together. The prefix without its dot also matches the
    // ChapterDescForm group.
    struct ChapterDesc {
      QV_LOCALIZATION_KEY("ChapterDesc", PlayButton)
      QV_LOCALIZATION_KEY("ChapterDesc", ChapterProgress)
      QV_LOCALIZATION_KEY("ChapterDesc", Relases)
      QV_LOCALIZATION_KEY("ChapterDesc", Title)
      QV_LOCALIZATION_KEY("ChapterDesc", Desc)
      QV_LOCALIZATION_KEY("ChapterDesc", Price)
      QV_LOCALIZATION_KEY("ChapterDesc", ErrorOfInsufficientBalance)
      QV_LOCALIZATION_KEY("ChapterDesc", Finished)
      QV_LOCALIZATION_KEY("ChapterDesc", DayPass)
    };
    struct ChapterDescForm {
      QV_LOCALIZATION_KEY("ChapterDescForm", New)
    };
    struct ChapterLoad {
      QV_LOCALIZATION_KEY("ChapterLoad", Loadingthescenes)
    };
    // The book and the chapter each have their own button and message key, while ResetOkTip and
    // ResetFailureTip have one version for both. NotEnoughtickets keeps its small t in the key.
    struct ChapterReset {
      QV_LOCALIZATION_KEY("ChapterReset", Title)
      QV_LOCALIZATION_KEY("ChapterReset", ResetBook)
      QV_LOCALIZATION_KEY("ChapterReset", ResetChapter)
      QV_LOCALIZATION_KEY("ChapterReset", ResetChapterBy)
      QV_LOCALIZATION_KEY("ChapterReset", ResetOkTip)
      QV_LOCALIZATION_KEY("ChapterReset", ResetFailureTip)
      QV_LOCALIZATION_KEY("ChapterReset", NotEnoughtickets)
      QV_LOCALIZATION_KEY("ChapterReset", ResetBookMessage)
      QV_LOCALIZATION_KEY("ChapterReset", ResetChapterMessage)
    };
    struct HomeTabbar {
      QV_LOCALIZATION_KEY("HomeTabbar", Discover)
      QV_LOCALIZATION_KEY("HomeTabbar", Share)
      QV_LOCALIZATION_KEY("HomeTabbar", Category)
      QV_LOCALIZATION_KEY("HomeTabbar", Message)
      QV_LOCALIZATION_KEY("HomeTabbar", Reward)
      QV_LOCALIZATION_KEY("HomeTabbar", Profile)
    };
    struct HomeShare {
      QV_LOCALIZATION_KEY("HomeShare", FreeRewardTab)
      QV_LOCALIZATION_KEY("HomeShare", InviteFriendsTab)
    };
    struct Profile {
      QV_LOCALIZATION_KEY("Profile", Tip)
      QV_LOCALIZATION_KEY("Profile", Login)
      QV_LOCALIZATION_KEY("Profile", Edit)
      QV_LOCALIZATION_KEY("Profile", DescFont)
      QV_LOCALIZATION_KEY("Profile", MyCard)
      QV_LOCALIZATION_KEY("Profile", MyBook)
      QV_LOCALIZATION_KEY("Profile", MyAchievement)
      QV_LOCALIZATION_KEY("Profile", Nickname)
      QV_LOCALIZATION_KEY("Profile", PlayerId)
      QV_LOCALIZATION_KEY("Profile", FollowersName)
      QV_LOCALIZATION_KEY("Profile", FollowingName)
      QV_LOCALIZATION_KEY("Profile", FollowingBtn)
      QV_LOCALIZATION_KEY("Profile", FollowBtn)
      QV_LOCALIZATION_KEY("Profile", BooksreadName)
      QV_LOCALIZATION_KEY("Profile", ChaptersreadName)
      QV_LOCALIZATION_KEY("Profile", UnFollowTip)
      QV_LOCALIZATION_KEY("Profile", GetLocationPermissionTip)
      struct Vip {
        QV_LOCALIZATION_KEY("Profile.Vip", NoVipTips)
        QV_LOCALIZATION_KEY("Profile.Vip", VipTips)
        QV_LOCALIZATION_KEY("Profile.Vip", OtherVip)
        QV_LOCALIZATION_KEY("Profile.Vip", ShowTime)
        QV_LOCALIZATION_KEY("Profile.Vip", LessTime)
      };
      // Inside Profile the name Achievement means this struct and not the top-level group. Its
      // keys are "Profile.Achievement.Progress" and "Profile.Achievement.Button".
      struct Achievement {
        QV_LOCALIZATION_KEY("Profile.Achievement", Progress)
        QV_LOCALIZATION_KEY("Profile.Achievement", Button)
      };
    };
    struct Feedback {
      QV_LOCALIZATION_KEY("Feedback", Title)
      QV_LOCALIZATION_KEY("Feedback", QuestionTypeTip)
      QV_LOCALIZATION_KEY("Feedback", QuestionDetailNoneTip)
      QV_LOCALIZATION_KEY("Feedback", ImageNumTip)
      QV_LOCALIZATION_KEY("Feedback", Ok)
      QV_LOCALIZATION_KEY("Feedback", QuestionType)
      QV_LOCALIZATION_KEY("Feedback", QuestionTypeSelect)
      QV_LOCALIZATION_KEY("Feedback", QuestionDetails)
      QV_LOCALIZATION_KEY("Feedback", QuestionDetailTitle)
      QV_LOCALIZATION_KEY("Feedback", QuestionDetailTip)
      QV_LOCALIZATION_KEY("Feedback", UploadPhoto)
      QV_LOCALIZATION_KEY("Feedback", SUBMIT)
      QV_LOCALIZATION_KEY("Feedback", Album)
      QV_LOCALIZATION_KEY("Feedback", Camera)
      QV_LOCALIZATION_KEY("Feedback", QuestionTypeTitle)
    };
    struct About {
      QV_LOCALIZATION_KEY("About", Title)
      QV_LOCALIZATION_KEY("About", UserID)
      QV_LOCALIZATION_KEY("About", Version)
      QV_LOCALIZATION_KEY("About", FacebookFanpage)
      QV_LOCALIZATION_KEY("About", CustomerService)
    };
    struct ChangeLanguageDialog {
      QV_LOCALIZATION_KEY("ChangeLanguageDialog", Title)
      QV_LOCALIZATION_KEY("ChangeLanguageDialog", Content)
      QV_LOCALIZATION_KEY("ChangeLanguageDialog", Confirm)
      QV_LOCALIZATION_KEY("ChangeLanguageDialog", Cancel)
    };
    // The titles are split by what went wrong: download, read, request or no network. Contents
    // exist for the missing network and the failed read, with Content as the general one, so a
    // title's suffix cannot simply be reused to build its content key. Underscores stay in the
    // key, as in "LoadResourceDialog.Title_Non_networked".
    struct LoadResourceDialog {
      QV_LOCALIZATION_KEY("LoadResourceDialog", Title_DownloadError)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Title_ReadError)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Title_RequestError)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Title_Non_networked)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Content_Non_networked)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Content)
      QV_LOCALIZATION_KEY("LoadResourceDialog", ReadFailedContent)
      QV_LOCALIZATION_KEY("LoadResourceDialog", Confirm)
    };
    struct EditProfile {
      QV_LOCALIZATION_KEY("EditProfile", Title)
      QV_LOCALIZATION_KEY("EditProfile", Nickname)
      QV_LOCALIZATION_KEY("EditProfile", NicknameTip)
      QV_LOCALIZATION_KEY("EditProfile", Region)
      QV_LOCALIZATION_KEY("EditProfile", School)
      QV_LOCALIZATION_KEY("EditProfile", SchoolTip)
      QV_LOCALIZATION_KEY("EditProfile", Introduction)
      QV_LOCALIZATION_KEY("EditProfile", IntroductionTip)
      QV_LOCALIZATION_KEY("EditProfile", Logout)
      QV_LOCALIZATION_KEY("EditProfile", Failed)
      QV_LOCALIZATION_KEY("EditProfile", Success)
      QV_LOCALIZATION_KEY("EditProfile", DisplayInfo)
      QV_LOCALIZATION_KEY("EditProfile", Save)
    };
    // The same key that Constant::Message::NotEnoughDiamondKey spells out as a literal. Renaming
    // this member changes one of the two and not the other.
    struct Warning {
      QV_LOCALIZATION_KEY("Warning", NotEnoughDiamond)
    };
    // A different group from Dialog: "Dialogue.Content" and "Dialog.NullTitle" share only their
    // first letters. Leaving out the last two letters asks for a key of the other group.
    struct Dialogue {
      QV_LOCALIZATION_KEY("Dialogue", ChooseItemContent)
      QV_LOCALIZATION_KEY("Dialogue", Name)
      QV_LOCALIZATION_KEY("Dialogue", Content)
    };
    struct CreateName {
      QV_LOCALIZATION_KEY("CreateName", Title)
      QV_LOCALIZATION_KEY("CreateName", Content)
      QV_LOCALIZATION_KEY("CreateName", ContentTip)
    };
    struct GameMenu {
      QV_LOCALIZATION_KEY("GameMenu", Title)
    };
    struct Telephone {
      QV_LOCALIZATION_KEY("Telephone", Name)
    };
    struct Share {
      QV_LOCALIZATION_KEY("Share", Title)
    };
    struct FAQ {
      QV_LOCALIZATION_KEY("FAQ", Title)
      QV_LOCALIZATION_KEY("FAQ", ItemTitleFont)
    };
    struct Loading {
      QV_LOCALIZATION_KEY("Loading", Title)
    };
    struct SelectCountry {
      QV_LOCALIZATION_KEY("SelectCountry", FrequentlyChosen)
    };
    struct InputLimit {
      QV_LOCALIZATION_KEY("InputLimit", Toast)
    };
    struct HomeRewardPage {
      QV_LOCALIZATION_KEY("HomeRewardPage", Claim)
      struct Title {
        // Title is a struct here, while in most groups it is a string, so there is no key
        // "HomeRewardPage.Title" by itself. Task and DailyTask are strings in it:
        // "HomeRewardPage.Title.Task" is a heading, whereas the struct HomeRewardPage::Task
        // further down holds the texts of the tasks themselves.
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", Task)
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", Event)
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", SevenDayReward1)
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", SevenDayReward2)
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", ReadingReward)
        QV_LOCALIZATION_KEY("HomeRewardPage.Title", DailyTask)
      };
      struct Item {
        QV_LOCALIZATION_KEY("HomeRewardPage.Item", TitleFont)
      };
      struct Task {
        // Long names run together with small letters, and digits such as the 1 in Like1comment are
        // part of the key. Claim exists here and directly under HomeRewardPage, which makes two
        // entries, "HomeRewardPage.Task.Claim" and "HomeRewardPage.Claim".
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", DaysLoginItemTitle)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", ReadingRewardTitle)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", ReadingRewardTip)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Dailylogin)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Completeonechapter)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Completeonebook)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Completonepaidstoryinteraction)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Changeoutfits1time)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Like1comment)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Choosefreechoice)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Followaplayer)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Commentonastory)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Watchanincentiveadattheendofachapter)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Watchanincentiveadontheeventpage)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", ClaimAll)
        QV_LOCALIZATION_KEY("HomeRewardPage.Task", Claim)
      };
    };
    // Shares several keys with Constant::Message, such as "Message.Refresh" and "Message.TheEnd",
    // but holds no links. NoMessage, Loaded, DateFormat, CultureInfo and MainTitle are found in
    // this group and not in the other.
    struct Message {
      QV_LOCALIZATION_KEY("Message", NoMessage)
      QV_LOCALIZATION_KEY("Message", Refresh)
      QV_LOCALIZATION_KEY("Message", Refreshing)
      QV_LOCALIZATION_KEY("Message", Refreshed)
      QV_LOCALIZATION_KEY("Message", LoadMore)
      QV_LOCALIZATION_KEY("Message", LoadingMore)
      QV_LOCALIZATION_KEY("Message", Loaded)
      QV_LOCALIZATION_KEY("Message", TheEnd)
      QV_LOCALIZATION_KEY("Message", DateFormat)
      QV_LOCALIZATION_KEY("Message", CultureInfo)
      QV_LOCALIZATION_KEY("Message", MainTitle)
      struct ReportReceived {
        QV_LOCALIZATION_KEY("Message.ReportReceived", Title)
        QV_LOCALIZATION_KEY("Message.ReportReceived", Description)
      };
      struct SubTitle {
        // Message is a string here, inside a struct that is itself inside the group Message. The
        // key is "Message.SubTitle.Message".
        QV_LOCALIZATION_KEY("Message.SubTitle", Message)
        QV_LOCALIZATION_KEY("Message.SubTitle", Notification)
      };
      struct DayPassExpire {
        QV_LOCALIZATION_KEY("Message.DayPassExpire", Title)
        QV_LOCALIZATION_KEY("Message.DayPassExpire", Description)
      };
      struct MessagePage {
        struct MessageItem {
          // The deepest path in the header, with four parts:
          // "Message.MessagePage.MessageItem.NickName". MessagePage holds no keys of its own and
          // serves as a step in the path.
          QV_LOCALIZATION_KEY("Message.MessagePage.MessageItem", NickName)
          QV_LOCALIZATION_KEY("Message.MessagePage.MessageItem", SendTime)
          QV_LOCALIZATION_KEY("Message.MessagePage.MessageItem", Content)
          QV_LOCALIZATION_KEY("Message.MessagePage.MessageItem", OriginBookName)
          QV_LOCALIZATION_KEY("Message.MessagePage.MessageItem", Reply)
        };
      };
    };
    // A top-level group whose Reply gives "MessageItem.Reply". The nested item above gives
    // "Message.MessagePage.MessageItem.Reply", so the two reply labels are translated separately.
    struct MessageItem {
      QV_LOCALIZATION_KEY("MessageItem", Reply)
    };
    struct Cards {
      QV_LOCALIZATION_KEY("Cards", Title)
      QV_LOCALIZATION_KEY("Cards", Locked)
    };
    // The policy sentence is stored as four numbered entries, so each language needs all four, in
    // an order that still reads properly when they are put together.
    struct Login {
      QV_LOCALIZATION_KEY("Login", Facebook)
      QV_LOCALIZATION_KEY("Login", Google)
      QV_LOCALIZATION_KEY("Login", Apple)
      QV_LOCALIZATION_KEY("Login", ServiceandPrivacyPolicy1)
      QV_LOCALIZATION_KEY("Login", ServiceandPrivacyPolicy2)
      QV_LOCALIZATION_KEY("Login", ServiceandPrivacyPolicy3)
      QV_LOCALIZATION_KEY("Login", ServiceandPrivacyPolicy4)
      QV_LOCALIZATION_KEY("Login", Cancel)
      QV_LOCALIZATION_KEY("Login", Failed)
      QV_LOCALIZATION_KEY("Login", TimeOut)
      QV_LOCALIZATION_KEY("Login", UserError)
      QV_LOCALIZATION_KEY("Login", BtnsTitle)
      QV_LOCALIZATION_KEY("Login", AgreementTips)
      struct Message {
        // Inside Login the name Message means this struct. GetFreeDiamonds exists under Store as
        // well, with the separate key "Store.GetFreeDiamonds".
        QV_LOCALIZATION_KEY("Login.Message", GetFreeDiamonds)
        QV_LOCALIZATION_KEY("Login.Message", Reward)
        QV_LOCALIZATION_KEY("Login.Message", Read)
      };
    };
    struct CommonReward {
      QV_LOCALIZATION_KEY("CommonReward", Congratulations)
      QV_LOCALIZATION_KEY("CommonReward", Claim)
      QV_LOCALIZATION_KEY("CommonReward", ClaimForAds)
    };
    struct TicketEmpty {
      QV_LOCALIZATION_KEY("TicketEmpty", Title)
      QV_LOCALIZATION_KEY("TicketEmpty", Watch)
      QV_LOCALIZATION_KEY("TicketEmpty", WatchDescription)
    };
    // Description and Policy exist without a number and also with the numbers 1 to 4. A loop that
    // builds keys by number covers the numbered ones, and the plain key has to be asked for
    // separately. Title is followed by Title2, with no Title1 between them.
    struct Subscription {
      QV_LOCALIZATION_KEY("Subscription", Title)
      QV_LOCALIZATION_KEY("Subscription", Title2)
      QV_LOCALIZATION_KEY("Subscription", BannerTips1)
      QV_LOCALIZATION_KEY("Subscription", BannerTips2)
      QV_LOCALIZATION_KEY("Subscription", Immediately)
      QV_LOCALIZATION_KEY("Subscription", Month)
      QV_LOCALIZATION_KEY("Subscription", UpTo)
      QV_LOCALIZATION_KEY("Subscription", DailyLogin)
      QV_LOCALIZATION_KEY("Subscription", Subscribe)
      QV_LOCALIZATION_KEY("Subscription", Subscribed)
      QV_LOCALIZATION_KEY("Subscription", SubscribeFirstMonth)
      QV_LOCALIZATION_KEY("Subscription", Days)
      QV_LOCALIZATION_KEY("Subscription", Description1)
      QV_LOCALIZATION_KEY("Subscription", Description2)
      QV_LOCALIZATION_KEY("Subscription", Description3)
      QV_LOCALIZATION_KEY("Subscription", Description4)
      QV_LOCALIZATION_KEY("Subscription", Policy)
      QV_LOCALIZATION_KEY("Subscription", FirstTitle)
      QV_LOCALIZATION_KEY("Subscription", SecondTitle)
      QV_LOCALIZATION_KEY("Subscription", Description)
      QV_LOCALIZATION_KEY("Subscription", Policy1)
      QV_LOCALIZATION_KEY("Subscription", Policy2)
      QV_LOCALIZATION_KEY("Subscription", Policy3)
      QV_LOCALIZATION_KEY("Subscription", Policy4)
      struct Reward {
        QV_LOCALIZATION_KEY("Subscription.Reward", WatchAd)
        QV_LOCALIZATION_KEY("Subscription.Reward", ExchangeStar)
        QV_LOCALIZATION_KEY("Subscription.Reward", FreeTicket)
        QV_LOCALIZATION_KEY("Subscription.Reward", FreeTicketTime)
        QV_LOCALIZATION_KEY("Subscription.Reward", AdFree)
      };
    };
    // The number of description lines differs by activity: AdFree has one, FirstRegister,
    // DailyWatchAd and FirstPurchase have two, and SubscribeVip has three. Code that builds these
    // keys by number needs the count for each activity, or it asks for entries such as AdFreeDesc2
    // that have no constant here.
    struct Activity {
      QV_LOCALIZATION_KEY("Activity", FirstRegisterDesc1)
      QV_LOCALIZATION_KEY("Activity", FirstRegisterDesc2)
      QV_LOCALIZATION_KEY("Activity", DailyWatchAdDesc1)
      QV_LOCALIZATION_KEY("Activity", DailyWatchAdDesc2)
      QV_LOCALIZATION_KEY("Activity", SubscribeVipDesc1)
      QV_LOCALIZATION_KEY("Activity", SubscribeVipDesc2)
      QV_LOCALIZATION_KEY("Activity", SubscribeVipDesc3)
      QV_LOCALIZATION_KEY("Activity", AdFreeDesc1)
      QV_LOCALIZATION_KEY("Activity", FirstPurchaseDesc1)
      QV_LOCALIZATION_KEY("Activity", FirstPurchaseDesc2)
      QV_LOCALIZATION_KEY("Activity", PromotionDesc)
      QV_LOCALIZATION_KEY("Activity", FortuneWheel)
      QV_LOCALIZATION_KEY("Activity", LoginRewards1)
      QV_LOCALIZATION_KEY("Activity", LoginRewards2)
      QV_LOCALIZATION_KEY("Activity", DiamondCard)
      QV_LOCALIZATION_KEY("Activity", UnpackBox1)
      QV_LOCALIZATION_KEY("Activity", UnpackBox2)
      struct Button {
        QV_LOCALIZATION_KEY("Activity.Button", Claim)
        QV_LOCALIZATION_KEY("Activity.Button", Login)
        QV_LOCALIZATION_KEY("Activity.Button", Watch)
        QV_LOCALIZATION_KEY("Activity.Button", Subscribe)
        QV_LOCALIZATION_KEY("Activity.Button", Go)
        QV_LOCALIZATION_KEY("Activity.Button", Activate)
      };
    };
    struct TimeFormat {
      QV_LOCALIZATION_KEY("TimeFormat", Normal)
    };
    // Five numbered rules plus ExtraRewardRule, which stands outside the numbering, so a loop from
    // 1 to 5 does not reach it. The name FortuneWheel is also a string under Activity, with the
    // key "Activity.FortuneWheel".
    struct FortuneWheel {
      QV_LOCALIZATION_KEY("FortuneWheel", StarWheel)
      QV_LOCALIZATION_KEY("FortuneWheel", DiamondWheel)
      QV_LOCALIZATION_KEY("FortuneWheel", Records)
      QV_LOCALIZATION_KEY("FortuneWheel", FreeButton)
      QV_LOCALIZATION_KEY("FortuneWheel", RuleTitle)
      QV_LOCALIZATION_KEY("FortuneWheel", RecordsTitle)
      QV_LOCALIZATION_KEY("FortuneWheel", RuleTitleNormal)
      QV_LOCALIZATION_KEY("FortuneWheel", RecordsTitleNormal)
      QV_LOCALIZATION_KEY("FortuneWheel", Rule1)
      QV_LOCALIZATION_KEY("FortuneWheel", Rule2)
      QV_LOCALIZATION_KEY("FortuneWheel", Rule3)
      QV_LOCALIZATION_KEY("FortuneWheel", Rule4)
      QV_LOCALIZATION_KEY("FortuneWheel", Rule5)
      QV_LOCALIZATION_KEY("FortuneWheel", ExtraRewardRule)
      QV_LOCALIZATION_KEY("FortuneWheel", NoCCoin)
      struct RecordsForm {
        QV_LOCALIZATION_KEY("FortuneWheel.RecordsForm", Prizes)
        QV_LOCALIZATION_KEY("FortuneWheel.RecordsForm", Time)
      };
    };
    // The seven-day and the all-days views have their own title and help keys, while claiming and
    // recovering share one label each. Not started, over, success and failure have a tip each, so
    // the caller has to tell these four cases apart.
    struct ContinuousSigninForm {
      QV_LOCALIZATION_KEY("ContinuousSigninForm", AllDays)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", SevenDays)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", ItemDay)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", Claim)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", Recover)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", AvailableOn)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", SevenDayHelpTip)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", AllDayHelpTip)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", ActiveUnStartTip)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", ActiveOverTip)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", ActiveGetSuccessTip)
      QV_LOCALIZATION_KEY("ContinuousSigninForm", ActiveGetFailedTip)
    };
    // The error tips are split by cause: the player's own code, a network error, a code that was
    // not found and a failure to set the code. A caller that merges these causes loses the choice
    // of message. ShareTip and ShareTip1 are two entries, and the first key is a prefix of the
    // second.
    struct InviteFriendsForm {
      QV_LOCALIZATION_KEY("InviteFriendsForm", FreeRewards)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteFriends)
      QV_LOCALIZATION_KEY("InviteFriendsForm", Confirm)
      QV_LOCALIZATION_KEY("InviteFriendsForm", Copy)
      QV_LOCALIZATION_KEY("InviteFriendsForm", Claim)
      QV_LOCALIZATION_KEY("InviteFriendsForm", Done)
      QV_LOCALIZATION_KEY("InviteFriendsForm", Share)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InputTipPlaceholder)
      QV_LOCALIZATION_KEY("InviteFriendsForm", GetRewardHelpTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteHelpTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", TaskTitle)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CodeContent)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CodeTitle)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CodeDesc)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CreateDynamicLinkError)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteCodeIsYourselfTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteCodeNetWorkErrorTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", ShareTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", ShareTip1)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CopyTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", CopyFailedTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", ShareSuccessTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", SetCodeErrorTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteProgressTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteProgressFinishTip)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InviteRewardTitle)
      QV_LOCALIZATION_KEY("InviteFriendsForm", NotFindCodeError)
      QV_LOCALIZATION_KEY("InviteFriendsForm", InputTip)
    };
    struct Bag {
      QV_LOCALIZATION_KEY("Bag", TicketFreeCardWarning)
      QV_LOCALIZATION_KEY("Bag", FreeAdsCardWarning)
      struct Warning {
        // Inside Bag the name Warning means this struct, so its keys start with "Bag.Warning." and
        // are unrelated to "Warning.NotEnoughDiamond".
        QV_LOCALIZATION_KEY("Bag.Warning", Confirm)
        QV_LOCALIZATION_KEY("Bag.Warning", Cancel)
      };
    };
    struct BagForm {
      QV_LOCALIZATION_KEY("BagForm", Title)
      QV_LOCALIZATION_KEY("BagForm", UsedButtonTitle)
      QV_LOCALIZATION_KEY("BagForm", NoItemTips)
      QV_LOCALIZATION_KEY("BagForm", RemainedDays)
    };
    // Used and UsedState are separate entries, as are Expired and ExpiredState, so changing one
    // wording does not change its counterpart.
    struct UsedExpiredBagForm {
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", Used)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", Expired)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", ItemName)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", States)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", UsedState)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", ExpiredState)
      QV_LOCALIZATION_KEY("UsedExpiredBagForm", Description)
    };
    struct LoginWithPasswordUIForm {
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", Account)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", Password)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", AccountTip)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", PasswordTip)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", Login)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", AccountOrPasswordError)
      QV_LOCALIZATION_KEY("LoginWithPasswordUIForm", NetworkError)
    };
    // The constants equal what the pattern "GoodsName.Goods{0}" gives for the numbers 20000 to
    // 20005: 20003 becomes "GoodsName.Goods20003". A further number needs no constant when the key
    // is built from the pattern, but it does need a dictionary entry.
    struct GoodsName {
      QV_LOCALIZATION_KEY("GoodsName", Goods20000)
      QV_LOCALIZATION_KEY("GoodsName", Goods20001)
      QV_LOCALIZATION_KEY("GoodsName", Goods20002)
      QV_LOCALIZATION_KEY("GoodsName", Goods20003)
      QV_LOCALIZATION_KEY("GoodsName", Goods20004)
      QV_LOCALIZATION_KEY("GoodsName", Goods20005)
    };
    // Follows the pattern "CoinName.Coin{0}" with the numbers 1001 to 1003. Unlike goods, coins
    // have no description group beside their names here.
    struct CoinName {
      QV_LOCALIZATION_KEY("CoinName", Coin1001)
      QV_LOCALIZATION_KEY("CoinName", Coin1002)
      QV_LOCALIZATION_KEY("CoinName", Coin1003)
    };
    // Uses the same six numbers and the same member names as GoodsName, so one number gives both
    // texts: 20003 has "GoodsName.Goods20003" and "GoodsDesc.Goods20003". A new item needs an
    // entry in both groups.
    struct GoodsDesc {
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20000)
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20001)
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20002)
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20003)
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20004)
      QV_LOCALIZATION_KEY("GoodsDesc", Goods20005)
    };
    struct Achievement {
      QV_LOCALIZATION_KEY("Achievement", AchievementItemNameFont)
    };
    struct AchievementForm {
      QV_LOCALIZATION_KEY("AchievementForm", ToggleFont)
      QV_LOCALIZATION_KEY("AchievementForm", AchievementIconNameFont)
      QV_LOCALIZATION_KEY("AchievementForm", Title)
      QV_LOCALIZATION_KEY("AchievementForm", AchievementGroupItemTitle)
      QV_LOCALIZATION_KEY("AchievementForm", AchievementGroupItemProgress)
    };
    struct AchievementGetRewardForm {
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementTitle)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementDesc)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementProgressName)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementTitleRoman)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementRewardDetail)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementRewardNum)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", AchievementClaim)
      QV_LOCALIZATION_KEY("AchievementGetRewardForm", Congratulations)
    };
    struct AchievedToastForm {
      QV_LOCALIZATION_KEY("AchievedToastForm", Description)
    };
    struct ProfileAchievementForm {
      QV_LOCALIZATION_KEY("ProfileAchievementForm", Title)
      QV_LOCALIZATION_KEY("ProfileAchievementForm", NoneMessage)
    };
    struct ProfileBookForm {
      QV_LOCALIZATION_KEY("ProfileBookForm", Title)
    };
    struct PlayerProfileForm {
      QV_LOCALIZATION_KEY("PlayerProfileForm", Title)
    };
    struct LoginAgreementForm {
      QV_LOCALIZATION_KEY("LoginAgreementForm", Title)
    };
    struct BuyCardForm {
      QV_LOCALIZATION_KEY("BuyCardForm", ConditionFont)
      QV_LOCALIZATION_KEY("BuyCardForm", Or)
      QV_LOCALIZATION_KEY("BuyCardForm", Unlock)
      QV_LOCALIZATION_KEY("BuyCardForm", SpecialCardTip)
      QV_LOCALIZATION_KEY("BuyCardForm", NoCardsTip)
    };
    struct ProfileCardForm {
      QV_LOCALIZATION_KEY("ProfileCardForm", Title)
      QV_LOCALIZATION_KEY("ProfileCardForm", GroupTitleFont)
    };
    struct UnlockCard {
      QV_LOCALIZATION_KEY("UnlockCard", Type1)
      QV_LOCALIZATION_KEY("UnlockCard", Type2)
    };
    struct HomePopWindow {
      QV_LOCALIZATION_KEY("HomePopWindow", TipLogin)
    };
    struct SelectCharacterForm {
      QV_LOCALIZATION_KEY("SelectCharacterForm", SelectCharacterItemText)
      QV_LOCALIZATION_KEY("SelectCharacterForm", Title)
      QV_LOCALIZATION_KEY("SelectCharacterForm", Description)
      QV_LOCALIZATION_KEY("SelectCharacterForm", SelectCharacterTitleText)
    };
    // A rejected code, a code already used and too many attempts have separate texts, so the
    // result of an exchange has to be kept detailed enough to choose among them.
    struct CDKEYForm {
      QV_LOCALIZATION_KEY("CDKEYForm", Title)
      QV_LOCALIZATION_KEY("CDKEYForm", EnterTip)
      QV_LOCALIZATION_KEY("CDKEYForm", ErrorTip)
      QV_LOCALIZATION_KEY("CDKEYForm", UsedErrorTip)
      QV_LOCALIZATION_KEY("CDKEYForm", MaxTimes)
      QV_LOCALIZATION_KEY("CDKEYForm", InputTip)
      QV_LOCALIZATION_KEY("CDKEYForm", Paste)
      QV_LOCALIZATION_KEY("CDKEYForm", Exchange)
      QV_LOCALIZATION_KEY("CDKEYForm", GetCodeTip)
    };
    struct LoginForFreeDiamond {
      QV_LOCALIZATION_KEY("LoginForFreeDiamond", Info)
    };
    struct ActivityGuide {
      QV_LOCALIZATION_KEY("ActivityGuide", Tips)
    };
    struct BookRecommendationForm {
      QV_LOCALIZATION_KEY("BookRecommendationForm", Title)
      QV_LOCALIZATION_KEY("BookRecommendationForm", EndBookTips)
      QV_LOCALIZATION_KEY("BookRecommendationForm", ReleaseBookTips)
      QV_LOCALIZATION_KEY("BookRecommendationForm", RecommendBookTitle)
      QV_LOCALIZATION_KEY("BookRecommendationForm", OpenFailMessage)
      QV_LOCALIZATION_KEY("BookRecommendationForm", FinishedTips)
      QV_LOCALIZATION_KEY("BookRecommendationForm", OnPlayReleaseTips)
      QV_LOCALIZATION_KEY("BookRecommendationForm", TipsOk)
    };
    struct DownloadFullResource {
      QV_LOCALIZATION_KEY("DownloadFullResource", Tips)
    };
    // Joined to FAQDesc by number, from 10000 to 10007. The member prefix changes with the group,
    // so question 10003 has the title "FAQTitle.Title10003" and the answer "FAQDesc.Desc10003".
    // Replacing only the group name would give a key that does not exist here.
    struct FAQTitle {
      QV_LOCALIZATION_KEY("FAQTitle", Title10000)
      QV_LOCALIZATION_KEY("FAQTitle", Title10001)
      QV_LOCALIZATION_KEY("FAQTitle", Title10002)
      QV_LOCALIZATION_KEY("FAQTitle", Title10003)
      QV_LOCALIZATION_KEY("FAQTitle", Title10004)
      QV_LOCALIZATION_KEY("FAQTitle", Title10005)
      QV_LOCALIZATION_KEY("FAQTitle", Title10006)
      QV_LOCALIZATION_KEY("FAQTitle", Title10007)
    };
    // The answers to the questions in FAQTitle, with the same eight numbers. A new question needs
    // a constant in both groups to keep the pairs complete.
    struct FAQDesc {
      QV_LOCALIZATION_KEY("FAQDesc", Desc10000)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10001)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10002)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10003)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10004)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10005)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10006)
      QV_LOCALIZATION_KEY("FAQDesc", Desc10007)
    };
    // Has the same 24 member names as AchievementDesc but in a different order: Explorer is first
    // here and last there. The two texts of an achievement are therefore matched by name and not
    // by position.
    struct AchievementTitle {
      QV_LOCALIZATION_KEY("AchievementTitle", Explorer)
      QV_LOCALIZATION_KEY("AchievementTitle", Supporter)
      QV_LOCALIZATION_KEY("AchievementTitle", OpinionLeader)
      QV_LOCALIZATION_KEY("AchievementTitle", Acumen)
      QV_LOCALIZATION_KEY("AchievementTitle", Evangelist)
      QV_LOCALIZATION_KEY("AchievementTitle", Reviewer)
      QV_LOCALIZATION_KEY("AchievementTitle", QuestMaster)
      QV_LOCALIZATION_KEY("AchievementTitle", Bookworm)
      QV_LOCALIZATION_KEY("AchievementTitle", ReadingMaster)
      QV_LOCALIZATION_KEY("AchievementTitle", Devotee)
      QV_LOCALIZATION_KEY("AchievementTitle", LoyalPlayer)
      QV_LOCALIZATION_KEY("AchievementTitle", Metal2021)
      QV_LOCALIZATION_KEY("AchievementTitle", Technocrat)
      QV_LOCALIZATION_KEY("AchievementTitle", Marathoner)
      QV_LOCALIZATION_KEY("AchievementTitle", StoryMaster)
      QV_LOCALIZATION_KEY("AchievementTitle", Nightingale)
      QV_LOCALIZATION_KEY("AchievementTitle", EarlyBird)
      QV_LOCALIZATION_KEY("AchievementTitle", WeeklyWarrior)
      QV_LOCALIZATION_KEY("AchievementTitle", ChattyCathy)
      QV_LOCALIZATION_KEY("AchievementTitle", Influencer)
      QV_LOCALIZATION_KEY("AchievementTitle", LoyalReader)
      QV_LOCALIZATION_KEY("AchievementTitle", Investor)
      QV_LOCALIZATION_KEY("AchievementTitle", HalfHourHero)
      QV_LOCALIZATION_KEY("AchievementTitle", BabySteps)
    };
    // The description for each name in AchievementTitle: Bookworm pairs
    // "AchievementTitle.Bookworm" with "AchievementDesc.Bookworm". An achievement added to one
    // group needs the same spelling in the other.
    struct AchievementDesc {
      QV_LOCALIZATION_KEY("AchievementDesc", Technocrat)
      QV_LOCALIZATION_KEY("AchievementDesc", Marathoner)
      QV_LOCALIZATION_KEY("AchievementDesc", StoryMaster)
      QV_LOCALIZATION_KEY("AchievementDesc", Nightingale)
      QV_LOCALIZATION_KEY("AchievementDesc", EarlyBird)
      QV_LOCALIZATION_KEY("AchievementDesc", WeeklyWarrior)
      QV_LOCALIZATION_KEY("AchievementDesc", ChattyCathy)
      QV_LOCALIZATION_KEY("AchievementDesc", Influencer)
      QV_LOCALIZATION_KEY("AchievementDesc", LoyalReader)
      QV_LOCALIZATION_KEY("AchievementDesc", Investor)
      QV_LOCALIZATION_KEY("AchievementDesc", HalfHourHero)
      QV_LOCALIZATION_KEY("AchievementDesc", BabySteps)
      QV_LOCALIZATION_KEY("AchievementDesc", Supporter)
      QV_LOCALIZATION_KEY("AchievementDesc", OpinionLeader)
      QV_LOCALIZATION_KEY("AchievementDesc", Acumen)
      QV_LOCALIZATION_KEY("AchievementDesc", Evangelist)
      QV_LOCALIZATION_KEY("AchievementDesc", Reviewer)
      QV_LOCALIZATION_KEY("AchievementDesc", QuestMaster)
      QV_LOCALIZATION_KEY("AchievementDesc", Bookworm)
      QV_LOCALIZATION_KEY("AchievementDesc", ReadingMaster)
      QV_LOCALIZATION_KEY("AchievementDesc", Devotee)
      QV_LOCALIZATION_KEY("AchievementDesc", LoyalPlayer)
      QV_LOCALIZATION_KEY("AchievementDesc", Metal2021)
      QV_LOCALIZATION_KEY("AchievementDesc", Explorer)
    };
    struct AchievementSort {
      QV_LOCALIZATION_KEY("AchievementSort", All)
      QV_LOCALIZATION_KEY("AchievementSort", Books)
      QV_LOCALIZATION_KEY("AchievementSort", Social)
      QV_LOCALIZATION_KEY("AchievementSort", Main)
    };
    struct InputDialog {
      QV_LOCALIZATION_KEY("InputDialog", Send)
    };
    struct DiamondCardForm {
      QV_LOCALIZATION_KEY("DiamondCardForm", Title)
      QV_LOCALIZATION_KEY("DiamondCardForm", TopTips)
      QV_LOCALIZATION_KEY("DiamondCardForm", NowRewardTip)
      QV_LOCALIZATION_KEY("DiamondCardForm", DailyRewardTip)
      QV_LOCALIZATION_KEY("DiamondCardForm", BuyButton)
      QV_LOCALIZATION_KEY("DiamondCardForm", RemainTime)
      QV_LOCALIZATION_KEY("DiamondCardForm", Claim)
    };
    // The free, diamond and money boxes each have a price key, while the tips and the message for
    // no times left exist for the free box alone. The numbered reward tips belong to no single box
    // by name.
    struct UnpackBoxForm {
      QV_LOCALIZATION_KEY("UnpackBoxForm", Title)
      QV_LOCALIZATION_KEY("UnpackBoxForm", FreeBoxPrice)
      QV_LOCALIZATION_KEY("UnpackBoxForm", FreeBoxTips)
      QV_LOCALIZATION_KEY("UnpackBoxForm", FreeBoxNoTimes)
      QV_LOCALIZATION_KEY("UnpackBoxForm", DiamondBoxPrice)
      QV_LOCALIZATION_KEY("UnpackBoxForm", MoneyBoxPrice)
      QV_LOCALIZATION_KEY("UnpackBoxForm", BoxRewardsTips1)
      QV_LOCALIZATION_KEY("UnpackBoxForm", BoxRewardsTips2)
    };
    struct MatureContentForm {
      QV_LOCALIZATION_KEY("MatureContentForm", Title)
      QV_LOCALIZATION_KEY("MatureContentForm", Content)
      QV_LOCALIZATION_KEY("MatureContentForm", Yes)
      QV_LOCALIZATION_KEY("MatureContentForm", No)
    };
    // OK is written with two capitals, so the key is "PrivacyPolicyForm.OK". DialogButton and
    // Feedback use Ok, and a key copied from there with only the group changed would not match.
    struct PrivacyPolicyForm {
      QV_LOCALIZATION_KEY("PrivacyPolicyForm", Title)
      QV_LOCALIZATION_KEY("PrivacyPolicyForm", Content)
      QV_LOCALIZATION_KEY("PrivacyPolicyForm", OK)
    };
    struct ReceivedDayPassForm {
      QV_LOCALIZATION_KEY("ReceivedDayPassForm", Title)
      QV_LOCALIZATION_KEY("ReceivedDayPassForm", Content)
      QV_LOCALIZATION_KEY("ReceivedDayPassForm", ClaimDescription)
      QV_LOCALIZATION_KEY("ReceivedDayPassForm", Claim)
    };
    struct CommonDialogForm {
      QV_LOCALIZATION_KEY("CommonDialogForm", TitleFont)
      QV_LOCALIZATION_KEY("CommonDialogForm", ContentFont)
      QV_LOCALIZATION_KEY("CommonDialogForm", BtnFont)
    };
    struct BookDetailsSelectCastUIForm {
      QV_LOCALIZATION_KEY("BookDetailsSelectCastUIForm", Ticket)
      QV_LOCALIZATION_KEY("BookDetailsSelectCastUIForm", Daypass)
    };
    struct SelectDayPassForm {
      QV_LOCALIZATION_KEY("SelectDayPassForm", Title)
      QV_LOCALIZATION_KEY("SelectDayPassForm", BookItemTitle)
      QV_LOCALIZATION_KEY("SelectDayPassForm", CardItemTitle)
      QV_LOCALIZATION_KEY("SelectDayPassForm", CardItemDayRemainder)
      QV_LOCALIZATION_KEY("SelectDayPassForm", BuyTitle)
      QV_LOCALIZATION_KEY("SelectDayPassForm", Description)
      QV_LOCALIZATION_KEY("SelectDayPassForm", BuyTips)
      QV_LOCALIZATION_KEY("SelectDayPassForm", BuyMoney)
      QV_LOCALIZATION_KEY("SelectDayPassForm", UserCard)
    };
    // The product name and two further texts of a card. Desc2 is the one numbered entry, so a loop
    // starting at 1 would ask for a key that has no constant here.
    struct CardDetail {
      QV_LOCALIZATION_KEY("CardDetail", AppName)
      QV_LOCALIZATION_KEY("CardDetail", Alienlifefromscratch)
      QV_LOCALIZATION_KEY("CardDetail", Desc2)
    };
    struct ProfileFollowers {
      QV_LOCALIZATION_KEY("ProfileFollowers", FollowersTitle)
      QV_LOCALIZATION_KEY("ProfileFollowers", FollowingTitle)
      QV_LOCALIZATION_KEY("ProfileFollowers", FollowingNoneMessage)
      QV_LOCALIZATION_KEY("ProfileFollowers", FollowerNoneMessage)
      QV_LOCALIZATION_KEY("ProfileFollowers", NicknameFont)
    };
    struct UpdateResource {
      QV_LOCALIZATION_KEY("UpdateResource", NetworkErrorTips)
    };
    // The path repeats the struct's spelling letter for letter, so the dictionary group has to be
    // spelled the same way. Tidying up the struct's name alone leaves the keys unchanged, because
    // the path is a separate literal.
    struct ProceduceLoginLoginErrDialog {
      QV_LOCALIZATION_KEY("ProceduceLoginLoginErrDialog", Content)
      QV_LOCALIZATION_KEY("ProceduceLoginLoginErrDialog", Cancel)
    };
    // Separate from Dialog, which has a CancelButton too. "NativeDialog.CancelButton" and
    // "Dialog.CancelButton" are two entries, so a new wording has to be made in both if they are
    // to agree.
    struct NativeDialog {
      QV_LOCALIZATION_KEY("NativeDialog", CancelButton)
    };
    struct NativeDialogConfirm {
      QV_LOCALIZATION_KEY("NativeDialogConfirm", Retry)
    };
    // Holds a display text key, whereas Constant::Product holds store aliases. Inside Localization
    // the plain name Product means this one.
    struct Product {
      QV_LOCALIZATION_KEY("Product", Name)
    };
    struct ForceUpdate {
      QV_LOCALIZATION_KEY("ForceUpdate", Title)
      QV_LOCALIZATION_KEY("ForceUpdate", Message)
      QV_LOCALIZATION_KEY("ForceUpdate", UpdateButton)
      QV_LOCALIZATION_KEY("ForceUpdate", QuitButton)
    };
    struct DialogConfirm {
      QV_LOCALIZATION_KEY("DialogConfirm", Retry)
    };
    // A third settings group, told apart from Setting by its final s: "Settings.LanguageId" is
    // found here, while "Setting.Language" belongs to the other. Leaving out the s asks for a
    // different key.
    struct Settings {
      QV_LOCALIZATION_KEY("Settings", LanguageId)
      QV_LOCALIZATION_KEY("Settings", I18n)
    };
  };
};

}  // namespace Quorvel

#undef QV_LOCALIZATION_KEY
