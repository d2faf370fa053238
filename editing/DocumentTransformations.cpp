// Whole-document transforms: datum changes, displacement, rounding.
#include "document/DocumentVecteur.h"

#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"

namespace {

// Types 1 and 2 get point applied to each object's x,y pair in Coordonnees, and types 2 and 3 get
// arc applied to each non-null arc, so a type 2 document receives both; any other type is left
// unchanged.
template <class Transformer, class ParArc>
void TransformerDocument(CDocumentVecteur& doc, Transformer point, ParArc arc) {
  if ((doc.TypeGraphique == 1 || doc.TypeGraphique == 2) && doc.Coordonnees)
    for (int i = 0; i < doc.NombreObjets; ++i) {
      // Pairs are interleaved, so object 3 reads x at 6 and y at 7; the size_t cast keeps 2*i from
      // overflowing int.
      double& x = doc.Coordonnees[2 * static_cast<std::size_t>(i)];
      double& y = doc.Coordonnees[2 * static_cast<std::size_t>(i) + 1];
      point(x, y);
    }
  if (doc.TypeGraphique == 2 || doc.TypeGraphique == 3)
    for (int i = 0; i < doc.NombreArcs; ++i)
      if (doc.Arcs[i]) arc(*doc.Arcs[i]);
}

}  // namespace

int CDocumentVecteur::ChangerDatumMolodensky(CMolodensky& molodensky) {
  TransformerDocument(
      *this,
      [&](double& x, double& y) {
        double h;
        // The height goes in as zero and the height that comes out is dropped; x and y serve as
        // both input and output.
        molodensky.Transformer(x, y, 0.0, x, y, h);
      },
      [&](CArc& arc) { arc.ChangerDatumMolodensky(molodensky); });
  Modifie = ARedessiner = 1;
  ViderJournal();
  return 0;
}

int CDocumentVecteur::ChangerDatumHelmert(const CHelmert& helmert) {
  TransformerDocument(
      *this,
      [&](double& x, double& y) {
        double h;
        helmert.Transformer(x, y, 0.0, x, y, h);
      },
      [&](CArc& arc) { arc.ChangerDatumHelmert(helmert); });
  Modifie = ARedessiner = 1;
  ViderJournal();
  return 0;
}

void CDocumentVecteur::DeplacerDocument(double dx, double dy) {
  // A document of arcs without any centroid moves too.
  if (NombreObjets <= 0 && NombreArcs <= 0) return;
  TransformerDocument(
      *this,
      [&](double& x, double& y) {
        double X, Y;
        // Each centroid is projected, shifted by dx, dy in projected units and converted back,
        // while each arc shifts itself.
        Liens.GeoVersProjection(x, y, X, Y);
        Liens.ProjectionVersGeo(X + dx, Y + dy, x, y);
      },
      [&](CArc& arc) { arc.Deplacer(dx, dy); });
  ViderJournal();
  Modifie = ARedessiner = 1;
  LiensVue.InvaliderVue();
}

void CDocumentVecteur::ArrondirSommets(int precision) {
  if (TypeGraphique != 2 && TypeGraphique != 3) return;
  // NombreArcs is reread on each pass, so it falls with every deletion and the loop still stops at
  // the last arc.
  for (int i = 0; i < NombreArcs;) {
    if (!Arcs[i]) {
      ++i;
      continue;
    }
    Arcs[i]->ArrondirCoordonnees(precision);
    if (Arcs[i]->NombreSommets < 2)
      SupprimerArc(i);  // the next arc takes this index
    else
      ++i;
  }
  ViderJournal();
}
