#include "multiyear/frame/Pturot.h"

namespace multiyear {

void Pturot::PrintScreen() {}

}  // namespace multiyear
