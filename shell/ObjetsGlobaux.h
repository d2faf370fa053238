// The process-wide objects of the program; the frame's are defined in
// ObjetsGlobaux.cpp, the others beside their classes.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/SessionBase.h"
#include "shell/VantrelApp.h"

extern CVantrelApp ApplicationVantrel;
