#include "multiyear/frame/Nekudot.h"

namespace multiyear {

void Nekudot::PrintScreen() {}

}  // namespace multiyear
