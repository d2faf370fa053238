// The process-wide objects of the program (defined in ObjetsGlobaux.cpp).
#pragma once

#include "database/SessionBase.h"
#include "shell/EnvironnementAffichage.h"
#include "shell/PaletteLumora.h"
#include "shell/VantrelApp.h"

extern CVantrelApp ApplicationVantrel;
