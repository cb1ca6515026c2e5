#include "multiyear/frame/Zikuim.h"

namespace multiyear {

void Zikuim::PrintScreen() {}

}  // namespace multiyear
