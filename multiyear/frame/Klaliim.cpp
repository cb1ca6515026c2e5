#include "multiyear/frame/Klaliim.h"

namespace multiyear {

void Klaliim::PrintScreen() {}

}  // namespace multiyear
