// What the dialog templates of resources/ share: the count of a template's
// controls and the usual OK and Cancel pair.
#pragma once

#include "platform/ModeleDialogue.h"

#include <cstddef>

namespace plateforme {

// The number of controls of a template's list.
template <std::size_t N>
constexpr int Nombre(const ControleModele (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace plateforme

// OK (the default button, starting a group) and Cancel.
#define OK_ANNULER                                        \
  {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP}, \
  {IDCANCEL, CTRL_BOUTON, "Cancel"}
