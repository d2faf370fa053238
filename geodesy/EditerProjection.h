// The one way a user changes a projection record: by type code (a sheet of
// the type's page and the ellipsoid page), by Lambert zone code (fixed
// parameters, nothing shown), or directly for Web Mercator, decimal degrees
// and the unspecified projection.
#pragma once

class CDatum;
class CProjection;

// 1 when the record was changed and finalised; 0 when the sheet was
// cancelled or the code is not one of the program's (the record is then
// untouched). The datum only seeds the ellipsoid page's "From datum".
int EditerProjection(int type, CProjection& projection, const CDatum& datum);

int EditerProjectionGeographique(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionUtm(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionLambertTangente(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionLambertSecante(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionMercator(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionStereographique(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionOrthographique(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionAlbers(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionGauss(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionBonne(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionWebMercator(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionLambertAzimutale(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionMiller(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionDegresDecimaux(int type, CProjection& projection, const CDatum& datum);
int EditerProjectionInconnue(int type, CProjection& projection, const CDatum& datum);
