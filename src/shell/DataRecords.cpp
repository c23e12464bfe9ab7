/*
 * Turns the reply text of the location service into nested records. FromJson parses the whole
 * text, then steps down from the root to the result and its address, while two small helpers copy
 * a field when its kind matches. Text that is not a JSON object fails the call; a missing or
 * mistyped part inside it just leaves the default.
 */
#include "shell/DataRecords.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

namespace {

// A key of the right kind, or nothing: the record keeps its empty value.
void readText(const nlohmann::json& o, const char* key, std::string& out) {
  const auto it = o.find(key);
  // get would throw on a value of another kind, so the kind is tested first: a "town_code" sent as
  // the number 123 leaves the text empty.
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

void readInt(const nlohmann::json& o, const char* key, int& out) {
  const auto it = o.find(key);
  if (it != o.end() && it->is_number_integer()) out = it->get<int>();
}

}  // namespace

std::optional<Baidulocation> Baidulocation::FromJson(std::string_view text) {
  QV_HOOK(text);
  // The false turns parse exceptions off: broken text gives a discarded value, which the next test
  // catches.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    platform::log::error("The location reply is not a JSON object.");
    return std::nullopt;
  }
  Baidulocation reply;
  readInt(root, "status", reply.status);
  const auto r = root.find("result");
  // An empty object still makes a record with default fields; null or an array leaves none.
  if (r != root.end() && r->is_object()) {
    Result result;
    readText(*r, "formatted_address", result.formatted_address);
    readInt(*r, "cityCode", result.cityCode);
    const auto a = r->find("addressComponent");
    if (a != r->end() && a->is_object()) {
      AddressComponent c;
      readText(*a, "country", c.country);
      readInt(*a, "country_code", c.country_code);
      readText(*a, "country_code_iso", c.country_code_iso);
      readText(*a, "country_code_iso2", c.country_code_iso2);
      readText(*a, "province", c.province);
      readText(*a, "city", c.city);
      readInt(*a, "city_level", c.city_level);
      readText(*a, "district", c.district);
      readText(*a, "town", c.town);
      readText(*a, "town_code", c.town_code);
      readText(*a, "adcode", c.adcode);
      readText(*a, "street", c.street);
      readText(*a, "street_number", c.street_number);
      readText(*a, "direction", c.direction);
      readText(*a, "distance", c.distance);
      result.addressComponent = std::move(c);
    }
    reply.result = std::move(result);
  }
  return reply;
}

}  // namespace Quorvel
