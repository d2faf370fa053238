/*
 * Builds a WMS map of the current view. OnInitDialog fills the server combo and shows the screen's
 * approximate scale. OnChoixServeur and OnOuvrir fetch the capabilities of the chosen address, and
 * LireCapacites and InsererCouche mirror the reader's layers as a tree. OnAjouter and the Delete
 * key keep Selection in step with the chosen list. OnOK filters Selection against the view's box
 * and scale, picks an image format and a reference system, downloads the map through RequeteWMS,
 * writes a description of the image and leaves its final path in CheminResultat.
 */
#include "webmaps/DialogWMS.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/ImageAffichee.h"
#include "database/SessionBase.h"
#include "geodesy/CrsEpsg.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Curseur.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsWeb.h"
#include "webmaps/RequeteWMS.h"
#include "webmaps/ServeursWMS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Rough metres per degree of latitude, used to turn the view's degrees per pixel into a ground
// size.
constexpr double kMetresParDegre = 111111.0;
constexpr double kTaillePixel = 0.00028;  // metres, the standard rendering pixel

// True only when both are geographic or both are Mercator; any other pair is left untouched by
// RegleMeridien.
bool MemeFamille(const CProjection& a, const CProjection& b) {
  return (a.Type == CProjection::TypeGeographique && b.Type == CProjection::TypeGeographique) ||
         (a.Type == CProjection::TypeMercator && b.Type == CProjection::TypeMercator);
}

// A candidate geographic or Mercator system takes the database's central
// meridian, so that only the datum and the kind are compared.
void RegleMeridien(CProjection& candidate, const CProjection& base) {
  if (!MemeFamille(candidate, base)) return;
  candidate.DefinirMeridienCentral(base.MeridienCentral);
  candidate.Finaliser();
}

// The four values fill the format's four conversions, and the result is cut to 199 characters.
std::string Format(const char* format, double a, double b, double c, double d) {
  char texte[200];
  std::snprintf(texte, sizeof texte, format, a, b, c, d);
  return texte;
}

std::string Entier(int n) { return std::to_string(n); }

}  // namespace

BEGIN_MESSAGE_MAP(CDialogWMS, CDialog)
ON_CBN_SELCHANGE(IDC_WMS_SERVEURS, &CDialogWMS::OnChoixServeur)
ON_BN_CLICKED(IDC_WMS_OUVRIR, &CDialogWMS::OnOuvrir)
ON_BN_CLICKED(IDC_WMS_AJOUTER, &CDialogWMS::OnAjouter)
ON_NOTIFY(NM_DBLCLK, IDC_WMS_COUCHES, &CDialogWMS::OnDoubleClicArbre)
END_MESSAGE_MAP()

CDialogWMS::CDialogWMS(CWnd* parent) : CDialog(IDD_WMS, parent) {}

void CDialogWMS::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WMS_SERVEURS, ComboServeurs);
  DDX_Control(pDX, IDC_WMS_COUCHES, ArbreCouches);
  DDX_Control(pDX, IDC_WMS_CHOISIES, ListeChoisies);
  DDX_Control(pDX, IDC_WMS_STYLES, ListeStyles);
  DDX_Text(pDX, IDC_WMS_ADRESSE, Adresse);
  DDX_Text(pDX, IDC_WMS_NOM_IMAGE, NomImage);
  DDX_Text(pDX, IDC_WMS_ECHELLE, TexteEchelle);
}

// Rounds down to a step of one hundredth of the value's power of ten: 23456 falls in the band
// above 10000, step 100, giving 23400. Values of 1000 or less come back unchanged.
double CDialogWMS::ArrondirEchelle(double d) {
  double pas = 0;
  if (d > 10000000)
    pas = 100000;
  else if (d > 1000000)
    pas = 10000;
  else if (d > 100000)
    pas = 1000;
  else if (d > 10000)
    pas = 100;
  else if (d > 1000)
    pas = 10;
  return pas > 0 ? std::floor(d / pas) * pas : d;
}

bool CDialogWMS::EchelleAcceptee(const WMSLayer& c, double denominateur, double diagonale) {
  double m = 0, maximum = 0, valeur = 0;
  // Scale denominators take precedence over the scale hint when a layer has both; a layer with
  // neither always passes.
  if (c.AvecEchelles) {
    m = c.EchelleMin, maximum = c.EchelleMax, valeur = denominateur;
  } else if (c.AvecScaleHint) {
    m = c.ScaleHintMin, maximum = c.ScaleHintMax, valeur = diagonale;
  } else {
    return true;
  }
  // With no upper bound only the minimum is tested, and without widening.
  if (maximum <= 0) return valeur >= m;
  // The bounds are widened by a quarter, so a view a little beyond them
  // still gets the layer.
  const double bas = m - 0.25 * (maximum - m);
  const double haut = maximum + 0.25 * (maximum - bas);
  return bas <= valeur && valeur <= haut;
}

BOOL CDialogWMS::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kNombreServeursWms; ++i) {
    const int k = ComboServeurs.AddString(NomServeurWms(i));
    ComboServeurs.SetItemData(k, static_cast<DWORD_PTR>(i));
  }
  ComboServeurs.SetCurSel(-1);
  Adresse = "none";
  ListeChoisies.ResetContent();
  Selection.clear();
  CheminResultat.clear();
  const SessionBase& base = BaseOuverte;
  const int largeur = Environnement.LargeurClient;
  // Without an open view, a projection or a client width, the scale text stays as it was.
  if (base.FenetreEtudeCourante && base.ProjectionBase && largeur > 0) {
    const CFenetreEtude& f = *base.FenetreEtudeCourante;
    double x1, y1, x2, y2;
    // The view's left and right edges at its first vertical bound. Coordinates are minutes of arc,
    // the second one being 5400 minus latitude in minutes, as OnOK's conversions show.
    base.ProjectionBase->ConvertirGeoVersProjection(f.Emprise[0] + f.Fenetre[0], f.Emprise[1] - f.Fenetre[1], x1, y1);
    base.ProjectionBase->ConvertirGeoVersProjection(f.Emprise[0] + f.Fenetre[2], f.Emprise[1] - f.Fenetre[3], x2, y2);
    // Ground width over screen width in metres at 0.28 mm a pixel: 2800 m across 1000 pixels gives
    // 2800 / 0.28 = 10000, a scale of 1/10000.
    const double d = ArrondirEchelle((x2 - x1) / (largeur * kTaillePixel));
    char texte[120];
    std::snprintf(texte, sizeof texte, "Echelle approximative de l'écran : 1/%.0f", d);
    TexteEchelle = texte;
  }
  UpdateData(FALSE);
  return TRUE;
}

void CDialogWMS::OnChoixServeur() {
  if (!UpdateData(TRUE)) return;
  const int choix = ComboServeurs.GetCurSel();
  if (choix >= 0) {
    // The item data, not the list position, carries the built-in server's index, so the mapping
    // holds however the combo orders its names.
    Adresse = AdresseServeurWms(static_cast<int>(ComboServeurs.GetItemData(choix))).c_str();
    UpdateData(FALSE);
    UpdateWindow();
  }
  // Called even when nothing is chosen, so a typed address is opened too.
  OnOuvrir();
}

void CDialogWMS::OnOuvrir() {
  // Clearing the reader frees the layers that tree items and Selection point to, so all three are
  // emptied together before anything else runs.
  Lecteur.ClearLayers();
  ArbreCouches.DeleteAllItems();
  ListeChoisies.ResetContent();
  Selection.clear();
  // Tested before UpdateData, so this sees the address from the last exchange.
  if (Adresse.IsEmpty()) {
    AfxMessageBox("Veuillez indiquer l'adresse d'un serveur.");
    return;
  }
  if (!UpdateData(TRUE)) return;
  const int choix = ComboServeurs.GetCurSel();
  // The chosen server's name becomes the default image name; with no server chosen the name stays
  // as it stood.
  if (choix >= 0) ComboServeurs.GetLBText(choix, NomImage);
  UpdateData(FALSE);
  LireCapacites();
}

void CDialogWMS::LireCapacites() {
  CWaitCursor attente;
  if (!UpdateData(TRUE)) return;
  RequeteWMS requete(Adresse.GetString());
  // The reader parses only after a successful download, and the tree is filled only when both
  // steps succeed; the wait cursor covers both.
  if (!requete.GetCapabilities()) {
    AfxMessageBox("La requête getCapabilities a échouée !");
  } else if (!Lecteur.ReadCapabilities()) {
    AfxMessageBox("La lecture des collections a échouée !");
  } else {
    for (const auto& couche : Lecteur.Couches) InsererCouche(couche.get(), TVI_ROOT);
  }
}

// Only named layers can be asked for: the others are shown without data.
void CDialogWMS::InsererCouche(WMSLayer* couche, HTREEITEM parent) {
  const HTREEITEM element = ArbreCouches.InsertItem(couche->Titre.c_str(), parent, TVI_LAST);
  // An unnamed layer keeps item data 0, which OnAjouter reads as nothing to add.
  if (couche->Nomme) ArbreCouches.SetItemData(element, reinterpret_cast<DWORD_PTR>(couche));
  for (const auto& enfant : couche->Enfants) InsererCouche(enfant.get(), element);
}

void CDialogWMS::OnAjouter() {
  const HTREEITEM element = ArbreCouches.GetSelectedItem();
  if (!element) return;
  auto* couche = reinterpret_cast<WMSLayer*>(ArbreCouches.GetItemData(element));
  if (!couche) return;
  // No duplicate check: the same layer may be added twice, and the list's entries stay in
  // Selection's order.
  ListeChoisies.AddString(couche->Titre.c_str());
  Selection.push_back(couche);
}

void CDialogWMS::OnDoubleClicArbre(NMHDR*, LRESULT* resultat) {
  // A double click adds the selected layer exactly as the add button does.
  if (resultat) *resultat = 0;
  OnAjouter();
}

void CDialogWMS::RemplirChoisies() {
  ListeChoisies.ResetContent();
  for (const WMSLayer* c : Selection) ListeChoisies.AddString(c->Titre.c_str());
}

BOOL CDialogWMS::PreTranslateMessage(MSG* pMsg) {
  // Only key presses aimed at the chosen-layers list are handled here; every other message takes
  // the normal path.
  if (pMsg->message == WM_KEYDOWN && ListeChoisies.GetSafeHwnd() && pMsg->hwnd == ListeChoisies.GetSafeHwnd()) {
    if (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) {
      ListeChoisies.SetFocus();
    } else if (pMsg->wParam == VK_DELETE) {
      const int i = ListeChoisies.GetCurSel();
      // List index i is Selection index i because RemplirChoisies rebuilds the list from
      // Selection. After deleting the last of five entries, the selection moves to the new last
      // one, index 3.
      if (i >= 0 && static_cast<std::size_t>(i) < Selection.size()) {
        Selection.erase(Selection.begin() + i);
        RemplirChoisies();
        const int n = static_cast<int>(Selection.size());
        if (n > 0) ListeChoisies.SetCurSel(i < n ? i : n - 1);
      }
    }
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogWMS::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The list's count equals Selection's size, so an empty list means there is nothing to request.
  if (ListeChoisies.GetCount() == 0) {
    AfxMessageBox(Environnement.Texte("Aucune carte sélectionnée !", "Ningun mapa seleccionado !", "No layer selected!"));
    return;
  }
  // The name is joined to the temporary directory and the image replaces a
  // file of the same name: a path is not a name.
  const std::string nom = NomImage.GetString();
  // A name holding a slash, a backslash or ".." is refused, as is an empty one.
  if (nom.empty() || nom.find_first_of("/\\") != std::string::npos || nom.find("..") != std::string::npos) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour l'image à créer !",
                                      "Ud debe indicar un nombre para la imagen a crear !",
                                      "No name for the map image!"));
    return;
  }
  const WMSServerInfo* serveur = Lecteur.Serveur.get();
  std::string format, extension;
  if (serveur) {
    // The first format mentioning png wins at once. Otherwise the last jpeg or tiff format seen
    // wins, so {"image/jpeg", "image/tiff"} gives tiff.
    for (const std::string& f : serveur->Formats) {
      if (f.find("png") != std::string::npos) {
        format = "image/png", extension = ".png";
        break;
      }
      if (f.find("jpeg") != std::string::npos) format = "image/jpeg", extension = ".jpg";
      if (f.find("tiff") != std::string::npos) format = "image/tiff", extension = ".tif";
    }
  }
  if (format.empty()) {
    AfxMessageBox(Environnement.Texte(
        "Ce serveur ne supporte pas le format d'image demandé par l'application (jpg, tiff, png).",
        "Este servidor no puede crear imagen del tipo requerido (jpg, tiff, png).",
        "This server cannot create jpg,tiff,or png images."));
    return;
  }
  SessionBase& base = BaseOuverte;
  // Without a view or a projection, the dialog stays open with no message.
  if (!base.FenetreEtudeCourante || !base.ProjectionBase) return;
  const std::string image = std::string(base.RepertoireTemporaire) + "/" + nom;

  // The view in degrees.
  const CFenetreEtude& f = *base.FenetreEtudeCourante;
  // Folds a longitude into -180..180 once: 190 becomes -170 and -200 becomes 160.
  auto replier = [](double l) { return l > 180.0 ? l - 360.0 : l < -180.0 ? l + 360.0 : l; };
  const double ouest = replier((f.Emprise[0] + f.Fenetre[0]) / 60.0);
  double est = replier((f.Emprise[0] + f.Fenetre[2]) / 60.0);
  // A view across 180 degrees keeps its east beyond 180: the width stays
  // positive.
  if (est < ouest) est += 360.0;
  // Vertical minutes count downward from 5400, so subtracting from 5400 gives latitude in minutes
  // before the division by 60.
  const double sud = (5400.0 - f.Emprise[1] + f.Fenetre[1]) / 60.0;
  const double nord = (5400.0 - f.Emprise[1] + f.Fenetre[3]) / 60.0;
  const int hauteur = Environnement.HauteurClient;
  // An empty or inverted view, or a zero height, also stops here without a message.
  if (hauteur <= 0 || nord <= sud) return;
  // Pixels are square in degrees. With 1 degree over 500 rows, a pixel is 0.002 degrees, about
  // 222.2 m, which gives a denominator near 793651 and a diagonal near 314.3 m.
  const double degresParPixel = (nord - sud) / hauteur;
  const double metresParPixel = degresParPixel * kMetresParDegre;
  const double diagonale = metresParPixel * std::sqrt(2.0);
  const double denominateur = metresParPixel / kTaillePixel;
  // The width in pixels keeps that square pixel; the projected branch below may replace it.
  int largeur = static_cast<int>((est - ouest) / degresParPixel);

  // Layers visible in the view at its scale.
  std::string couches;
  int acceptees = 0;
  bool precedente = true;
  for (const WMSLayer* c : Selection) {
    // A layer without its own geographic box reuses the previous layer's whole verdict, box and
    // scale together. A first layer without a box passes the box test.
    bool boite = precedente;
    if (c->BoiteGeo) boite = est > c->Ouest && ouest <= c->Est && nord > c->Sud && c->Nord >= sud;
    precedente = boite && EchelleAcceptee(*c, denominateur, diagonale);
    if (!precedente) continue;
    // Names are joined with commas in Selection's order, accepted repeats included.
    if (acceptees++) couches += ',';
    couches += c->Nom;
  }
  if (acceptees == 0) {
    AfxMessageBox(Environnement.Texte("Aucun layer n'a pu être sélectionné à cette échelle et dans cette fenêtre !",
                                      "Con esta escala, ninguno layer a podido ser elegido !",
                                      "No layer selected at this scale in this geographical window !"));
    return;
  }
  // The count of remaining layers is shown only when some were dropped.
  if (static_cast<std::size_t>(acceptees) < Selection.size()) {
    char texte[120];
    std::snprintf(texte, sizeof texte,
                  Environnement.Texte("%d layer(s) sélectionné(s).", "%d layer(s) elegido(s).", "%d layer(s) selected."),
                  acceptees);
    AfxMessageBox(texte, MB_OK | MB_ICONINFORMATION);
  }

  CWaitCursor attente;
  RequeteWMS requete(Adresse.GetString());
  // The reference system: the database's own when the server lists its
  // code, else geographic WGS 84.
  CDatum datumRequete;
  CProjection projectionRequete;
  // Starts from EPSG:4326. If no server code matches, both the request and the description use
  // this system.
  AppliquerCrsEpsg(4326, datumRequete, projectionRequete);
  CProjection& projectionBase = *base.ProjectionBase;
  // Gives the request system the base's meridian, so that a geographic base compares with it by
  // datum only.
  RegleMeridien(projectionRequete, projectionBase);
  CDatum datumBase;
  // An unrecognised base datum is treated as WGS 84 for the comparisons below.
  if (base.DatumReconnu)
    datumBase = base.DatumBase;
  else
    datumBase.InitialiserWgs84();
  std::string srs = "EPSG:4326";
  double x1 = ouest, y1 = sud, x2 = est, y2 = nord;
  // A geographic base on the request's datum already matches 4326, so the server's codes are not
  // searched.
  const bool geographiqueWgs84 = projectionBase.Type == CProjection::TypeGeographique &&
                                 std::strcmp(datumBase.Nom.GetString(), datumRequete.Nom.GetString()) == 0;
  if (!geographiqueWgs84 && serveur) {
    for (int i = 0; i < static_cast<int>(serveur->Srs.size()); ++i) {
      const int code = serveur->CodeEpsg(i, false);
      if (code <= 0) continue;
      CDatum d;
      CProjection p;
      // A code is kept only when its datum equals the base's and, once its meridian is aligned,
      // its whole projection equals the base's.
      if (!AppliquerCrsEpsg(code, d, p) || !d.EstEgal(datumBase)) continue;
      RegleMeridien(p, projectionBase);
      if (!p.EstEgale(projectionBase)) continue;
      char texte[32];
      // Width 4 pads only codes shorter than four digits; a four-digit code prints unchanged.
      std::snprintf(texte, sizeof texte, "EPSG:%4d", code);
      srs = texte;
      datumRequete = datumBase;
      projectionRequete = projectionBase;
      // The view's corners move into the base's own coordinates, and the width is redrawn from
      // their ratio: 500 rows over a box twice as wide as tall give 1000 columns.
      projectionBase.ConvertirGeoVersProjection(ouest * 60.0, 5400.0 - 60.0 * sud, x1, y1);
      projectionBase.ConvertirGeoVersProjection(est * 60.0, 5400.0 - 60.0 * nord, x2, y2);
      if (y2 > y1) largeur = static_cast<int>(hauteur * (x2 - x1) / (y2 - y1));
      break;
    }
  }
  // WMS 1.3 keeps the axis order of the EPSG definition: latitude first for
  // a geographic system.
  const std::string& version = serveur->Version;
  // Only versions starting "1.3" swap the axes; 1.1.1 always sends x first.
  const bool latitudeDAbord = version.compare(0, 3, "1.3") == 0 && projectionRequete.Type == CProjection::TypeGeographique;
  const std::string boite =
      latitudeDAbord ? Format("%f,%f,%f,%f", y1, x1, y2, x2) : Format("%f,%f,%f,%f", x1, y1, x2, y2);

  std::string chemin;
  // The file is first written under the bare name. On success, chemin receives the name with the
  // extension that matches the returned type.
  if (!requete.GetMap(image, version, couches, srs, boite, Entier(largeur), Entier(hauteur), format, "", "true",
                      "0xffffff", "", &chemin)) {
    AfxMessageBox(Environnement.Texte("Le téléchargement de la carte a échoué.", "Le téléchargement de la carte a échoué.",
                                      "Map download failed."));
    return;
  }

  // The description: the view's lower-left and upper-left corners in the
  // request's system.
  double xBas, yBas, xHaut, yHaut;
  // Converted with the request's projection, so the description is in the same system as the map.
  projectionRequete.ConvertirGeoVersProjection(f.Emprise[0] + f.Fenetre[0], f.Emprise[1] - f.Fenetre[1], xBas, yBas);
  projectionRequete.ConvertirGeoVersProjection(f.Emprise[0] + f.Fenetre[0], f.Emprise[1] - f.Fenetre[3], xHaut, yHaut);
  CVecteurProjection vecteur;
  projectionRequete.ExporterVecteur(vecteur);
  // The first number passed is the height of one pixel in the request's units, (yHaut - yBas) /
  // hauteur.
  EcrireDescriptionImage(image.c_str(), (yHaut - yBas) / hauteur, 1, xBas, yBas, largeur, hauteur, 8,
                         datumRequete.Nom.GetString(), vecteur);
  // CheminResultat is set only on this successful path, just before the dialog closes.
  attente.Restore();
  CheminResultat = chemin;
  CDialog::OnOK();
}
