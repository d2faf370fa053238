// The list of the masks of the open database: the ".msk" files of the user
// directory's "d_masque" subdirectory.
#pragma once

#include "platform/Controles.h"

class CListBoxMasque : public CListBox {
 public:
  // Fills the list with the mask names (without extension), selects the
  // first; the number of names listed (0 when none or no directory).
  int RemplirListeMasques();
};
