/*
 * Builds the geometric pens of the relation drawers and holds two texts shared by them. Tirets
 * turns a style code into a dash. Creer chooses the end caps, converts the thickness to pixels
 * with the environment's bounded conversion, and caps the width at pixelsMax.
 */
#include "database/PlumesRelation.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/MessageBox.h"

namespace plumes {

namespace {

UINT Tirets(int style) {
  // Style 203 gives 3, a dash-dot. A negative code leaves a negative remainder, which falls to
  // solid.
  switch (style % 100) {
    case 1: return PS_DOT;
    case 2: return PS_DASH;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

void Creer(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc, bool rondSiPlein,
           int pixelsMax = 100) {
  LOGBRUSH brosse{BS_SOLID, couleur, 0};
  const UINT tirets = Tirets(style);
  // Round ends are given only to solid lines drawn for outlines.
  const UINT bouts = tirets == PS_SOLID && rondSiPlein ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT;
  const int largeur = Environnement.ConvertirTailleBornee(epaisseur, dc);
  // The width is the smaller of the converted size and pixelsMax: a conversion giving 140 pixels
  // with the default cap makes a 100-pixel pen.
  plume.CreatePen(static_cast<int>(PS_GEOMETRIC | tirets | bouts), largeur < pixelsMax ? largeur : pixelsMax,
                  &brosse);
}

}  // namespace

void CreerPlumeContour(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc) {
  Creer(plume, couleur, epaisseur, style, dc, true);
}

void CreerPlumeLigne(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc) {
  Creer(plume, couleur, epaisseur, style, dc, false);
}

void CreerPlumeLigneBornee(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc, int pixelsMax) {
  Creer(plume, couleur, epaisseur, style, dc, false, pixelsMax);
}


void AfficherModalitesDifferentes(CDC* dc) {
  // When printing, the message is skipped so that no dialog stops the output.
  if (Environnement.TesterImpression(dc)) return;
  AfxMessageBox(Environnement.Texte(
                    "Les modalités de la palette choisie sont différentes des modalités que vous souhaitez afficher. "
                    "\nVeuillez vérifier le nom et le nombre de modalités. ",
                    "Las modalidades de la paleta elegida son distintas a aquellas modalidades que desea desplegar. "
                    "\nRevise el nombre o el número de modalidades. ",
                    "The categories from the selected palette do not match the categories you want to display. "
                    "\nPlease, check categories name or number. "),
                MB_OK | MB_ICONEXCLAMATION);
}

const char* TexteValeurManquante() {
  return Environnement.Texte("valeur manquante", "valor desconocido", "unknown value");
}

}  // namespace plumes
