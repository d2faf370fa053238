// What the two dialogs of the legend palette library share: the list box
// filled from the library (a record's trimmed name, its ordinal as item
// data), and the Delete key that deletes the selected palette after
// confirmation, whatever control has the focus.
#pragma once

#include "thematic/PalettesValeurs.h"

class CListBox;
struct MSG;

// The library of a user directory, or of the open database's when null.
BibliothequePalettes BibliothequeUtilisateur(const char* repertoireUtilisateur);

// Empties the list and fills it with the live palettes of a kind (every
// kind for fppalv::kTousGenres).
void RemplirListePalettes(CListBox& liste, const BibliothequePalettes& bibliotheque, int genre);

// A key-down of Delete: the focus goes to the list, and the selected palette
// (if any) is deleted once the user confirms; the list is then filled again.
// true when the message was that key (it is consumed).
bool IntercepterSuppressionPalette(CListBox& liste, const BibliothequePalettes& bibliotheque, int genre,
                                   const MSG* message);
