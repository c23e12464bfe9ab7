// Plain records the shell carries for other parts: the reply of the reverse-geocoding service
// (read from its JSON by exact key names; a missing key leaves no text, 0 or no record) and the
// download addresses and checksums of book material, story, chapter and home data.
//
//   auto reply = Baidulocation::FromJson(body);
//   if (reply && reply->result) use(reply->result->addressComponent->province);
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

struct AddressComponent {
  std::string country;
  int country_code = 0;
  std::string country_code_iso;
  std::string country_code_iso2;
  std::string province;
  std::string city;
  int city_level = 0;
  std::string district;
  std::string town;
  std::string town_code;
  std::string adcode;
  std::string street;
  std::string street_number;
  std::string direction;
  std::string distance;
};

struct Result {
  std::string formatted_address;
  std::optional<AddressComponent> addressComponent;
  int cityCode = 0;
};

struct Baidulocation {
  int status = 0;
  std::optional<Result> result;

  // The reply of a JSON text; none (logged) when the text is not a JSON object.
  static std::optional<Baidulocation> FromJson(std::string_view text);
};

struct NativeDataInfo {
  std::string BookMat_Md5;
  std::string BookMat_Url;
  std::string Story_Md5;
  std::string Story_Url;
  std::string Chapter_Md5;
  std::string Chapter_Url;
  std::string Home_Md5;
  std::string Home_Url;
};

}  // namespace Quorvel
