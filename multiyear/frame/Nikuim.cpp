#include "multiyear/frame/Nikuim.h"

namespace multiyear {

void Nikuim::PrintScreen() {}

}  // namespace multiyear
