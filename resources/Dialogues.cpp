// The program's dialog templates, by number (one language, English, as its
// resources). Each dialog's Part adds its template here.
#include "platform/ModeleDialogue.h"

namespace plateforme {

// Application shell (DialoguesShell.cpp).
extern const ModeleDialogue Modele220, Modele221, Modele222, Modele240, Modele269, Modele550, Modele551, Modele552,
    Modele554;

const ModeleDialogue* const TableModelesDialogue[] = {
    &Modele220, &Modele221, &Modele222, &Modele240, &Modele269, &Modele550, &Modele551, &Modele552, &Modele554,
    nullptr};

}  // namespace plateforme
