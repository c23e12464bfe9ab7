// The promotion of gift packages in the activity component: the package ids on offer, in order,
// and those the player has bought, rebuilt from activity 10010 and the player's row of it on
// every progress answer. The store and the promotion entry read them.
#include "activities/ActivityComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Quorvel {

namespace {

// A JSON value as a whole number: a number, or a text that is one; none for anything else.
std::optional<int> AsInt(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number_float()) return static_cast<int>(value.get<double>());
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error == std::errc() && end == text.data() + text.size()) return out;
  }
  return std::nullopt;
}

// The array under a key of a JSON object text; none when the text is no object or the value no array.
std::optional<nlohmann::json> ArrayUnder(const std::string& text, const char* key) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains(key) || !json[key].is_array()) return std::nullopt;
  return json[key];
}

// The elements of a list as whole numbers, in order; an element that is none is logged and left out.
std::vector<int> IntsOf(const nlohmann::json& array, const char* what) {
  std::vector<int> out;
  for (const nlohmann::json& entry : array) {
    if (const std::optional<int> value = AsInt(entry)) {
      out.push_back(*value);
    } else {
      platform::log::error(std::string("promotion ") + what + " holds a value that is no number: " + entry.dump());
    }
  }
  return out;
}

}  // namespace

void ActivityComponent::SetUpPromotion() {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(PromotionActivityId);
  if (!activity) {
    platform::log::error("get promotionActivityInfo error");
    return;
  }
  promotionActivityInfo = *activity;
  // While a progress request is in flight its waiting callback stays (asking with none would drop
  // it); there is no row to take until that answer.
  const std::optional<Proto::UserActivityStatus> row =
      ProgressPending() ? std::nullopt : GetActivityProgress(&*activity, nullptr);
  if (!row) {
    platform::log::error("get activityStatus error");
    return;
  }
  activityStatus = *row;
  m_PromotionSetUp = true;
  const std::optional<nlohmann::json> ids = ArrayUnder(activity->extra_condition(), "giftpackage_id");
  promotionPackageId.reset();
  m_AllPackage.clear();
  if (ids) {
    promotionPackageId.emplace();
    for (const nlohmann::json& entry : *ids) promotionPackageId->push_back(AsInt(entry).value_or(-1));
    m_AllPackage = IntsOf(*ids, "giftpackage_id");
  }
  m_PackageBoughtList.clear();
  if (!row->data().empty())
    if (const std::optional<nlohmann::json> bought = ArrayUnder(row->data(), "bought_list"))
      m_PackageBoughtList = IntsOf(*bought, "bought_list");
}

int ActivityComponent::GetPromotionPackageId(int index) {
  QV_HOOK(this, index);
  if (!m_PromotionSetUp) SetUpPromotion();
  if (!promotionPackageId || index < 0 || index >= static_cast<int>(promotionPackageId->size())) return -1;
  return (*promotionPackageId)[static_cast<std::size_t>(index)];
}

std::vector<int> ActivityComponent::AllPackage() const {
  QV_HOOK(this);
  if (m_PromotionSetUp) return m_AllPackage;
  // Before the first set-up the catalogue answers alone.
  const std::optional<Proto::ActivityInfo> activity = GetActivity(PromotionActivityId);
  const std::optional<nlohmann::json> ids =
      activity ? ArrayUnder(activity->extra_condition(), "giftpackage_id") : std::nullopt;
  return ids ? IntsOf(*ids, "giftpackage_id") : std::vector<int>();
}

std::vector<int> ActivityComponent::PackageBoughtList() const {
  QV_HOOK(this);
  if (m_PromotionSetUp) return m_PackageBoughtList;
  const std::optional<Proto::UserActivityStatus> status = GetActivityProgress(PromotionActivityId);
  const std::optional<nlohmann::json> bought =
      status && !status->data().empty() ? ArrayUnder(status->data(), "bought_list") : std::nullopt;
  return bought ? IntsOf(*bought, "bought_list") : std::vector<int>();
}

bool ActivityComponent::PromotionActive() const {
  QV_HOOK(this);
  return PackageBoughtList().size() < AllPackage().size();
}

}  // namespace Quorvel
