/*
 * Registers the two height values and the two banner methods under string names through the
 * engine's component macro.
 */
#include "game/ads/AdjustToBanner.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(AdjustToBanner) {
  f.Field("extraHeightWithBanner", &AdjustToBanner::extraHeightWithBanner)
      .Field("currentHeightAdd", &AdjustToBanner::currentHeightAdd)
      .Method("AdjustWithBanner", &AdjustToBanner::AdjustWithBanner)
      .Method("AdjustWithoutBanner", &AdjustToBanner::AdjustWithoutBanner);
}
