/*
 * Holds the program's one Program object, made on first call.
 */
#include "annual/calc/Program.h"

namespace annual {

Program& program() {
    static Program p;
    return p;
}

}  // namespace annual
