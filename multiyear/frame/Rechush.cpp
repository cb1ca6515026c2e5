#include "multiyear/frame/Rechush.h"

namespace multiyear {

void Rechush::PrintScreen() {}

}  // namespace multiyear
