/*
 * Holds the fixed Lambert zones in one constant table and writes a chosen zone into a projection
 * record. ChercherVarianteLambert finds a row by code. DefinirVarianteLambert copies into the
 * record the row's type, its ellipsoid and either its tangent or its secant parameters, then the
 * false origin, and finalises the record last.
 */
#include "geodesy/VariantesLambert.h"

#include "geodesy/Projection.h"

// Angles east and north unless a flag says otherwise; the French zones'
// central meridian is Paris, 2 degrees 20 minutes 14.025 seconds east.
#define PARIS 2, 20, 14.025, 0
// One CC zone from its latitude n: code n - 20, origin at n degrees, parallels at n-1 degrees 15
// minutes and n degrees 45 minutes, central meridian 3 degrees east, and a false northing that
// grows by a million per zone. CC(44) gives code 24, parallels 43 15 and 44 45, and a false
// northing of 3200000.
#define CC(n)                                                                                       \
  {                                                                                                 \
    22 + (n)-42, "Lambert CC" #n, 4, 7019, 3, 0, 0.0, 0, n, 0, 0.0, (n)-1, 15, n, 45, 0.0, 1700000, \
        1200000 + ((n)-42) * 1000000.0                                                              \
  }

// Rows follow the member order of VarianteLambert. Tangent rows leave the parallels at 0, and
// secant rows leave the scale factor at 0.0.
const VarianteLambert TableVariantesLambert[] = {
    {9, "Lambert I Nord", 3, 7011, PARIS, 49, 30, 0.0, 0, 0, 0, 0, 0.999877341, 600000, 200000},
    {10, "Lambert II Centre", 3, 7011, PARIS, 46, 48, 0.0, 0, 0, 0, 0, 0.99987742, 600000, 200000},
    {11, "Lambert III Sud", 3, 7011, PARIS, 44, 6, 0.0, 0, 0, 0, 0, 0.999877499, 600000, 200000},
    {12, "Lambert IV Corse", 3, 7011, PARIS, 42, 9, 54.0, 0, 0, 0, 0, 0.99994471, 234.358, 185361.369},
    {13, "Eurolambert", 3, 7022, PARIS, 46, 48, 0.0, 0, 0, 0, 0, 0.9998775, 600000, 2200000},
    {14, "Lambert extended", 3, 7011, PARIS, 46, 48, 0.0, 0, 0, 0, 0, 0.99987742, 600000, 2200000},
    {15, "Lambert Grand Champ", 4, 7011, PARIS, 42, 18, 0.0, 40, 30, 44, 6, 0.0, 600000, 600000},
    {16, "Lambert Mexico", 4, 7008, 102, 0, 0.0, 1, 24, 0, 0.0, 17, 30, 29, 30, 0.0, 2000000, 2000000},
    {18, "Lambert North Tunisia", 3, 7034, 9, 54, 0.0, 0, 36, 0, 0.0, 0, 0, 0, 0, 0.999625544, 500000, 300000},
    {19, "Lambert South Tunisia", 3, 7034, 9, 54, 0.0, 0, 33, 18, 0.0, 0, 0, 0, 0, 0.999625769, 500000, 300000},
    {20, "Lambert93", 4, 7019, 3, 0, 0.0, 0, 46, 30, 0.0, 44, 0, 49, 0, 0.0, 700000, 6600000},
    CC(42),
    CC(43),
    CC(44),
    CC(45),
    CC(46),
    CC(47),
    CC(48),
    CC(49),
    CC(50),
};
const int NombreVariantesLambert = sizeof TableVariantesLambert / sizeof TableVariantesLambert[0];

#undef CC
#undef PARIS

// Linear search, so the first row with the code wins.
const VarianteLambert* ChercherVarianteLambert(int code) {
  for (const VarianteLambert& v : TableVariantesLambert)
    if (v.Code == code) return &v;
  return nullptr;
}

int DefinirVarianteLambert(int code, CProjection& projection) {
  const VarianteLambert* v = ChercherVarianteLambert(code);
  // An unknown code returns here, before the record is touched.
  if (!v) return 0;
  CEllipsoide ellipsoide;
  ellipsoide.DefinirParCode(v->CodeEllipsoide);
  projection.DefinirType(v->Type);
  projection.DefinirEllipsoide(ellipsoide);
  // A tangent zone takes the scale factor and the origin. The parallels, always north and with no
  // seconds, are set only in the secant branch.
  if (v->Type == CProjection::TypeLambertTangente) {
    projection.DefinirFacteurEchelle(v->FacteurEchelle);
    projection.DefinirMeridienCentralDms(v->DegresMeridien, v->MinutesMeridien, v->SecondesMeridien, v->OuestMeridien);
    projection.DefinirLatitudeOrigineDms(v->DegresOrigine, v->MinutesOrigine, v->SecondesOrigine, 0);
  } else {
    projection.DefinirMeridienCentralDms(v->DegresMeridien, v->MinutesMeridien, v->SecondesMeridien, v->OuestMeridien);
    projection.DefinirLatitudeOrigineDms(v->DegresOrigine, v->MinutesOrigine, v->SecondesOrigine, 0);
    projection.DefinirParallele1Dms(v->DegresParallele1, v->MinutesParallele1, 0.0, 0);
    projection.DefinirParallele2Dms(v->DegresParallele2, v->MinutesParallele2, 0.0, 0);
  }
  projection.DefinirFausseOrigine(v->FausseAbscisse, v->FausseOrdonnee);
  // Comes after every parameter and the false origin are in the record.
  projection.Finaliser();
  return 1;
}
