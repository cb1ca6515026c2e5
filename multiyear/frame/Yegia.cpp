#include "multiyear/frame/Yegia.h"

namespace multiyear {

void Yegia::PrintScreen() {}

}  // namespace multiyear
