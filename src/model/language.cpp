/*
 * Looks up the sprites for all languages once, at construction; an empty name is stored as null.
 */
#include "model/language.h"

namespace tapmoor {

Pictures::Pictures(const References& scene, const Text& names)
    : sprites_(mapEnum<Language>([&](Language language) -> const Sprite* {
          const std::string_view name = names.in(language);
          return name.empty() ? nullptr : &scene.sprite(name);
      })) {}

}  // namespace tapmoor
