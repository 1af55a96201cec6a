#pragma once

namespace rotavo {

void RegisterPromotionComponents();

}  // namespace rotavo
