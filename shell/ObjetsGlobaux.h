// The process-wide objects of the program (defined in ObjetsGlobaux.cpp).
#pragma once

#include "shell/EnvironnementAffichage.h"
#include "shell/VantrelApp.h"

extern CVantrelApp ApplicationVantrel;
