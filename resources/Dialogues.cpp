// The program's dialog templates, by number (one language, English, as its
// resources). Each dialog's Part adds its template here.
#include "platform/ModeleDialogue.h"

namespace plateforme {

const ModeleDialogue* const TableModelesDialogue[] = {nullptr};

}  // namespace plateforme
