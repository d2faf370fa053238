// What the projection pages share: the exchange of an angle's three edits,
// the refusals of an angle out of its half-turn or quarter-turn, the UTM
// zone of a central meridian and the usual factors of transverse projections.
#pragma once

class CComboBox;
class CDataExchange;

// The three edits of an angle with their checks: degrees 0 to degresMax,
// minutes 0 to 59, seconds 0 to 59.9999, in that order.
void EchangerAngle(CDataExchange* pDX, int idDegres, int idMinutes, int idSecondes, int degresMax, int& degres,
                   int& minutes, double& secondes);

// The central meridian: its angle (up to 180 degrees), then East/West.
void EchangerMeridien(CDataExchange* pDX, int& degres, int& minutes, double& secondes, int& ouest);

// The latitude of the origin: its angle (up to degresMax), then North/South.
void EchangerLatitude(CDataExchange* pDX, int degresMax, int& degres, int& minutes, double& secondes, int& sud);

// The coordinates of the origin, each from 0 to maximum.
void EchangerOrigine(CDataExchange* pDX, double& x, double& y, double maximum);

// True when the meridian is within a half-turn; otherwise "Error in
// longitude !" in the interface language, and false.
bool VerifierMeridien(int degres, int minutes, double secondes);

// True when the latitude is within a quarter-turn; otherwise "Error in
// latitude !" in the interface language, and false.
bool VerifierLatitude(int degres, int minutes, double secondes);

// Index in the zone list ("1" to "60", then "no") of the UTM zone whose
// central meridian is exactly the angle; 60 ("no") when there is none.
enum { IndexSansZoneUtm = 60 };
int IndexZoneUtm(int degres, int minutes, double secondes, int ouest);

// DDX_Text for the number typed in the edit part of a combo box: the same
// exchange and the same message, with the focus left on the combo when the
// text does not read as a number or a check on it fails.
void EchangerTexteCombo(CDataExchange* pDX, int id, double& valeur);

// The scale factors usual for transverse projections, added to the list in
// their fixed order and formats.
void AjouterFacteursTransverses(CComboBox& combo);

