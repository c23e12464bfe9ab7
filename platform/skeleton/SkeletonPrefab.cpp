/*
 * Turns the bytes of a skeleton effect into a scene object that is ready to animate. The data is a
 * magic text, a length and a JSON description, then pictures up to the end, each after its own
 * length. Decoding follows that order, because the slots refer to pictures by index and can be
 * checked only once all pictures are known. Each slot becomes a child with an image and a timeline
 * of the same name, which is how SkeletonGraphic finds the child again. The first fault ends the
 * decoding with a message and no object.
 */
#include "platform/skeleton/SkeletonPrefab.h"

#include "platform/render/Picture.h"
#include "platform/scene/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::skeleton {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kMagic = "QVSKEL1\n";
// In bytes, 1,048,576 at most.
constexpr std::size_t kMaxDescription = 1U << 20U;
constexpr std::size_t kMaxPictures = 64;
constexpr std::size_t kMaxSlots = 256;
constexpr std::size_t kMaxKeys = 1024;

// Reads a 4-byte little-endian length at the offset, or nothing when the data is too short.
bool readLength(std::span<const std::uint8_t> bytes, std::size_t& offset, std::size_t& length) {
  // Needs an offset no greater than the size, or the unsigned subtraction would wrap. Comparing
  // with what remains, rather than adding the length to the offset, avoids an overflow for huge
  // lengths.
  if (bytes.size() - offset < 4) return false;
  // The bytes 2C 01 00 00 read as 0x2C + 0x01 * 256 = 300.
  length = static_cast<std::size_t>(bytes[offset]) | (static_cast<std::size_t>(bytes[offset + 1]) << 8U) |
           (static_cast<std::size_t>(bytes[offset + 2]) << 16U) | (static_cast<std::size_t>(bytes[offset + 3]) << 24U);
  offset += 4;
  return bytes.size() - offset >= length;
}

// Takes integers and fractions from -1,000,000 to 1,000,000 and leaves out untouched on a refusal.
// The type is tested first because get would throw on a text.
bool finite(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1.0e6) return false;
  out = static_cast<float>(v);
  return true;
}

// The first number may already be written when the second is refused, so out counts only after a
// true result.
bool pair(const Json& value, scene::Vec2& out) {
  return value.is_array() && value.size() == 2 && finite(value[0], out.x) && finite(value[1], out.y);
}

// A track that isn't there is no error: out stays empty, and sampleTrack then gives back the
// designed value. Expects keys to be an object and out to be empty on entry.
bool track(const Json& keys, const char* name, std::vector<Keyframe>& out, std::string& error) {
  if (!keys.contains(name)) return true;
  const Json& list = keys.at(name);
  if (!list.is_array() || list.size() > kMaxKeys) {
    error = std::string("the track ") + name + " is not a list of keys";
    return false;
  }
  for (const Json& key : list) {
    Keyframe frame;
    if (!key.is_array() || key.size() != 2 || !finite(key[0], frame.time) || !finite(key[1], frame.value)) {
      error = std::string("a key of the track ") + name + " is not [time, value]";
      return false;
    }
    // sampleTrack relies on this order. Equal times pass, which lets a track jump from one value
    // to another; only a step back is refused.
    if (!out.empty() && frame.time < out.back().time) {
      error = std::string("the keys of the track ") + name + " are out of time order";
      return false;
    }
    out.push_back(frame);
  }
  return true;
}

}  // namespace

bool looksLikeSkeletonPrefab(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kMagic.size() && std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0;
}

std::unique_ptr<scene::SceneObject> decodeSkeletonPrefab(std::span<const std::uint8_t> bytes, const std::string& name,
                                                         std::string& error) {
  // Every refusal leaves through here. Whatever was built so far is owned by locals, so returning
  // null frees the half-made tree as well.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<scene::SceneObject> {
    error = "the skeleton effect " + name + " does not read: " + why;
    return nullptr;
  };
  if (!looksLikeSkeletonPrefab(bytes)) return fail("it is no skeleton effect");
  std::size_t offset = kMagic.size();
  std::size_t length = 0;
  if (!readLength(bytes, offset, length) || length > kMaxDescription) return fail("its description is cut");
  // A view into the caller's bytes, not a copy; the parse on the next step is its only reader.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data() + offset), length);
  offset += length;
  const Json description = Json::parse(text, nullptr, false);
  if (description.is_discarded() || !description.is_object()) return fail("its description is no JSON object");

  std::vector<scene::TextureRef> pictures;
  std::int64_t pixels = 0;
  // Everything after the description has to be pictures: even one to three stray bytes at the end
  // are refused as a cut picture.
  while (offset < bytes.size()) {
    if (pictures.size() >= kMaxPictures) return fail("it holds too many pictures");
    if (!readLength(bytes, offset, length)) return fail("picture " + std::to_string(pictures.size()) + " is cut");
    const std::string number = "picture " + std::to_string(pictures.size());
    std::string why;
    // The size is read and bounded before decodePicture runs, so an oversized picture is turned
    // down without being decoded.
    const std::optional<render::PictureSize> size = render::readPictureSize(bytes.subspan(offset, length), why);
    if (!size || !render::withinPictureBound(*size, why)) return fail(number + " is refused: " + why);
    // All the pictures of one effect together may be as large as one picture at most.
    pixels += size->pixels();
    // Two pictures of 3000 x 3000 show the rule: the first brings the sum to 9,000,000, the second
    // to 18,000,000, over the 16,777,216 allowed, and is refused before it is decoded.
    if (pixels > render::kMaxPicturePixels)
      return fail(number + " is refused: the pictures together are over 4096 x 4096 pixels");
    scene::TextureRef picture =
        render::decodePicture(bytes.subspan(offset, length), name + "#" + std::to_string(pictures.size()));
    if (picture == nullptr || picture->empty())
      return fail(number + " does not decode");
    pictures.push_back(std::move(picture));
    offset += length;
  }

  scene::Vec2 size;
  if (!description.contains("size") || !pair(description.at("size"), size) || size.x <= 0.0F || size.y <= 0.0F)
    return fail("its size is missing");
  // Made even when the description has no animation: the slots still need a place for their
  // timelines, and the defaults of one second, looping, then hold.
  auto animation = std::make_shared<SkeletonAnimation>();
  if (description.contains("animation")) {
    const Json& a = description.at("animation");
    if (!a.is_object()) return fail("its animation is no object");
    if (a.contains("name")) {
      if (!a.at("name").is_string()) return fail("its animation's name is no text");
      animation->name = a.at("name").get<std::string>();
    }
    // The test for a positive value reads what finite has just written, so the order of the two
    // matters.
    if (a.contains("duration") && (!finite(a.at("duration"), animation->duration) || animation->duration <= 0.0F))
      return fail("its animation's duration is not a positive number");
    if (a.contains("loop")) {
      if (!a.at("loop").is_boolean()) return fail("its animation's loop is neither true nor false");
      animation->loop = a.at("loop").get<bool>();
    }
  }
  if (!description.contains("slots") || !description.at("slots").is_array() || description.at("slots").empty() ||
      description.at("slots").size() > kMaxSlots)
    return fail("it has no slots");

  auto root = std::make_unique<scene::SceneObject>(name);
  root->rect().sizeDelta = size;
  for (const Json& s : description.at("slots")) {
    // The type tests must come before get, which throws on a value of another type.
    if (!s.is_object() || !s.contains("name") || !s.at("name").is_string() || s.at("name").get<std::string>().empty())
      return fail("a slot has no name");
    const std::string slotName = s.at("name").get<std::string>();
    if (slotName.find('/') != std::string::npos) return fail("the slot name " + slotName + " holds a '/'");
    // Takes whole numbers from 0 up to the last picture; with two pictures only 0 and 1 pass,
    // while -1 and 1.0 are refused. The picture lookups below index without a check of their own
    // and depend on this.
    if (!s.contains("image") || !s.at("image").is_number_unsigned() || s.at("image").get<std::size_t>() >= pictures.size())
      return fail("the slot " + slotName + " names no picture of the file");
    scene::SceneObject& slot = root->createChild(slotName);
    scene::RectTransform& rect = slot.rect();
    scene::Vec2 value;
    // A slot is as large as its picture, one unit per pixel, unless "size" says otherwise.
    rect.sizeDelta = {static_cast<float>(pictures[s.at("image").get<std::size_t>()]->width),
                      static_cast<float>(pictures[s.at("image").get<std::size_t>()]->height)};
    if (s.contains("size")) {
      if (!pair(s.at("size"), value)) return fail("the slot " + slotName + " has a bad size");
      rect.sizeDelta = value;
    }
    if (s.contains("pos")) {
      if (!pair(s.at("pos"), value)) return fail("the slot " + slotName + " has a bad position");
      rect.anchoredPosition = value;
    }
    if (s.contains("pivot")) {
      if (!pair(s.at("pivot"), value)) return fail("the slot " + slotName + " has a bad pivot");
      rect.pivot = value;
    }
    auto& image = slot.addComponent<scene::RawImage>();
    // Slots may name the same picture, and each then refers to the one decoded above.
    image.texture = pictures[s.at("image").get<std::size_t>()];
    image.raycastTarget = false;
    SlotTimeline timeline;
    timeline.slot = slotName;
    if (s.contains("keys")) {
      const Json& keys = s.at("keys");
      if (!keys.is_object()) return fail("the keys of the slot " + slotName + " are no object");
      std::string why;
      // Stops at the first bad track, so the message in why is about that one.
      if (!track(keys, "x", timeline.x, why) || !track(keys, "y", timeline.y, why) ||
          !track(keys, "rotation", timeline.rotation, why) || !track(keys, "scale", timeline.scale, why) ||
          !track(keys, "alpha", timeline.alpha, why))
        return fail("slot " + slotName + ": " + why);
    }
    // Added for slots without keys too; their empty tracks keep the position and rotation set
    // above.
    animation->slots.push_back(std::move(timeline));
  }

  auto data = std::make_shared<SkeletonDataAsset>();
  auto atlas = std::make_shared<AtlasAsset>();
  auto material = std::make_shared<scene::Material>();
  material->name = name + "_Material";
  atlas->materials.push_back(material);
  data->atlasAssets.push_back(std::move(atlas));
  // From here on the animation is reachable only as const, so it has to be complete, with the
  // timelines of all slots, before this step.
  data->animation = std::move(animation);
  auto& graphic = root->addComponent<SkeletonGraphic>();
  graphic.skeletonDataAsset = std::move(data);
  graphic.material = std::make_shared<scene::Material>();
  graphic.material->name = name + "_Graphic";
  return root;
}

}  // namespace platform::skeleton
