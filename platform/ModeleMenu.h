// How menus, accelerator tables and toolbars are described in resources/.
// A menu template is a flat list of lines in the order of a resource script:
// a POPUP line opens a submenu that the matching FIN line closes; ITEM and
// SEPARATEUR lines are entries of the innermost open popup. Texts are CP1252,
// "&" marks the mnemonic and "\t" separates the shortcut text.
#pragma once

#include "platform/TypesWindows.h"

// Menu entry flags (templates, CMenu).
#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_ENABLED 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_UNCHECKED 0x00000000u
#define MF_CHECKED 0x00000008u
#define MF_STRING 0x00000000u
#define MF_POPUP 0x00000010u
#define MF_SEPARATOR 0x00000800u
#define MF_MENUBARBREAK 0x00000020u

namespace plateforme {

enum class GenreLigneMenu { Popup, Item, Separateur, Fin };

struct LigneModeleMenu {
  GenreLigneMenu genre;
  const char* texte;  // nullptr for separators and FIN
  UINT id;            // command id of an ITEM (0 for popups and separators)
  UINT etat;          // initial MF_GRAYED / MF_CHECKED of the entry
};

struct ModeleMenu {
  UINT id;
  const LigneModeleMenu* lignes;
  int nombre;
};

// Accelerator: virtual key with modifiers gives a command.
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct EntreeAccelerateur {
  BYTE modificateurs;  // FVIRTKEY | FSHIFT | FCONTROL | FALT
  WORD touche;         // virtual key code
  UINT id;
};

struct ModeleAccelerateurs {
  UINT id;
  const EntreeAccelerateur* entrees;
  int nombre;
};

// Toolbar: buttons in order, ID_SEPARATOR (0) for a separator bar; the
// image is a horizontal strip of button images (XPM text, one image per
// button that is not a separator, in button order).
struct ModeleBarreOutils {
  UINT id;
  int largeurBouton, hauteurBouton;
  const UINT* boutons;
  int nombre;
  const char* const* imageXpm;
};

// Resources by id, nullptr when there is none.
const ModeleMenu* ModeleMenuRessource(UINT id);
const ModeleAccelerateurs* AccelerateursRessource(UINT id);
const ModeleBarreOutils* BarreOutilsRessource(UINT id);

// The tables of resources/.
extern const ModeleMenu TableMenus[];
extern const int NombreMenus;
extern const ModeleAccelerateurs TableAccelerateurs[];
extern const int NombreAccelerateurs;
extern const ModeleBarreOutils TableBarresOutils[];
extern const int NombreBarresOutils;

}  // namespace plateforme
