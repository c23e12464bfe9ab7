// JSON texts from outside: activity texts, the wheel's prize list, the version description and
// a patch manifest. None may crash or throw, whatever the text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "proto/ActivityTexts.h"
#include "proto/FieldRules.h"
#include "proto/WheelPrizes.h"
#include "platform/patch/PatchPackage.h"
#include "support/FuzzSupport.h"

// Hands one input text to a series of JSON readers in turn and discards their results. Nothing is
// compared, so a run fails only through a crash or an escaping exception.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvel;
  const std::string text(fuzzsupport::text(data, size));

  if (const auto object = ActivityJsonObject::Parse(text)) {
    // Each getter is tried on each key whatever the value's type, so {"num":"x"} also reaches
    // GetInt with a text.
    for (const char* key : {"id", "num", "end_time", "list", ""}) {
      (void)object->Has(key);
      (void)object->GetInt(key);
      (void)object->GetShown(key);
      (void)object->GetText(key);
      (void)object->GetIntArray(key);
    }
  }
  (void)ParseLimitTimeDiscountExtraCondition(text);
  (void)ParseLimitTimeDiscountMapActivity(text);
  (void)ParseLimitTimeDiscountData(text);
  const std::vector<WheelPrize> prizes = ParseWheelPrizeList(text);
  (void)MarkLargeWheelPrizes(prizes);
  (void)reviewFlagOf(text);
  std::string error;
  (void)platform::patch::parseManifest(text, error);

  // The false turns parse exceptions off: malformed text gives a discarded value instead, which
  // must be checked before use.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_discarded()) (void)parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
