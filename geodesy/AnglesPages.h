// What the projection pages share: the refusals of an angle out of its
// half-turn or quarter-turn, and the UTM zone of a central meridian.
#pragma once

// "Error in longitude !" / "Error in latitude !" in the interface language.
void AfficherLongitudeInvalide();
void AfficherLatitudeInvalide();

// The angle in arc-minutes: degrees x 60 + minutes + seconds / 60.
double MinutesDArc(int degres, int minutes, double secondes);

// Index in the zone list ("1" to "60", then "no") of the UTM zone whose
// central meridian is exactly the angle; 60 ("no") when there is none.
enum { IndexSansZoneUtm = 60 };
int IndexZoneUtm(int degres, int minutes, double secondes, int ouest);

class CDataExchange;

// DDX_Text for the number typed in the edit part of a combo box: the same
// exchange and the same message, with the focus left on the combo when the
// text does not read as a number or a check on it fails.
void EchangerTexteCombo(CDataExchange* pDX, int id, double& valeur);
