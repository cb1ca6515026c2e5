// The computation still names the return programs' small procedures by their
// former place; they are in taxreturn/pages now.
#pragma once

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/pages/mdlFunction.h"
