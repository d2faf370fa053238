/*
 * Edits a CProjection in place through one property sheet per projection family. Each editor seeds
 * its type page and a CPageEllipsoide from the record and shows them with MontrerFeuille. Only on
 * OK does it write type, ellipsoid, parameters and false origin, calling Finaliser last. The
 * families share helpers and differ in which parameters their page carries, while EditerProjection
 * routes a type code to one editor or to DefinirVarianteLambert. A cancelled sheet returns 0, and
 * nothing has been written by then, since every write comes after DoModal returns.
 */
#include "geodesy/EditerProjection.h"

#include "geodesy/Datum.h"
#include "geodesy/PageEllipsoide.h"
#include "geodesy/PageGauss.h"
#include "geodesy/PageLambertsecante.h"
#include "geodesy/PageLamberttangente.h"
#include "geodesy/PageMC.h"
#include "geodesy/PageMCPT.h"
#include "geodesy/PageUtm.h"
#include "geodesy/Projection.h"
#include "geodesy/VariantesLambert.h"
#include "resources/IdentifiantsGeodesie.h"

namespace {

// The sheet of one projection type: its page, then the ellipsoid page, no
// Help and no Apply button. True when the user confirmed.
bool MontrerFeuille(CPropertySheet& feuille, CPropertyPage& page, CPageEllipsoide& ellipsoide) {
  // The sheet and both pages drop their Help flag and the sheet hides Apply, so OK and Cancel are
  // the only ways out.
  feuille.m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  feuille.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  page.m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
  ellipsoide.m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
  // The order sets the tabs: the type's page first, the ellipsoid second; the pages belong to the
  // caller and must outlive DoModal.
  feuille.AddPage(&page);
  feuille.AddPage(&ellipsoide);
  return feuille.DoModal() == IDOK;
}

bool MontrerFeuille(UINT titre, CPropertyPage& page, CPageEllipsoide& ellipsoide) {
  // The sheet lives only through DoModal here; the pages stay the caller's.
  CPropertySheet feuille(titre);
  return MontrerFeuille(feuille, page, ellipsoide);
}

// Every page has the central meridian; most have the latitude of the origin.
template <class Page>
void AppliquerMeridien(CProjection& p, const Page& page) {
  p.DefinirMeridienCentralDms(page.m_DegresMeridien, page.m_MinutesMeridien, page.m_SecondesMeridien,
                              page.m_OuestMeridien);
}

template <class Page>
void AppliquerLatitudeOrigine(CProjection& p, const Page& page) {
  p.DefinirLatitudeOrigineDms(page.m_DegresLatitude, page.m_MinutesLatitude, page.m_SecondesLatitude,
                              page.m_SudLatitude);
}

// Geographic, Mercator and Miller: the central meridian only.
int EditerMeridienCentral(UINT titre, int type, CProjection& projection, const CDatum& datum) {
  // The page carries no false origin, so Geographic and Mercator keep the record's current one.
  CPageMC page(projection.LireMeridienCentralDms());
  CPageEllipsoide ellipsoide(projection.Ellipsoide.Code, datum);
  if (!MontrerFeuille(titre, page, ellipsoide)) return 0;
  projection.DefinirType(type);
  projection.DefinirEllipsoide(ellipsoide.m_Ellipsoide);
  AppliquerMeridien(projection, page);
  // Miller alone has its false origin reset to zero.
  if (type == CProjection::TypeMiller) projection.DefinirFausseOrigine(0.0, 0.0);
  // As in every editor here, Finaliser runs once, after the last setter.
  projection.Finaliser();
  return 1;
}

// Tangent Lambert and Gauss-Kruger.
template <class Page>
int EditerTangente(CPropertySheet& feuille, int type, CProjection& projection, const CDatum& datum) {
  // The sheet is passed in rather than built from a resource ID, because the Gauss caller titles
  // it with a plain string.
  double x, y;
  projection.LireFausseOrigine(x, y);
  // Both page types take the same five values: meridian, origin latitude, scale factor and false
  // origin x, y.
  Page page(projection.LireMeridienCentralDms(), projection.LireLatitudeOrigineDms(), projection.FacteurEchelle, x, y);
  CPageEllipsoide ellipsoide(projection.Ellipsoide.Code, datum);
  if (!MontrerFeuille(feuille, page, ellipsoide)) return 0;
  projection.DefinirType(type);
  projection.DefinirEllipsoide(ellipsoide.m_Ellipsoide);
  // Unlike the secant and tangent-point editors, this one takes the scale factor from the page.
  projection.DefinirFacteurEchelle(page.m_FacteurEchelle);
  AppliquerMeridien(projection, page);
  AppliquerLatitudeOrigine(projection, page);
  projection.DefinirFausseOrigine(page.m_X, page.m_Y);
  projection.Finaliser();
  return 1;
}

// Secant Lambert and Albers.
int EditerSecante(UINT titre, int type, CProjection& projection, const CDatum& datum) {
  double x, y;
  projection.LireFausseOrigine(x, y);
  // The secant page has no scale factor; both parallels are seeded from the record.
  CPageLambertsecante page(projection.LireMeridienCentralDms(), projection.LireLatitudeOrigineDms(),
                           projection.LireParallele1Dms(), projection.LireParallele2Dms(), x, y);
  CPageEllipsoide ellipsoide(projection.Ellipsoide.Code, datum);
  if (!MontrerFeuille(titre, page, ellipsoide)) return 0;
  projection.DefinirType(type);
  projection.DefinirEllipsoide(ellipsoide.m_Ellipsoide);
  AppliquerMeridien(projection, page);
  AppliquerLatitudeOrigine(projection, page);
  // The page has one North/South choice: the origin's serves both parallels.
  projection.DefinirParallele1Dms(page.m_DegresParallele1, page.m_MinutesParallele1, page.m_SecondesParallele1,
                                  page.m_SudLatitude);
  projection.DefinirParallele2Dms(page.m_DegresParallele2, page.m_MinutesParallele2, page.m_SecondesParallele2,
                                  page.m_SudLatitude);
  projection.DefinirFausseOrigine(page.m_X, page.m_Y);
  projection.Finaliser();
  return 1;
}

// Stereographic, orthographic, Lambert azimuthal and Bonne: central
// meridian, tangent point and its coordinates.
int EditerPointTangent(UINT titre, int type, CProjection& projection, const CDatum& datum, double x, double y) {
  // The false origin comes from the caller, so Bonne can offer its own rather than the record's.
  CPageMCPT page(projection.LireMeridienCentralDms(), projection.LireLatitudeOrigineDms(), x, y);
  CPageEllipsoide ellipsoide(projection.Ellipsoide.Code, datum);
  if (!MontrerFeuille(titre, page, ellipsoide)) return 0;
  projection.DefinirType(type);
  projection.DefinirEllipsoide(ellipsoide.m_Ellipsoide);
  // The check reads the page before anything reaches the record, so a Bonne origin of 0° 0' 0" is
  // stored as 0° 0' 30", in the hemisphere the page chose.
  if (type == CProjection::TypeBonne && page.m_DegresLatitude == 0 && page.m_MinutesLatitude == 0 &&
      page.m_SecondesLatitude == 0.0)
    page.m_SecondesLatitude = 30.0;  // Bonne is undefined on the equator itself
  AppliquerMeridien(projection, page);
  AppliquerLatitudeOrigine(projection, page);
  projection.DefinirFausseOrigine(page.m_X, page.m_Y);
  projection.Finaliser();
  return 1;
}

int EditerPointTangent(UINT titre, int type, CProjection& projection, const CDatum& datum) {
  double x, y;
  projection.LireFausseOrigine(x, y);
  return EditerPointTangent(titre, type, projection, datum, x, y);
}

}  // namespace

int EditerProjectionGeographique(int type, CProjection& projection, const CDatum& datum) {
  return EditerMeridienCentral(IDS_PROJECTION_GEOGRAPHIQUE, type, projection, datum);
}

int EditerProjectionMercator(int type, CProjection& projection, const CDatum& datum) {
  return EditerMeridienCentral(IDS_PROJECTION_MERCATOR, type, projection, datum);
}

int EditerProjectionMiller(int type, CProjection& projection, const CDatum& datum) {
  return EditerMeridienCentral(IDS_PROJECTION_MILLER, type, projection, datum);
}

int EditerProjectionUtm(int type, CProjection& projection, const CDatum& datum) {
  // When the record is not already UTM, the page offers 500000, 0 instead of the other
  // projection's false origin; the meridian and scale factor are still seeded from the record.
  double x = 500000.0, y = 0.0;
  if (projection.TypeEffectif() == CProjection::TypeUtm) projection.LireFausseOrigine(x, y);
  CPageUtm page(projection.LireMeridienCentralDms(), projection.FacteurEchelle, x, y);
  CPageEllipsoide ellipsoide(projection.Ellipsoide.Code, datum);
  if (!MontrerFeuille(IDS_PROJECTION_UTM, page, ellipsoide)) return 0;
  projection.DefinirType(type);
  projection.DefinirEllipsoide(ellipsoide.m_Ellipsoide);
  projection.DefinirFacteurEchelle(page.m_FacteurEchelle);
  // The UTM page carries no origin latitude, so none is applied here.
  AppliquerMeridien(projection, page);
  projection.DefinirFausseOrigine(page.m_X, page.m_Y);
  projection.Finaliser();
  return 1;
}

int EditerProjectionLambertTangente(int type, CProjection& projection, const CDatum& datum) {
  // The title here is a resource string; for Gauss it is a literal, and the template takes either
  // sheet.
  CPropertySheet feuille(IDS_PROJECTION_LAMBERT_TANGENTE);
  return EditerTangente<CPageLamberttangente>(feuille, type, projection, datum);
}

int EditerProjectionGauss(int type, CProjection& projection, const CDatum& datum) {
  CPropertySheet feuille("Conforme de Gauss");
  return EditerTangente<CPageGauss>(feuille, type, projection, datum);
}

int EditerProjectionLambertSecante(int type, CProjection& projection, const CDatum& datum) {
  return EditerSecante(IDS_PROJECTION_LAMBERT_SECANTE, type, projection, datum);
}

int EditerProjectionAlbers(int type, CProjection& projection, const CDatum& datum) {
  return EditerSecante(IDS_PROJECTION_ALBERS, type, projection, datum);
}

int EditerProjectionStereographique(int type, CProjection& projection, const CDatum& datum) {
  return EditerPointTangent(IDS_PROJECTION_STEREOGRAPHIQUE, type, projection, datum);
}

int EditerProjectionOrthographique(int type, CProjection& projection, const CDatum& datum) {
  return EditerPointTangent(IDS_PROJECTION_ORTHOGRAPHIQUE, type, projection, datum);
}

int EditerProjectionLambertAzimutale(int type, CProjection& projection, const CDatum& datum) {
  return EditerPointTangent(IDS_PROJECTION_LAMBERT_AZIMUTALE, type, projection, datum);
}

int EditerProjectionBonne(int type, CProjection& projection, const CDatum& datum) {
  // The sheet offers the false origin of the Bonne formulas, not the record's.
  return EditerPointTangent(IDS_PROJECTION_BONNE, type, projection, datum, 0.0, 2700.0);
}

// No sheet is shown and no Finaliser call follows here; type and datum are ignored, and the result
// is always 1.
int EditerProjectionWebMercator(int, CProjection& projection, const CDatum&) {
  projection.DefinirWebMercator();
  return 1;
}

int EditerProjectionDegresDecimaux(int, CProjection& projection, const CDatum&) {
  // Neither this nor the unspecified projection shows a sheet; both always return 1.
  projection.DefinirType(CProjection::TypeDegresDecimaux);
  projection.Finaliser();
  return 1;
}

int EditerProjectionInconnue(int, CProjection& projection, const CDatum&) {
  projection.DefinirType(CProjection::TypeInconnue);
  projection.Finaliser();
  return 1;
}

// Each named type goes to its editor, with the same code passed on as the type to set.
int EditerProjection(int type, CProjection& projection, const CDatum& datum) {
  switch (type) {
    case CProjection::TypeGeographique:
      return EditerProjectionGeographique(type, projection, datum);
    case CProjection::TypeUtm:
      return EditerProjectionUtm(type, projection, datum);
    case CProjection::TypeLambertTangente:
      return EditerProjectionLambertTangente(type, projection, datum);
    case CProjection::TypeLambertSecante:
      return EditerProjectionLambertSecante(type, projection, datum);
    case CProjection::TypeMercator:
      return EditerProjectionMercator(type, projection, datum);
    case CProjection::TypeStereographique:
      return EditerProjectionStereographique(type, projection, datum);
    case CProjection::TypeOrthographique:
      return EditerProjectionOrthographique(type, projection, datum);
    case CProjection::TypeAlbers:
      return EditerProjectionAlbers(type, projection, datum);
    case CProjection::TypeGauss:
      return EditerProjectionGauss(type, projection, datum);
    case CProjection::TypeBonne:
      return EditerProjectionBonne(type, projection, datum);
    case CProjection::TypeWebMercator:
      return EditerProjectionWebMercator(type, projection, datum);
    case CProjection::TypeLambertAzimutale:
      return EditerProjectionLambertAzimutale(type, projection, datum);
    case CProjection::TypeMiller:
      return EditerProjectionMiller(type, projection, datum);
    case CProjection::TypeDegresDecimaux:
      return EditerProjectionDegresDecimaux(type, projection, datum);
    case CProjection::TypeInconnue:
      return EditerProjectionInconnue(type, projection, datum);
    default:
      // The Lambert zones (9-16, 18-20, 22-30); any other code does nothing.
      return DefinirVarianteLambert(type, projection);
  }
}
