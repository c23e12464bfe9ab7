// Drawing one texture into another (a render texture): the source is stretched over a quad
// whose corners are given in the target's normalised device coordinates (-1..1 on each axis,
// -1 at the target's first column and first row). Pixels outside the quad are not touched. The
// target gets a new serial, so drawings made from it are told apart from before.
//
//   platform::render::drawTextureQuad(icon, page, -1.0F, 0.0F, -1.0F, 0.0F);  // its first quarter
#pragma once

#include "platform/render/Shader.h"
#include "platform/scene/Texture.h"

#include <memory>
#include <string_view>

namespace platform::render {

void drawTextureQuad(const scene::Texture& source, scene::Texture& target, float left, float right, float bottom,
                     float top);

// A shader the renderer has built in, by name; none for another name.
std::shared_ptr<Shader> findBuiltinShader(std::string_view name);

// A blank render texture of that size.
std::shared_ptr<scene::Texture> makeRenderTexture(int width, int height, std::string name);

}  // namespace platform::render
