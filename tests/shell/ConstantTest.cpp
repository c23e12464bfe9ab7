/*
 * Pins down the numbering constants, dictionary key strings and asset paths that other code and
 * the packaged files have to agree on. Most checks are tables of actual and expected text compared
 * in a loop. The path test also swaps the language provider, which is shared static state, and
 * clears it again when done.
 */
#include "shell/AssetUtility.h"
#include "shell/Constant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Quorvel::AssetUtility;
using Quorvel::Constant;

TEST(Constant, NumberingAndRates) {
  // Book 12, chapter 3; chat 10049 is the first that needs the full package.
  EXPECT_EQ(12 * Constant::ChapterIdToIndex + 3, 12003);
  // Chats are numbered from 1 within a block of 1000, so a remainder of 1 marks the first.
  EXPECT_EQ(Constant::FirstChatId % Constant::ChapterIdToIndex, 1);
  // The remainders are 48 and 49. Since 48 must be below the limit and 49 must not, the two checks
  // together fix the limit at exactly 49.
  EXPECT_LT(10048 % Constant::ChapterIdToIndex, Constant::SmallPackageContainChat);
  EXPECT_FALSE(10049 % Constant::ChapterIdToIndex < Constant::SmallPackageContainChat);
  EXPECT_EQ(Constant::RolePartFolders.size(), 16U);
  EXPECT_EQ(Constant::RolePartFolders.front(), "clothes_d");
  EXPECT_EQ(Constant::RolePartFolders.back(), "hair_a");
  // The size check above would still pass if one folder were listed twice; a set drops duplicates,
  // so 16 here proves that the names are distinct.
  EXPECT_EQ(std::set<std::string_view>(Constant::RolePartFolders.begin(),
                                       Constant::RolePartFolders.end())
                .size(),
            16U);
}

TEST(Constant, DictionaryKeysAreTheirGroupPath) {
  struct Case {
    std::string_view key;
    std::string_view expected;
  };
  const Case cases[] = {
      {Constant::Localization::Dialog::ConfirmButton, "Dialog.ConfirmButton"},
      {Constant::Localization::ClearCache::Confirm::Yes, "ClearCache.Confirm.Yes"},
      {Constant::Localization::CommentsForm::SendTime::MinutesAgo, "CommentsForm.SendTime.MinutesAgo"},
      {Constant::Localization::Message::MessagePage::MessageItem::NickName,
       "Message.MessagePage.MessageItem.NickName"},
      {Constant::Localization::Message::SubTitle::Message, "Message.SubTitle.Message"},
      {Constant::Localization::CoinName::Coin1002, "CoinName.Coin1002"},
      {Constant::Localization::Settings::I18n, "Settings.I18n"},
      // The message group's fixed keys agree with the dictionary groups they name.
      {Constant::Message::DayPassExpireTitle, Constant::Localization::Message::DayPassExpire::Title},
      {Constant::Message::NotEnoughDiamondKey, Constant::Localization::Warning::NotEnoughDiamond},
  };
  // The comparison is by characters, not by address. In the last two rows both sides are
  // constants, so they prove agreement between the two groups and not a particular spelling.
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(AssetUtility, PathsOfEveryKind) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // With no provider set, the dictionary path has to fall back to the English folder.
  AssetUtility::SetCurrentLanguageNameProvider(nullptr);
  // The paths are computed while this table is built, so its entries keep the English folder
  // whatever provider is set later. Where a flag is passed, true selects the .bytes form and false
  // the text form, which is .xml for dictionaries and .txt for configs and tables.
  const Case cases[] = {
      {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
      {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
      {AssetUtility::GetDataTableAsset("UIForm", false), "Assets/GameMain/DataTables/UIForm.txt"},
      {AssetUtility::GetDictionaryAsset("Default", false),
       "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
      {AssetUtility::GetFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.ttf"},
      {AssetUtility::GetRichTextFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.asset"},
      {AssetUtility::GetMusicAsset("theme"), "Assets/GameMain/Music/theme.mp3"},
      {AssetUtility::GetSoundAsset("door"), "Assets/GameMain/Sounds/door.wav"},
      {AssetUtility::GetUISoundAsset("click"), "Assets/GameMain/UI/UISounds/click.wav"},
      {AssetUtility::GetMultiLanguageDataTableAsset("Tips", "English", true),
       "Assets/GameMain/MultiLanguageDataTables/English/Tips.bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

  // The returned name is used unchanged as the folder name, so it has to match the folder's
  // spelling.
  AssetUtility::SetCurrentLanguageNameProvider([] { return std::string("PortugueseBrazil"); });
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", true),
            "Assets/GameMain/Localization/PortugueseBrazil/Dictionaries/Default.bytes");
  // The provider would otherwise stay in place for later tests in the same process.
  AssetUtility::SetCurrentLanguageNameProvider(nullptr);
  EXPECT_EQ(Quorvel::PlatformUtility::GetPlatformPath(), "Windows");
  EXPECT_FALSE(Quorvel::PlatformUtility::IsiPhoneNotch());
}
