#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Text.h"
#include "helpers/StringHelper.h"
#include "ui/FormWidgets.h"
#include "shell/Constant.h"
#include "shell/LocalizationDictionary.h"
#include "ui/TimeUtility.h"

namespace Quorvel {

std::string UIUtility::FormatCommentShowTime(std::string_view sendTime) {
  QV_HOOK(sendTime);
  const std::optional<DateTime> sent = TimeUtility::ConverISO8601timeToDatetime(sendTime);
  if (!sent) return std::string();
  const TimeSpan ago = TimeUtility::GetServerTime() - *sent;
  using Keys = Constant::Localization::CommentsForm::SendTime;
  const LocalizationDictionary& dictionary = LocalizationDictionary::Shared();
  const std::int64_t days = WholeDays(ago);
  if (days > 6) return TimeUtility::FormatShowTime(*sent);

  std::string_view key;
  long long count = 0;
  if (days >= 1) {
    key = days == 1 ? Keys::DayAgo : Keys::DaysAgo;
    count = days;
  } else if (HoursPart(ago) < 1) {
    const std::int64_t minutes = MinutesPart(ago);
    if (minutes < 1) return dictionary.GetString(Keys::JustNow).GetValue();
    key = minutes == 1 ? Keys::MinuteAgo : Keys::MinutesAgo;
    count = minutes;
  } else {
    const std::int64_t hours = HoursPart(ago);
    key = hours == 1 ? Keys::HourAgo : Keys::HoursAgo;
    count = hours;
  }
  const FormatArg args[] = {count};
  return dictionary.GetString(key, args).GetValue();
}

void UIUtility::SetNumShow(ILabelWidget* label, int num, RewardNumShowType showType) {
  QV_HOOK(label, num, showType);
  using Texts = Constant::UIText;
  std::string_view prefix;
  switch (showType) {
    case RewardNumShowType::None: break;
    case RewardNumShowType::Add: prefix = Texts::Add; break;
    case RewardNumShowType::AddWithBlankSpace:
    case RewardNumShowType::Multiply: prefix = Texts::AddWithEndBlankSpace; break;
    case RewardNumShowType::MultiplyWithBlankSpace:
    case RewardNumShowType::CapitalMultiplyWithBlankSpace: prefix = Texts::CapitalMultiplyWithEndBlankSpace; break;
    case RewardNumShowType::CapitalMultiply: prefix = Texts::CapitalMultiply; break;
    default:
      platform::log::error("UIUtility.SetNumShow: showType " + std::to_string(static_cast<int>(showType)) +
                           " is out of range");
      return;
  }
  if (label == nullptr) {
    platform::log::error("UIUtility.SetNumShow: no label");
    return;
  }
  label->SetText(StringHelper::LinkText(prefix, num));
}

void UIUtility::Copy(platform::scene::Text& a, const platform::scene::Text& b) {
  QV_HOOK(a, b);
  a.setText(b.text());
  a.setSettings(b.settings());
  a.color = b.color;
  a.raycastTarget = b.raycastTarget;
}

}  // namespace Quorvel
