/*
 * Edits how a pixel representation is drawn from one attribute chosen in a tree. The attribute's
 * type code decides which mode radios are available: codes 1 and 5 allow colours/patterns with a
 * nominal legend, codes 6, 7 and 9 allow a gradient or shading, and code 8 allows RGB. Choosing an
 * attribute writes it into the record at once and, for codes 1 and 5, rebuilds the legend from the
 * attribute's values. OnOK writes the mode, and the sun azimuth, sun height and Z factor only in
 * shading mode. TypeAttribut bounds-checks the dictionary before anything dereferences it.
 */
#include "thematic/PageCartPixel.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/LectureDft.h"
#include "database/RepresentationPixel.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsExplorateur.h"
#include "thematic/DialogPalnomZone.h"
#include "thematic/DialogPalnumCouleurs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The labels and fields of shading are enabled or disabled together; any id without a control is
// skipped.
constexpr int kStatiquesEstompage[] = {IDC_STATIQUE_1051, IDC_STATIQUE_1052, IDC_STATIQUE_1053, IDC_STATIQUE_1054,
                                       IDC_STATIQUE_1055};
constexpr int kChampsEstompage[] = {IDC_AZIMUT_SOLEIL, IDC_HAUTEUR_SOLEIL, IDC_FACTEUR_Z};
// Legend entry n takes screen-palette entry 2 + n.
constexpr int kPremiereCouleurLegende = 2;

// A text cut to fit a field of n bytes.
void Copier(char* destination, std::size_t n, const char* source) {
  // n must be at least 1. For example, n = 4 and "abcdef" give "abc".
  std::size_t l = std::strlen(source);
  if (l > n - 1) l = n - 1;
  std::memcpy(destination, source, l);
  destination[l] = '\0';
}

bool Nominal(int type) { return type == 1 || type == 5; }
bool Numerique(int type) { return type == 6 || type == 7 || type == 9; }

const char* Prefixe() {
  return Environnement.Texte("Attribut à tracer : ", "Atributo a dibujar : ", "Attribute to draw : ");
}

}  // namespace

BEGIN_MESSAGE_MAP(CPageCartPixel, CPropertyPage)
ON_BN_CLICKED(IDC_MODE_COULEURS_TRAMES, &CPageCartPixel::OnChoixMode)
ON_BN_CLICKED(IDC_MODE_DEGRADE, &CPageCartPixel::OnChoixMode)
ON_BN_CLICKED(IDC_MODE_ESTOMPAGE, &CPageCartPixel::OnChoixMode)
ON_BN_CLICKED(IDC_MODE_RVB, &CPageCartPixel::OnChoixMode)
ON_NOTIFY(TVN_SELCHANGED, IDC_ARBRE_ATTRIBUTS, &CPageCartPixel::OnChoixAttribut)
ON_BN_CLICKED(IDC_LEGENDE_NOMINALE, &CPageCartPixel::OnLegendeNominale)
ON_BN_CLICKED(IDC_LEGENDE_NUMERIQUE, &CPageCartPixel::OnLegendeNumerique)
END_MESSAGE_MAP()

CPageCartPixel::CPageCartPixel() : CPropertyPage(IDD_PAGE_CART_PIXEL) {}

// The sun and Z values are copied whatever the mode. A stored attribute is looked up again by
// name: if it is gone, the mode becomes none; if its type is nominal, the mode becomes
// colours/patterns; otherwise the stored mode stays, and OnInitDialog later keeps it only if it is
// shading.
void CPageCartPixel::LireRepresentation(RepresentationPixel* representation, int nouvelle) {
  Representation = representation;
  Nouvelle = nouvelle;
  if (!representation) return;
  ModeDessin = representation->ModeDessin;
  AzimutSoleil = representation->AzimutSoleil;
  HauteurSoleil = representation->HauteurSoleil;
  FacteurZ = representation->FacteurZ;
  SessionBase* base = representation->Base;
  Relation = base ? base->ChercherRelation(representation->NomRelation) : 0;
  // An attribute is known by its name across dictionary changes.
  Attribut = 0;
  if (representation->Attribut > 0) {
    Attribut = Relation ? base->ChercherAttribut(Relation, representation->NomAttribut) : 0;
    representation->Attribut = Attribut;
    if (!Attribut) {
      representation->NomAttribut[0] = '\0';
      ModeDessin = kAucun;
    } else if (Nominal(TypeAttribut())) {
      ModeDessin = kCouleursTrames;
    }
  } else {
    ModeDessin = kAucun;
  }
}

int CPageCartPixel::TypeAttribut() const {
  SessionBase* base = Representation ? Representation->Base : nullptr;
  if (!base || Relation < 1 || Relation > base->NombreRelations || !base->Relations[Relation]) return 0;
  const RelationDico& r = *base->Relations[Relation];
  return Attribut >= 1 && Attribut <= r.NombreAttributs && r.Attributs[Attribut] ? r.Attributs[Attribut]->Type : 0;
}

void CPageCartPixel::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARBRE_ATTRIBUTS, Arbre);
  DDX_Radio(pDX, IDC_MODE_COULEURS_TRAMES, ModeDessin);
  DDX_Text(pDX, IDC_HAUTEUR_SOLEIL, HauteurSoleil);
  // Height must be 0..90, azimuth 0..359 and the Z factor 0..20. A failed check makes
  // UpdateData(TRUE) return FALSE, and the handlers then stop.
  DDV_MinMaxInt(pDX, HauteurSoleil, 0, 90);
  DDX_Text(pDX, IDC_AZIMUT_SOLEIL, AzimutSoleil);
  DDV_MinMaxInt(pDX, AzimutSoleil, 0, 359);
  DDX_Text(pDX, IDC_FACTEUR_Z, FacteurZ);
  DDV_MinMaxDouble(pDX, FacteurZ, 0.0, 20.0);
}

void CPageCartPixel::ActiverEstompage(bool actif) {
  for (int id : kChampsEstompage)
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif);
  for (int id : kStatiquesEstompage)
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif);
}

void CPageCartPixel::ActiverRadios(bool couleurs, bool degrade, bool estompage, bool rvb) {
  // Each radio id is dereferenced without a check.
  GetDlgItem(IDC_MODE_COULEURS_TRAMES)->EnableWindow(couleurs);
  GetDlgItem(IDC_MODE_DEGRADE)->EnableWindow(degrade);
  GetDlgItem(IDC_MODE_ESTOMPAGE)->EnableWindow(estompage);
  GetDlgItem(IDC_MODE_RVB)->EnableWindow(rvb);
}

void CPageCartPixel::AfficherAttribut(const char* nom) {
  const std::string texte =
      nom ? std::string(Prefixe()) + nom
          : std::string(Environnement.Texte("Attribut à tracer : aucun", "Atribut a dibujar : ninguno",
                                            "Attribute to draw : none"));
  GetDlgItem(IDC_LIBELLE_CHOIX)->SetWindowText(texte.c_str());
}

BOOL CPageCartPixel::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CPropertySheet* feuille = Feuille())
    if (CWnd* annuler = feuille->GetDlgItem(IDCANCEL)) annuler->EnableWindow(Nouvelle == 1);
  SessionBase* base = Representation ? Representation->Base : nullptr;
  Arbre.RemplirAttributs(base, Relation, kMasqueAttributs, Attribut);
  ActiverEstompage(false);
  const int type = TypeAttribut();
  // Type 0 (no usable attribute) disables every radio and both legend buttons. Otherwise the type
  // forces or keeps the mode as in LireRepresentation, and the numeric legend is offered only for
  // a gradient.
  if (!type) {
    AfficherAttribut(nullptr);
    ModeDessin = kAucun;
    ActiverRadios(false, false, false, false);
    GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
    GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
  } else {
    AfficherAttribut(Representation->NomAttribut);
    if (Nominal(type)) {
      ModeDessin = kCouleursTrames;
      ActiverRadios(true, false, false, false);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(TRUE);
      GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
    } else if (Numerique(type)) {
      ActiverRadios(false, true, true, false);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
      if (ModeDessin == kEstompage) {
        GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
        ActiverEstompage(true);
      } else {
        ModeDessin = kDegrade;
        GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(TRUE);
      }
    } else if (type == 8) {
      ModeDessin = kRvb;
      ActiverRadios(false, false, false, true);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
      GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartPixel::OnChoixMode() {
  // The mode radios decide which legend button is available; the shading fields are enabled only
  // for shading.
  if (!UpdateData(TRUE)) return;
  ActiverEstompage(false);
  GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(ModeDessin == kCouleursTrames);
  GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(ModeDessin == kDegrade);
  if (ModeDessin == kEstompage) ActiverEstompage(true);
  UpdateData(FALSE);
}

void CPageCartPixel::ReconstruireLegende() {
  // Representation must be non-null. At most the lesser of the cursor's value count and
  // dft::kEntreesLegende entries are built, each value text doubling as its label. A failed read
  // gives an empty entry, and a cursor that fails to open gives an empty legend. For example,
  // three values fill entries 0..2 with palette entries 2, 3 and 4.
  RepresentationPixel& r = *Representation;
  CurseurValeurs curseur;
  int n = 0;
  if (curseur.Ouvrir(r.Base, Relation, Attribut)) {
    char texte[128];
    for (; n < curseur.NombreValeurs && n < dft::kEntreesLegende; ++n) {
      if (!curseur.LireValeurSuivante(texte)) texte[0] = '\0';
      Copier(r.Valeurs[n], sizeof r.Valeurs[n], texte);
      Copier(r.Libelles[n], sizeof r.Libelles[n], texte);
      const int e = kPremiereCouleurLegende + n;
      // The colour packs red in the low byte, then green, then blue, as COLORREF requires.
      r.Couleurs[n] = static_cast<COLORREF>((PaletteEcran.Rouge[e] & 0xFF) | (PaletteEcran.Vert[e] & 0xFF) << 8 |
                                            (PaletteEcran.Bleu[e] & 0xFF) << 16);
    }
  }
  r.NombreValeurs = n;
}

void CPageCartPixel::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  // The exchange comes first, so an invalid sun or Z entry makes the page ignore the new
  // selection.
  if (!UpdateData(TRUE)) return;
  const int attribut = Arbre.AttributChoisi();
  if (attribut == Attribut || !Representation) return;
  Attribut = attribut;
  ActiverEstompage(false);
  RepresentationPixel& r = *Representation;
  const int type = TypeAttribut();
  if (!Attribut || !type) {
    ModeDessin = kAucun;
    r.Attribut = 0;
    r.NombreValeurs = 0;
    r.NomAttribut[0] = '\0';
    AfficherAttribut(nullptr);
    GetDlgItem(IDC_MODE_COULEURS_TRAMES)->EnableWindow(FALSE);
    GetDlgItem(IDC_MODE_DEGRADE)->EnableWindow(FALSE);
    GetDlgItem(IDC_MODE_ESTOMPAGE)->EnableWindow(FALSE);
    GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
    GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
  } else {
    // A non-zero type means TypeAttribut found the relation and the attribute, so this chain of
    // lookups is within bounds.
    const char* nom = r.Base->Relations[Relation]->Attributs[Attribut]->Nom;
    AfficherAttribut(nom);
    if (Nominal(type)) {
      ModeDessin = kCouleursTrames;
      ActiverRadios(true, false, false, false);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(TRUE);
      GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
      ReconstruireLegende();
    } else if (Numerique(type)) {
      ModeDessin = kDegrade;
      ActiverRadios(false, true, true, false);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
      GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(TRUE);
    } else if (type == 8) {
      ModeDessin = kRvb;
      ActiverRadios(false, false, false, true);
      GetDlgItem(IDC_LEGENDE_NOMINALE)->EnableWindow(FALSE);
      GetDlgItem(IDC_LEGENDE_NUMERIQUE)->EnableWindow(FALSE);
    }
    // The index and name are written into the record for every non-zero type, whichever branch ran
    // above.
    r.Attribut = Attribut;
    CopierTronque(r.NomAttribut, sizeof r.NomAttribut, nom);
  }
  UpdateData(FALSE);
}

void CPageCartPixel::OnLegendeNominale() {
  // The editor's OK writes into the representation itself.
  CDialogPalnomZone editeur(this);
  editeur.LireRepresentationPixel(Representation);
  editeur.DoModal();
}

void CPageCartPixel::OnLegendeNumerique() {
  // The editor works on the record, which the exchange does not set.
  (void)UpdateData(TRUE);
  // The editor's OK writes into the representation itself.
  CDialogPalnumCouleurs editeur(this);
  editeur.LireRepresentationPixel(Representation);
  editeur.DoModal();
}

BOOL CPageCartPixel::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // A negative mode means no mode radio is checked; the user is warned, but the page may still be
  // left.
  if (ModeDessin < 0) {
    AfxMessageBox(Environnement.Texte("Aucun mode de dessin choisi. La relation ne sera pas dessinée.",
                                      "Aucun modo de dibujo elejido. La relación no sera dibujada.",
                                      "No drawing mode selected. The relation will not be displayed."),
                  MB_OK | MB_ICONEXCLAMATION);
    return CPropertyPage::OnKillActive();
  }
  if (!Attribut) {
    AfxMessageBox(Environnement.Texte("Veuillez choisir un attribut.", "Por favor, elija un atributo!",
                                      "No attribute selected !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartPixel::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) {
    Representation->ModeDessin = ModeDessin;
    // The sun and Z values reach the record only in shading mode; in other modes the record keeps
    // its earlier values.
    if (ModeDessin == kEstompage) {
      Representation->AzimutSoleil = AzimutSoleil;
      Representation->HauteurSoleil = HauteurSoleil;
      Representation->FacteurZ = FacteurZ;
    }
  }
  CPropertyPage::OnOK();
}
