// Dialog templates. The program names each dialog and property page by a
// template number and gives, for each control in order, its id, kind, text
// and style; no coordinates. The platform lays a template out itself:
// - a label (static) followed by a field (edit, combo, list, slider...), or
//   by a static with an id that shows its value, forms one row; labels are
//   aligned in one column and fields in the next;
// - up-down arrows join the field before them; DISP_MEME_LIGNE puts any
//   control (units, a "Browse..." button) on the row of the one before;
// - a group box frames the controls after it up to CTRL_FIN_GROUPE;
// - radio groups of at most three short texts go on one row;
// - the push buttons that end the template (and those marked DISP_BOUTONS)
//   form the button row at the bottom right;
// - every other control takes a row of its own;
// - DISP_ECHANTILLON keeps 10 pixels clear around a control that the program
//   frames with a colour or pattern sample.
// The controls then keep their places as in a Windows dialog (the program
// may move, resize or hide them).
// The tables are in resources/ (and, for tests, registered by the tests).
#pragma once

#include "platform/MessagesFenetre.h"
#include "platform/TypesWindows.h"

namespace plateforme {

enum GenreControle {
  CTRL_STATIQUE,     // text label (SS_ styles)
  CTRL_EDITION,      // edit (ES_ styles)
  CTRL_BOUTON,       // push button (BS_DEFPUSHBUTTON, BS_PUSHLIKE, BS_ICON, BS_BITMAP)
  CTRL_CASE,         // check box
  CTRL_RADIO,        // radio button; WS_GROUP starts a new group
  CTRL_GROUPE,       // group box: frames the controls after it up to CTRL_FIN_GROUPE
  CTRL_FIN_GROUPE,   // end of the current group box (no window)
  CTRL_COMBO,        // combo box (CBS_DROPDOWN, CBS_DROPDOWNLIST, CBS_SORT)
  CTRL_LISTE,        // list box (LBS_SORT, LBS_NOTIFY, LBS_MULTIPLESEL, LBS_EXTENDEDSEL)
  CTRL_LISTE_VUE,    // list control (LVS_REPORT, LVS_SMALLICON, LVS_SINGLESEL...)
  CTRL_ARBRE,        // tree control (TVS_ styles)
  CTRL_CURSEUR,      // slider (TBS_ styles)
  CTRL_COMPTEUR,     // up-down arrows (UDS_ styles), joined to the field before it
  CTRL_PROGRESSION,  // progress bar
  CTRL_ZONE,         // area the program paints itself (swatches, previews)
};

// Layout hints (not window styles).
enum : UINT {
  DISP_MEME_LIGNE = 0x0001,   // on the same row as the control before it
  DISP_CACHE = 0x0002,        // hidden when the dialog opens
  DISP_LARGE = 0x0004,        // field spanning the whole row
  DISP_BOUTONS = 0x0008,      // push button of the bottom button row (even if not last)
  DISP_ECHANTILLON = 0x0010,  // the program paints a 10-pixel sample frame around it: kept clear
};

struct ControleModele {
  int id;
  GenreControle genre;
  const char* texte;  // CP1252; nullptr for none
  DWORD style = 0;    // control and WS_ styles (WS_GROUP, WS_DISABLED, ...)
  UINT disposition = 0;
  int largeur = 0;    // wanted width in average characters (0: by kind)
  int hauteur = 0;    // wanted height in text rows (lists, trees, areas; 0: by kind)
};

struct ModeleDialogue {
  UINT numero;
  const char* titre;  // caption (CP1252)
  const ControleModele* controles;
  int nombre;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // WS_VISIBLE: a modeless Create shows it
  int largeurMin = 0;  // client width and height at least (pixels), for dialogs
  int hauteurMin = 0;  // that paint samples beside their controls
};

// Template number -> template: those of resources/, then those registered.
const ModeleDialogue* TrouverModeleDialogue(UINT numero);

// Adds (or replaces) a template; tests use it for their own dialogs.
void EnregistrerModeleDialogue(const ModeleDialogue* modele);

// The templates of resources/, terminated by a nullptr entry.
extern const ModeleDialogue* const TableModelesDialogue[];

}  // namespace plateforme
