#include "ui/UIUtility.h"

#include "platform/patch/PatchHook.h"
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

}  // namespace Quorvel
