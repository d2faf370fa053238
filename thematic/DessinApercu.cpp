/*
 * Draws an editor's preview into the view's device context within a clip rectangle from the
 * origin, resetting the clip before and after drawing, then releases the context.
 */
#include "thematic/DessinApercu.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DC.h"
#include "thematic/LiensThematique.h"

void TracerApercu(const std::function<void(CDC*)>& dessin, int largeur, int hauteur) {
  CDC* dc = LiensCadreThematique.ObtenirDCVue();
  if (!dc) return;
  if (dessin) {
    dc->SelectClipRgn(nullptr);
    dc->IntersectClipRect(0, 0, largeur ? largeur : Environnement.LargeurEcran,
                          hauteur ? hauteur : Environnement.HauteurEcran);
    dessin(dc);
    dc->SelectClipRgn(nullptr);
  }
  LiensCadreThematique.LibererDCVue(dc);
}
