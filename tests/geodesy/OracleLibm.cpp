// The sources of the projection record, compiled a second time under
// another class name with the arc and circular functions taken from libm.
#define VANTREL_TRIGONOMETRIE_LIBM
#define CProjection CProjectionLibm
#include "geodesy/Projection.cpp"
#include "geodesy/ProjectionTransformations.cpp"
#undef CProjection

#include "tests/geodesy/OracleLibm.h"

void ConvertirAvecLibm(CVecteurProjection& vecteur, bool direct, const double* u, const double* v, int nombre,
                       double* a, double* b) {
  CProjectionLibm p;
  p.ImporterVecteur(vecteur);
  for (int i = 0; i < nombre; ++i) {
    if (direct)
      p.ConvertirGeoVersProjection(u[i], v[i], a[i], b[i]);
    else
      p.ConvertirProjectionVersGeo(u[i], v[i], a[i], b[i]);
  }
}
