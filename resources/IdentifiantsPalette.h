// Resource and command numbers of the colour palette and style dialogs.
#pragma once

// Templates.
#define IDD_COULEUR_CHOISIR 241
#define IDD_COULEUR_TRAME_CHOISIR 242
#define IDD_TEINTE 243
#define IDD_TEINTE_TRAME 244
#define IDD_COULEUR_CREER 245
#define IDD_COULEUR_MODIFIER 246
#define IDD_COULEUR_PERMUTER 247
#define IDD_COULEUR_BENDAY 248
#define IDD_COULEUR_CONTRASTE 249
#define IDD_COULEUR_DEGRADE 250
#define IDD_TRAIT_CHOISIR 310
#define IDD_COULEUR_CHARGER 251
#define IDD_COULEUR_SAUVER 252

// Controls of the palette library dialogs.
#define IDC_PALETTES_TITRE 1091
#define IDC_PALETTES_LISTE 1092
#define IDC_PALETTES_SUPPRIMER 1154
#define IDC_PALETTES_LIBELLE_NOM 1155
#define IDC_PALETTES_CADRE 1156
#define IDC_PALETTES_NOM 1363
#define IDC_PALETTES_IMPRIMER 1375

// Messages of the palette library (string table, one language).
#define IDS_PALETTE_SANS_NOM 61219
#define IDS_PALETTE_EXISTE 61220
#define IDS_PALETTE_SUPPRIMER 61221

// The Palette popup of the palette windows.
#define IDR_MENU_PALETTE 303

// Palette commands (the Display > Palette menu and the popup).
#define ID_PALETTE_THEMATIQUE 32571
#define ID_PALETTE_IMAGERIE 32572
#define ID_PALETTE_CHARGER 32573
#define ID_PALETTE_SAUVER 32574
#define ID_PALETTE_MODIFIER 32575
#define ID_PALETTE_PERMUTER 32576
#define ID_PALETTE_BENDAY 32577
#define ID_PALETTE_DEGRADE 32578
#define ID_PALETTE_CONTRASTE 32579
#define ID_PALETTE_CUBE 32581
#define ID_PALETTE_GRIS 32582
#define ID_PALETTE_NTSC 32583
#define ID_PALETTE_PSEUDO_COULEURS 32586
#define ID_PALETTE_TELECOULEUR 32587
#define ID_PALETTE_COMPOCOULEUR 32588
#define ID_PALETTE_BMP 32589
#define ID_PALETTE_GIF 32590
#define ID_PALETTE_OZV 32591

// Pictures of the line-style chooser's radio buttons: the five dash patterns,
// then five marks each at the start, the end and the middle.
#define IDB_MOTIF_PLEIN 186
#define IDB_MARQUE_DEBUT_AUCUNE 195
