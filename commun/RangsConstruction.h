// The construction order of the process-wide objects.
//
// Each process-wide object is defined beside its class, on its own floor
// (Environnement and PaletteEcran in commun/, BaseOuverte in database/,
// DocumentCourant in document/, ImageCourante in raster/, the application
// object in shell/), so that a folder's library and tests link only the
// floors below it. Their order of construction is nevertheless fixed,
// whatever the order of linking: each definition carries its rank below,
// objects are built in increasing rank and destroyed in the reverse order at
// exit. Objects still to come take the rank of their place in the list (the
// background manager after the palette, the preferences and the digitising
// buffers after the database, the raster image and the query windows after
// the document, the application last).
#pragma once

enum RangConstruction : int {
  kRangEnvironnement = 1010,
  kRangPaletteEcran = 1020,
  kRangFonds = 1030,
  kRangBaseOuverte = 1040,
  kRangPreferences = 1050,
  kRangGrilleAffichage = 1070,
  kRangDocumentCourant = 1080,
  kRangImageCourante = 1090,
  kRangFenetresOutils = 1100,
  kRangTamponSaisieObjet = 1060,
  kRangTamponDistanceEcran = 1061,
  kRangApplication = 1200,
};

// Placed before the definition of a process-wide object: "OBJET_GLOBAL(
// kRangEnvironnement) EnvironnementAffichage Environnement;".
#define OBJET_GLOBAL(rang) __attribute__((init_priority(rang)))
