/*
 * Converts one position between two datums chosen from combos. OnConvertir reads and checks the
 * DMS fields and turns them into longitude and colatitude. It then runs either the Helmert
 * transform held in m_Helmert or a CMolodensky built from the two datums' differences, and writes
 * the result back as rounded DMS and height. OnMethode follows the method radios to switch the
 * Parameters button, and OnParametres opens the Helmert parameters. The combos are filled in
 * OnInitDialog, before any datum is read.
 */
#include "geodesy/DialogMapDatum.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/AngleDms.h"
#include "geodesy/DialogHelmert.h"
#include "geodesy/Molodensky.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cmath>

namespace {

// Rounds to the nearest thousandth, halves upward: 1.2346 gives floor(1235.1) / 1000 = 1.235, and
// -1.2345 gives -1.234.
double Arrondir3(double v) {
  return std::floor(v * 1000.0 + 0.5) / 1000.0;
}

// Each part must be in range and the whole angle, in minutes, at most limiteMinutes. With 10800,
// 180° 0' 0" passes but 180° 0' 0.5" fails (10800.008 minutes), though each part alone is within
// bounds.
bool AngleValide(int degres, int minutes, double secondes, double limiteMinutes, int limiteDegres) {
  return degres >= 0 && degres <= limiteDegres && minutes >= 0 && minutes <= 59 && secondes >= 0.0 && secondes < 60.0 &&
         degres * 60.0 + minutes + secondes / 60.0 <= limiteMinutes;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogMapDatum, CDialog)
ON_BN_CLICKED(IDC_CONVERTIR, &CDialogMapDatum::OnConvertir)
ON_BN_CLICKED(IDC_PREMIER_CHOIX, &CDialogMapDatum::OnMethode)
ON_BN_CLICKED(IDC_SECOND_CHOIX, &CDialogMapDatum::OnMethode)
ON_BN_CLICKED(IDC_UTM, &CDialogMapDatum::OnParametres)
END_MESSAGE_MAP()

CDialogMapDatum::CDialogMapDatum(CWnd* pParent) : CDialog(IDD_MAP_DATUM, pParent) {}

CDialogMapDatum::~CDialogMapDatum() = default;

void CDialogMapDatum::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PREMIER_CHOIX, m_BoutonMolodensky);
  DDX_Control(pDX, IDC_SECOND_CHOIX, m_BoutonHelmert);
  DDX_Control(pDX, IDC_UTM, m_BoutonParametres);
  DDX_Control(pDX, IDC_DATUM_FINAL, m_ComboFinal);
  DDX_Control(pDX, IDC_DATUM_SOURCE, m_ComboSource);
  DDX_Text(pDX, IDC_HAUTEUR, m_HauteurEntree);
  DDX_Text(pDX, IDC_HAUTEUR_SORTIE, m_HauteurSortie);
  DDX_Text(pDX, IDC_DEGRES_LAT, m_DegresLatitudeEntree);
  DDX_Text(pDX, IDC_DEGRES_LAT_SORTIE, m_DegresLatitudeSortie);
  DDX_Text(pDX, IDC_MINUTES_LAT, m_MinutesLatitudeEntree);
  DDX_Text(pDX, IDC_MINUTES_LAT_SORTIE, m_MinutesLatitudeSortie);
  DDX_Text(pDX, IDC_SECONDES_LAT, m_SecondesLatitudeEntree);
  DDX_Text(pDX, IDC_SECONDES_LAT_SORTIE, m_SecondesLatitudeSortie);
  // DDX_Radio stores the index within the group that starts at the named button, so 0 means North
  // (East below) and 1 South (West).
  DDX_Radio(pDX, IDC_LATITUDE_NORD, m_SudEntree);
  DDX_Radio(pDX, IDC_LATITUDE_NORD_SORTIE, m_SudSortie);
  DDX_Text(pDX, IDC_DEGRES_LONGITUDE, m_DegresLongitudeEntree);
  DDX_Text(pDX, IDC_DEGRES_LONGITUDE_SORTIE, m_DegresLongitudeSortie);
  DDX_Text(pDX, IDC_MINUTES_LONGITUDE, m_MinutesLongitudeEntree);
  DDX_Text(pDX, IDC_MINUTES_LONGITUDE_SORTIE, m_MinutesLongitudeSortie);
  DDX_Text(pDX, IDC_SECONDES_LONGITUDE, m_SecondesLongitudeEntree);
  DDX_Text(pDX, IDC_SECONDES_LONGITUDE_SORTIE, m_SecondesLongitudeSortie);
  DDX_Radio(pDX, IDC_LONGITUDE_EST, m_OuestEntree);
  DDX_Radio(pDX, IDC_LONGITUDE_EST_SORTIE, m_OuestSortie);
  DDX_Radio(pDX, IDC_PREMIER_CHOIX, m_Methode);
}

BOOL CDialogMapDatum::OnInitDialog() {
  // The base call has already exchanged data, so the method radio is checked directly here;
  // assigning m_Methode alone would not move it until the next exchange.
  CDialog::OnInitDialog();
  m_ComboSource.Remplir();
  m_ComboFinal.Remplir();
  m_ComboSource.SelectionnerDatum("PROVISIONAL SOUTH AMERICA 1956 (Mean Value)");
  m_ComboFinal.SelectionnerDatum("WGS 1984");
  m_Methode = 0;
  m_BoutonMolodensky.SetCheck(BST_CHECKED);
  // Parameters only serves Helmert, which the initial Molodensky choice leaves off.
  m_BoutonParametres.EnableWindow(FALSE);
  return TRUE;
}

void CDialogMapDatum::OnMethode() {
  if (!UpdateData(TRUE)) return;
  m_BoutonParametres.EnableWindow(m_Methode == 1);
}

void CDialogMapDatum::OnParametres() {
  // A refused field does not stop the parameters: they are the record's own,
  // which no field holds.
  (void)UpdateData(TRUE);
  CDialogHelmert dialogue(m_Helmert, this);
  dialogue.DoModal();
}

void CDialogMapDatum::OnConvertir() {
  if (!UpdateData(TRUE)) return;
  // A negative read from either combo ends the conversion without any message.
  if (m_ComboSource.LireDatum(m_DatumSource) < 0 || m_ComboFinal.LireDatum(m_DatumFinal) < 0) return;
  // The limits are totals in minutes, 180 and 90 degrees times 60; longitude is checked first, so
  // with both wrong only its message shows.
  if (!AngleValide(m_DegresLongitudeEntree, m_MinutesLongitudeEntree, m_SecondesLongitudeEntree, 10800.0, 180)) {
    AfxMessageBox(Environnement.Texte("Longitude incorrecte !", "Longitud incorrecta !", "Incorrect longitude !"),
                  MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  if (!AngleValide(m_DegresLatitudeEntree, m_MinutesLatitudeEntree, m_SecondesLatitudeEntree, 5400.0, 90)) {
    AfxMessageBox(Environnement.Texte("Latitude incorrecte !", "Latitud incorrecta !", "Incorrect latitude !"),
                  MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  double longitude, colatitude;
  ConvertirDmsEnLongitude(m_DegresLongitudeEntree, m_MinutesLongitudeEntree, m_SecondesLongitudeEntree, m_OuestEntree,
                          longitude);
  ConvertirDmsEnColatitude(m_DegresLatitudeEntree, m_MinutesLatitudeEntree, m_SecondesLatitudeEntree, m_SudEntree,
                           colatitude);
  double longitudeSortie, colatitudeSortie, hauteurSortie;
  if (m_Methode == 1) {
    // The datums are set again on every conversion, since the combos may have changed since the
    // last one.
    m_Helmert.DefinirDatums(m_DatumSource, m_DatumFinal);
    m_Helmert.Transformer(longitude, colatitude, m_HauteurEntree, longitudeSortie, colatitudeSortie, hauteurSortie);
  } else {
    // Each datum's shift is to WGS 84: source minus final goes from one to the other.
    const CEllipsoide& source = m_DatumSource.Ellipsoide;
    const CEllipsoide& cible = m_DatumFinal.Ellipsoide;
    CMolodensky molodensky;
    // Each DeltaA and DeltaF is WGS 84's value minus the ellipsoid's, so source minus target
    // equals the target's minus the source's. From Clarke 1880 (IGN) to WGS 84 the axis term is
    // 6378137 - 6378249.2 = -112.2 m.
    molodensky.Initialiser(source.DemiGrandAxe, source.E2, m_DatumSource.Dx - m_DatumFinal.Dx,
                           m_DatumSource.Dy - m_DatumFinal.Dy, m_DatumSource.Dz - m_DatumFinal.Dz,
                           source.DeltaA - cible.DeltaA, source.DeltaF - cible.DeltaF);
    molodensky.Transformer(longitude, colatitude, m_HauteurEntree, longitudeSortie, colatitudeSortie, hauteurSortie);
  }
  ConvertirLongitudeEnDms(longitudeSortie, m_DegresLongitudeSortie, m_MinutesLongitudeSortie, m_SecondesLongitudeSortie,
                          m_OuestSortie);
  ConvertirColatitudeEnDms(colatitudeSortie, m_DegresLatitudeSortie, m_MinutesLatitudeSortie, m_SecondesLatitudeSortie,
                           m_SudSortie);
  // Only seconds and height are rounded; degrees and minutes come back as whole numbers.
  m_SecondesLongitudeSortie = Arrondir3(m_SecondesLongitudeSortie);
  m_SecondesLatitudeSortie = Arrondir3(m_SecondesLatitudeSortie);
  m_HauteurSortie = Arrondir3(hauteurSortie);
  // The exchange rewrites every bound field, so the input fields also show the values just read.
  UpdateData(FALSE);
}
