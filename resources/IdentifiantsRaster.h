// Ids of the Image menu's commands and of the raster dialogs.
#pragma once

// Image menu.
#define ID_IMAGE_OUVRIR 33230
