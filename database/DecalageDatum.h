// The shift of positions from one datum to another, as the georeferenced
// images and the web tiles make it.
#pragma once

#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/ListeHelmert.h"
#include "geodesy/Molodensky.h"

// The shift of positions from one datum to another: a Helmert
// transformation of the built-in list, else a Molodensky shift from both
// datums' known shifts to WGS 84, else none.
class DecalageDatum {
 public:
  void Appliquer(double& longitude, double& colatitude) {
    double l = longitude, c = colatitude, h = 0.0;
    if (m_genre == kHelmert)
      m_helmert.Transformer(longitude, colatitude, 0.0, l, c, h);
    else if (m_genre == kMolodensky)
      m_molodensky.Transformer(longitude, colatitude, 0.0, l, c, h);
    longitude = l, colatitude = c;
  }
  // Sets the two directions between a source datum and a target datum.
  static void Preparer(const CDatum& source, const CDatum& cible, DecalageDatum& aller, DecalageDatum& retour) {
    aller.m_genre = retour.m_genre = kAucun;
    if (!ComparerNomsDatum(source, cible)) return;
    const CListeHelmert liste;
    const int i = liste.Chercher(source.Code, cible.Code);
    if (i >= 0) {
      double p[7];
      liste.LireParametres(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
      aller.m_helmert.DefinirParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
      aller.m_helmert.DefinirEllipsoides(source.Ellipsoide.DemiGrandAxe, source.Ellipsoide.E2,
                                         cible.Ellipsoide.DemiGrandAxe, cible.Ellipsoide.E2);
      retour.m_helmert = aller.m_helmert;
      retour.m_helmert.Inverser();
      aller.m_genre = retour.m_genre = kHelmert;
    } else if (source.DecalagesDonnes && cible.DecalagesDonnes) {
      const CEllipsoide& es = source.Ellipsoide;
      const CEllipsoide& ec = cible.Ellipsoide;
      aller.m_molodensky.Initialiser(es.DemiGrandAxe, es.E2, source.Dx - cible.Dx, source.Dy - cible.Dy,
                                     source.Dz - cible.Dz, es.DeltaA - ec.DeltaA, es.DeltaF - ec.DeltaF);
      retour.m_molodensky.Initialiser(ec.DemiGrandAxe, ec.E2, cible.Dx - source.Dx, cible.Dy - source.Dy,
                                      cible.Dz - source.Dz, ec.DeltaA - es.DeltaA, ec.DeltaF - es.DeltaF);
      aller.m_genre = retour.m_genre = kMolodensky;
    }
  }

 private:
  enum { kAucun, kHelmert, kMolodensky };
  int m_genre = kAucun;
  CHelmert m_helmert;
  CMolodensky m_molodensky;
};
