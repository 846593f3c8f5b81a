/*
 * Hooks the firework symbol's first frame and gives each spark found there a fresh random colour
 * transform. install() is called once per symbol space, and paint() then runs whenever the hook
 * fires.
 */
#include "app/view/fight/FireworkColours.h"

#include <memory>
#include <string>

#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/FilterRendering.h"

namespace app {

void FireworkColours::install(platform::SymbolSpace& space, platform::Scope& owner) {
  // The hook shares one generator, seeded once, so successive fireworks continue the same random
  // sequence instead of repeating it.
  auto random = std::make_shared<std::minstd_rand>(std::random_device{}());
  space.addFrameHook(
      SYMBOL, 1, [random](platform::Timeline& firework) { paint(firework, *random); }, &owner);
}

void FireworkColours::paint(platform::Timeline& firework, std::minstd_rand& random) {
  std::uniform_real_distribution<float> multiplier(0, 100);
  std::uniform_real_distribution<float> offset(0, 255);
  for (int i = 1; i <= MAX_SPARKS; ++i) {
    const auto spark = firework.getChildByName("yh" + std::to_string(i));
    // A spark number without a child is skipped, so art with fewer sparks works too.
    if (!spark) {
      continue;
    }
    platform::ColorTransform colour;
    colour.redMultiplier = multiplier(random);
    colour.greenMultiplier = multiplier(random);
    colour.blueMultiplier = multiplier(random);
    colour.redOffset = offset(random);
    colour.greenOffset = offset(random);
    colour.blueOffset = offset(random);
    colour.alphaMultiplier = 100;
    colour.alphaOffset = 100;
    platform::setColorTransform(*spark, colour);
  }
}

}  // namespace app
