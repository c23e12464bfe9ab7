// Shaders of the stand-in renderer, by name, and the packed shader resource that carries them.
//
// The software painter draws with fixed routines, so a shader here is a named handle that
// materials keep, and a variant collection a list that is "compiled" once by its warm-up. The
// packed resource is a text asset, one asset per line, cells separated by tabs:
//
//   Shader<TAB><name>
//   ShaderVariantCollection<TAB><name><TAB><shader count><TAB><variant count>
//   <any other kind><TAB><name>              (kept as an asset of another kind)
//
// Empty lines and lines that begin with '#' are skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

// The file extension of a packed shader resource inside the package.
inline constexpr std::string_view kShaderResourceExtension = ".shaders";

class Shader {
 public:
  explicit Shader(std::string name) : m_name(std::move(name)) {}
  const std::string& name() const { return m_name; }

 private:
  std::string m_name;
};

class ShaderVariantCollection {
 public:
  ShaderVariantCollection(std::string name, int shaderCount, int variantCount)
      : m_name(std::move(name)), m_shaderCount(shaderCount), m_variantCount(variantCount) {}
  const std::string& name() const { return m_name; }
  int shaderCount() const { return m_shaderCount; }
  int variantCount() const { return m_variantCount; }
  // Compiles every variant; a second call does nothing.
  void warmUp() { m_warmedUp = true; }
  bool isWarmedUp() const { return m_warmedUp; }

 private:
  std::string m_name;
  int m_shaderCount = 0;
  int m_variantCount = 0;
  bool m_warmedUp = false;
};

// One asset of a packed resource: exactly one of the two pointers is set for a shader or a
// variant collection; neither for an asset of another kind.
struct ShaderResourceAsset {
  std::string kind;
  std::string name;
  std::shared_ptr<Shader> shader;
  std::shared_ptr<ShaderVariantCollection> variants;
};

// The assets of a packed resource in file order; none, with the reason in error, for a line
// that is malformed.
std::optional<std::vector<ShaderResourceAsset>> parseShaderResource(std::string_view text, std::string& error);

}  // namespace platform::render
