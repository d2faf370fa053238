/*
 * Lists the projection types in the interface language and stores each entry's numeric type code
 * as item data, so selecting and reading go by code rather than by position. Remplir must run
 * before SelectionnerType or LireType can find anything.
 */
#include "geodesy/ComboProjection.h"

#include "commun/EnvironnementAffichage.h"

namespace {

// One list entry: the type code kept as item data, then its label in French, Spanish and English,
// the order in which Environnement.Texte takes them.
struct EntreeProjection {
  int Code;
  const char* Francais;
  const char* Espagnol;
  const char* Anglais;
};

// Repeats one label for all three languages, for names that stay the same in each.
#define MEME(texte) texte, texte, texte
const EntreeProjection Entrees[] = {
    {100, "Degrés décimaux", "Grados decimales", "Decimal degrees"},
    {1, "Géographique (Equi-rectangulaire)", "Geográfica (equirectangular)", "Geographical (Equirectangular)"},
    {2, "UTM ou TM", "UTM o TM", "UTM or TM"},
    {5, MEME("Mercator")},
    {31, "Web Mercator", "WebMercator", "WebMercator"},
    {38, "Miller cylindrique", "Miller cilindríca", "Miller cylindrical"},
    {3, "Lambert tangente", "Lambert tangential", "Lambert tangential"},
    {4, "Lambert sécante", "Lambert secante", "Lambert secant"},
    {22, MEME("Lambert CC42")},
    {23, MEME("Lambert CC43")},
    {24, MEME("Lambert CC44")},
    {25, MEME("Lambert CC45")},
    {26, MEME("Lambert CC46")},
    {27, MEME("Lambert CC47")},
    {28, MEME("Lambert CC48")},
    {29, MEME("Lambert CC49")},
    {30, MEME("Lambert CC50")},
    {9, "Lambert I Nord", "Lambert I Norte", "Lambert I North"},
    {10, "Lambert II Centre", "Lambert II Centro", "Lambert II Center"},
    {11, "Lambert III Sud", "Lambert III Sur", "Lambert III South"},
    {12, "Lambert IV Corse", "Lambert IV Corse", "Lambert IV Corsica"},
    {13, MEME("Lambert Eurolambert")},
    {14, MEME("Lambert Etendu")},
    {15, MEME("Lambert Grand Champ")},
    {20, MEME("Lambert93")},
    {16, "Lambert Mexique", "Lambert Mexico", "Lambert Mexico"},
    {18, "Lambert Nord Tunisie", "Lambert Nord Tunisie", "Lambert North Tunisia"},
    {19, "Lambert Sud Tunisie", "Lambert Sud Tunisie", "Lambert South Tunisia"},
    {6, "Stéréographique", "Stereográfica", "Stereographic"},
    {34, MEME("Lambert Azimutale Equal Area")},
    {7, "Orthographique", "Ortográfica", "Orthographic"},
    {8, "Albers Equivalente", "Albers Equivalente", "Albers Equivalent"},
    {17, "Conforme de Gauss-Kruger (TM)", "Conforme de Gauss-Kruger (TM)", "Gauss-Kruger conformal (TM)"},
    {21, "Projection de Bonne", "Proyección de Bonne", "Bonne Projection"},
    {999, "Inconnue", "Desconocida", "Unknow"},
};
#undef MEME

}  // namespace

CComboProjection::~CComboProjection() = default;

void CComboProjection::Remplir() {
  ResetContent();
  for (const EntreeProjection& e : Entrees) {
    // AddString returns where the entry landed, which is not the table order if the box sorts, so
    // the code is attached to that index rather than to the loop position.
    int index = AddString(Environnement.Texte(e.Francais, e.Espagnol, e.Anglais));
    SetItemData(index, static_cast<DWORD_PTR>(e.Code));
  }
}

void CComboProjection::SelectionnerType(int code) {
  Clear();
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<int>(GetItemData(i)) == code) {
      SetCurSel(i);
      return;
    }
}

int CComboProjection::LireType() {
  int index = GetCurSel();
  if (index < 0) return -1;
  // No table code is negative, so -1 cannot be mistaken for a real type.
  return static_cast<int>(GetItemData(index));
}
