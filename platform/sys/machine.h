// Which computer this is: what the family writes beside a thing it leaves for
// later (a work file, a print job it gave up on), so that a program on another
// computer sharing the same folders never takes it for one of its own.
#pragma once

#include <string>

namespace plat::sys {

// The system's own identity of the computer (its machine-id, the same from one
// boot to the next); empty where the system keeps none.
const std::string& machineId();
// The computer's host name.
const std::string& hostName();

}  // namespace plat::sys
