/*
 * Keeps the store's product and gift-package lists and puts localized prices into the products.
 * SetStoreData has to come first, since SetLocalizedPrice finds its product in the kept list and
 * edits it in place, where other holders of the same list see the new text. For subscriptions it
 * goes on to ReplacePriceNumber, which scans the UTF-8 text by code point and exchanges the
 * written amount. ICU supplies the character classes and the culture's decimal separator.
 */
#include "player/PurchaseComponent.h"

#include "platform/patch/PatchHook.h"

#include "player/PlayerServices.h"
#include "ui/GoodsExtension.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <utility>

namespace Quorvel {

namespace {

// Wider than 0 to 9: digits of other scripts, Roman numeral characters and signs such as "½" count
// too.
bool isNumeric(UChar32 c) {
  const auto type = static_cast<UCharCategory>(u_charType(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Characters that may stand inside a written amount between two digits.
bool isNumberJoiner(UChar32 c) {
  return c == '.' || c == ',' || c == '\'' || c == ' ' || c == 0x00A0 || c == 0x202F || c == 0x2009 ||
         c == 0x066B || c == 0x066C;
}

// The next code point of UTF-8 text at `pos` (a malformed byte reads as U+FFFD), and its end.
UChar32 codePointAt(std::string_view text, std::size_t pos, std::size_t& next) {
  int32_t i = static_cast<int32_t>(pos);
  UChar32 c = 0;
  // The position must lie inside the text. U8_NEXT moves past at least one byte even when it is
  // malformed, so the scanning loops end.
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
  next = static_cast<std::size_t>(i);
  return c < 0 ? 0xFFFD : c;
}

std::string decimalSeparatorOf(std::string_view cultureName) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = cultureName.empty()
                                 ? icu::Locale::getRoot()
                                 : icu::Locale::forLanguageTag(icu::StringPiece(cultureName.data(),
                                                                                static_cast<int32_t>(cultureName.size())),
                                                               status);
  // A culture name ICU cannot use gives the point instead of failing the whole price text.
  if (U_FAILURE(status)) return ".";
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return ".";
  std::string separator;
  symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
  return separator.empty() ? "." : separator;
}

}  // namespace

std::shared_ptr<ProductList> PurchaseComponent::StoreProductList() const {
  QV_HOOK(this);
  return m_StoreProductList;
}

std::shared_ptr<GiftPackList> PurchaseComponent::StoreGiftPackList() const {
  QV_HOOK(this);
  return m_StoreGiftPackList;
}

void PurchaseComponent::SetStoreData(std::shared_ptr<ProductList> productList,
                                     std::shared_ptr<GiftPackList> giftPackList) {
  QV_HOOK(this, productList, giftPackList);
  // A null product list is accepted and means unset again, after which SetLocalizedPrice changes
  // nothing.
  m_StoreProductList = std::move(productList);
  m_StoreGiftPackList = std::move(giftPackList);
}

void PurchaseComponent::SetLocalizedPrice(std::string_view productId, std::string_view localizedPrice, double amount) {
  QV_HOOK(this, productId, localizedPrice, amount);
  if (!m_StoreProductList) return;
  for (Proto::ProductInfo& product : *m_StoreProductList) {
    if (product.product_id() != productId) continue;
    product.set_price_num_desc(std::string(localizedPrice));
    if (product.product_type() == static_cast<int>(RewardType::Subscription)) {
      // With "8,00 €", amount 8.0 and culture "de-de" this writes "4,00 €".
      product.set_first_price_num_desc(
          ReplacePriceNumber(localizedPrice, amount / 2.0, PlayerServices::Current().CultureName()));
    }
    return;
  }
}

std::string PurchaseComponent::ReplacePriceNumber(std::string_view priceText, double amount,
                                                  std::string_view cultureName) {
  QV_HOOK(priceText, amount, cultureName);
  // Find the first numeric character, then the end of the written amount.
  std::size_t start = std::string_view::npos;
  std::size_t pos = 0;
  while (pos < priceText.size()) {
    std::size_t next = 0;
    if (isNumeric(codePointAt(priceText, pos, next))) {
      start = pos;
      break;
    }
    pos = next;
  }
  if (start == std::string_view::npos) return std::string(priceText);
  // In "US$1,299.00 / mo" the start is 3. The comma and the point are each followed by a digit,
  // but the space after the amount is followed by "/", so the end is 11 and " / mo" is kept.
  std::size_t end = start;
  pos = start;
  while (pos < priceText.size()) {
    std::size_t next = 0;
    const UChar32 c = codePointAt(priceText, pos, next);
    if (isNumeric(c)) {
      // The end moves only past numeric characters, so a trailing joiner stays in the kept text:
      // in "$5." the point is not part of the amount.
      end = next;
    } else if (isNumberJoiner(c) && next < priceText.size()) {
      std::size_t after = 0;
      if (!isNumeric(codePointAt(priceText, next, after))) break;
    } else {
      break;
    }
    pos = next;
  }
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", amount);
  std::string number(digits);
  // The amount carries no group separators: 1299.5 becomes "1299.50", or "1299,50" for "de-de".
  // The search relies on snprintf writing '.', as it does in the default C locale.
  if (const std::size_t point = number.find('.'); point != std::string::npos) {
    number.replace(point, 1, decimalSeparatorOf(cultureName));
  }
  std::string result(priceText.substr(0, start));
  result += number;
  result.append(priceText.substr(end));
  return result;
}

}  // namespace Quorvel
