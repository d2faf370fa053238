// Ids of the Image menu's commands and of the raster dialogs.
#pragma once

// Image menu.
#define ID_IMAGE_OUVRIR 33230
#define ID_IMAGE_FERMER 33231
#define ID_IMAGE_VECTORISER 33232
#define ID_IMAGE_SELECTION_PIXELS 33233
#define ID_IMAGE_EXECUTER 33235
