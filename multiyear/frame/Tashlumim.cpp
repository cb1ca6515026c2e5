#include "multiyear/frame/Tashlumim.h"

namespace multiyear {

void Tashlumim::PrintScreen() {}

}  // namespace multiyear
