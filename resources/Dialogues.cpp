// The program's dialog templates, by number (one language, English, as its
// resources). Each dialog's Part adds its template here.
#include "platform/ModeleDialogue.h"

namespace plateforme {

// Application shell (DialoguesShell.cpp).
extern const ModeleDialogue Modele220, Modele221, Modele222, Modele240, Modele269, Modele270, Modele549, Modele335,
    Modele511;

// Digitising palettes and options (DialoguesSaisie.cpp).
extern const ModeleDialogue Modele550, Modele551, Modele552, Modele553, Modele554, Modele532;

// Base menu: database-open dialog, folder chooser, preference pages
// (DialoguesBase.cpp).
extern const ModeleDialogue Modele223, Modele500, Modele544, Modele545, Modele546, Modele547, Modele548, Modele560,
    Modele562;

// Projection pages, datum and transformation dialogs, calculators.
extern const ModeleDialogue Modele260, Modele261, Modele262, Modele263, Modele264, Modele265, Modele266, Modele267,
    Modele268, Modele280, Modele281, Modele282;

// Colour choosers, line-style chooser and palette editors.
extern const ModeleDialogue Modele241, Modele242, Modele243, Modele244, Modele245, Modele246, Modele247, Modele248,
    Modele249, Modele250, Modele310;
// The colour palette library (DialoguesPalette.cpp).
extern const ModeleDialogue Modele251, Modele252;

// Keys and values of the vector document's objects.
extern const ModeleDialogue Modele517, Modele530, Modele531, Modele533, Modele534, Modele541, Modele555,
    Modele564, Modele512, Modele520, Modele521, Modele563, Modele565;

// The value and overlap tests of the vector document (DialoguesControles.cpp).
extern const ModeleDialogue Modele556, Modele561;
// Document menu dialogs and the options of the document-wide cleaning
// (DialoguesDocument.cpp).
extern const ModeleDialogue Modele515, Modele519, Modele535, Modele536, Modele537, Modele538, Modele539, Modele540,
    Modele542, Modele543, Modele559, Modele566;

// Relation and attribute choosers, cartographic explorer, pixel page
// (DialoguesExplorateur.cpp).
extern const ModeleDialogue Modele225, Modele226, Modele227, Modele311, Modele518;

// Document > Import: points wizard pages, lines, DXF, version 1 (DialoguesImport.cpp).
extern const ModeleDialogue Modele524, Modele525, Modele526, Modele527, Modele528, Modele529;
extern const ModeleDialogue Modele513, Modele514;

// Study-window dialogs and the Window menu's wizard pages (DialoguesFenetre.cpp).
extern const ModeleDialogue Modele234, Modele271, Modele272, Modele273, Modele274, Modele275, Modele276, Modele277,
    Modele557;

// Legend editors, legend palette library, symbol chooser
// (DialoguesThematique.cpp).
extern const ModeleDialogue Modele320, Modele321, Modele322, Modele323, Modele324, Modele328, Modele331;

// Web map sources: the tile-server dialog (DialoguesWeb.cpp).
extern const ModeleDialogue Modele337;

// Raster image windows and the vectorisation dialog (DialoguesRaster.cpp).
extern const ModeleDialogue Modele522, Modele523, Modele558;

// Cartographic property pages and their dialogs (DialoguesPages.cpp).
extern const ModeleDialogue Modele312, Modele313, Modele314, Modele315, Modele316, Modele317, Modele319, Modele325,
    Modele327, Modele329, Modele332, Modele333, Modele334;

const ModeleDialogue* const TableModelesDialogue[] = {
    &Modele320, &Modele321, &Modele322, &Modele323, &Modele324, &Modele328, &Modele331,
    &Modele251, &Modele252,
    &Modele337,
    &Modele522, &Modele523, &Modele558,
    &Modele312, &Modele313, &Modele314, &Modele315, &Modele316, &Modele317, &Modele319, &Modele325, &Modele327,
    &Modele329, &Modele332, &Modele333, &Modele334,
    &Modele225, &Modele226, &Modele227, &Modele311, &Modele518,
    &Modele234, &Modele271, &Modele272, &Modele273, &Modele274, &Modele275, &Modele276, &Modele277, &Modele557,
    &Modele220, &Modele221, &Modele222, &Modele240, &Modele269, &Modele270, &Modele549, &Modele335, &Modele511, &Modele550, &Modele551, &Modele552, &Modele553, &Modele554, &Modele532,
    &Modele260, &Modele261, &Modele262, &Modele263, &Modele264, &Modele265, &Modele266, &Modele267, &Modele268,
    &Modele280, &Modele281, &Modele282, &Modele241, &Modele242, &Modele243, &Modele244, &Modele245, &Modele246,
    &Modele247, &Modele248, &Modele249, &Modele250, &Modele310, &Modele223, &Modele500, &Modele544, &Modele545,
    &Modele546, &Modele547, &Modele548, &Modele560, &Modele562, &Modele530, &Modele531, &Modele533, &Modele534,
    &Modele517, &Modele541, &Modele555, &Modele564, &Modele512, &Modele520, &Modele521, &Modele563,
    &Modele565, &Modele556, &Modele561, &Modele515, &Modele519, &Modele535, &Modele536, &Modele537, &Modele538, &Modele539, &Modele540,
    &Modele542, &Modele543, &Modele559, &Modele566,
    &Modele524, &Modele525, &Modele526, &Modele527, &Modele528, &Modele529, &Modele513, &Modele514, nullptr};

}  // namespace plateforme
