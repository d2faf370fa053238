/*
 * Paints the view and keeps Environnement's client size and the cursor in step with it. Each
 * OnDraw first copies the document's background canvas, or fills the background colour when there
 * is none. With a database open it then lays down, in order, the Cartotheque, the grid, the scale
 * bar, the zone fill, the document, the labels, the digitising buffer, the distance line and the
 * current tool's drag feedback, so each later layer covers the earlier ones. All state lives in
 * process-wide objects (Environnement, Preferences, DocumentCourant, BaseOuverte and the two
 * TamponSaisie buffers); the view keeps none of its own.
 */
#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "commun/TracesVue.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/FermeturesZones.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/Couleur.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "shell/Cartotheque.h"
#include "shell/DessinVue.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/ActionsPalettes.h"
#include "shell/OutilsVue.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_DYNCREATE(CVantrelView, CView)

BEGIN_MESSAGE_MAP(CVantrelView, CView)
  ON_WM_SIZE()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// Cursor resources of the tools.
constexpr int kCurseurZoomPlus = 171;
constexpr int kCurseurZoomMoins = 172;
constexpr int kCurseurDeplacement = 174;
constexpr int kCurseurSaisieNoir = 175;
constexpr int kCurseurSaisieBlanc = 176;

// Palette entries of the labels and of the distance line.
constexpr int kEntreeTexte = 236;
constexpr int kEntreeFondTexte = 255;
constexpr int kEntreeDistance = 251;
// The fill colours of classes: the thematic range.
constexpr int kPremiereEntreeThematique = 2;
constexpr int kEntreesThematiques = 100;

// True inside the drawing limit: from (0, 0) inclusive up to LimiteDessin exclusive. A label whose
// anchor falls outside it is skipped.
bool DansLimite(int x, int y) {
  return x >= 0 && x < Environnement.LimiteDessin.x && y >= 0 && y < Environnement.LimiteDessin.y;
}

}  // namespace

CVantrelView::CVantrelView() = default;
CVantrelView::~CVantrelView() = default;

BOOL CVantrelView::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// Stores the new client size in Environnement, which the fill, the paint fallback and the
// arrow-key bounds read. The canvas itself is not resized here.
void CVantrelView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CRect r;
  GetClientRect(&r);
  Environnement.LargeurClient = r.Width();
  Environnement.HauteurClient = r.Height();
  // The fill image was written for the old size: read with the new width,
  // its rows would shear.
  DocumentCourant.ARedessiner = 1;
}

// Only the digitising, zoom and pan tools have cursors of their own; every other mode, and the
// case of no frame, falls back to the class library's cursor. A Preferences.Curseur other than 0
// or 1 returns TRUE without setting any cursor, so the current one stays.
BOOL CVantrelView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  const int mode = CadrePrincipal ? CadrePrincipal->ModeOutil : ModeAucun;
  int ressource = 0;
  switch (mode) {
    case ModeSaisiePoint:
    case ModeSaisieArc:
      if (Preferences.Curseur == 0)
        ressource = kCurseurSaisieNoir;
      else if (Preferences.Curseur == 1)
        ressource = kCurseurSaisieBlanc;
      else
        return TRUE;
      break;
    case ModeZoomPlus: ressource = kCurseurZoomPlus; break;
    case ModeZoomMoins: ressource = kCurseurZoomMoins; break;
    case ModeDeplacementVue: ressource = kCurseurDeplacement; break;
    default: return CView::OnSetCursor(pWnd, nHitTest, message);
  }
  ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(ressource)));
  return TRUE;
}

// Reads the file as pairs "colour count", one run per pair; a row ends once its runs reach W, and
// colour 0 leaves a run unfilled. Example with W = 10: the pairs 0 3 and 5 7 leave x 0-2 bare and
// paint x 3-9 with class 5. A failed read or a negative count stops the drawing where it stands.
void CVantrelView::TracerRemplissage(CDC* dc, std::FILE* fichier) {
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  const PreferencesGlobales& p = Preferences;
  // Fill modes 0 and 4 paint every class in CouleurZones. The other modes map class c to entries
  // 2-101, cycling every 100 classes: class 5 gives entry 6, and class 101 gives entry 2 again.
  const bool couleurUnique = p.ModeRemplissageZones == 0 || p.ModeRemplissageZones == 4;
  // A non-zero orientation mirrors both axes about the client size, so (x, y) is drawn at (W - x,
  // H - y).
  const bool retourne = Environnement.Orientation != 0;
  auto couleurClasse = [&](int c) -> COLORREF {
    return couleurUnique ? p.CouleurZones : PALETTEINDEX((c - 1) % kEntreesThematiques + kPremiereEntreeThematique);
  };
  auto point = [&](int x, int y, int& px, int& py) {
    px = retourne ? W - x : x;
    py = retourne ? H - y : y;
  };
  if (p.CouleursTransparentes) {
    // One pixel in four: even rows, even columns.
    for (int ligne = 0; ligne < H; ++ligne) {
      int x = 0;
      while (x < W) {
        int c, n;
        if (std::fscanf(fichier, "%d %d%*c", &c, &n) != 2 || n < 0) return;
        // Odd rows are still read, which keeps the file in step, but nothing is drawn on them. k
        // starts at x % 2 so that only even columns are painted: a run at x = 3 of length 4 paints
        // x = 4 and 6.
        if (c > 0 && ligne % 2 == 0) {
          const COLORREF couleur = couleurClasse(c);
          for (int k = x % 2; k < n; k += 2) {
            int px, py;
            point(x + k, ligne, px, py);
            dc->SetPixelV(px, py, couleur);
          }
        }
        x += n;
      }
    }
    return;
  }
  // Pens made once: one per palette entry, and the single fill colour.
  auto stylos = std::make_unique<CPen[]>(256);
  CPen styloUnique(PS_SOLID, 1, p.CouleurZones);
  // Creating the 256 pens once lets each run select a pen by palette entry instead of creating one
  // per run. In single-colour mode the pens are left uncreated and only styloUnique is used.
  if (!couleurUnique)
    for (int k = 0; k < 256; ++k) stylos[static_cast<std::size_t>(k)].CreatePen(PS_SOLID, 1, PALETTEINDEX(k));
  CPen* ancien = dc->SelectObject(&styloUnique);
  for (int ligne = 0; ligne < H; ++ligne) {
    int x = 0, px, py;
    // Each row starts with a MoveTo to its left end. A filled run is then a LineTo to its end and
    // a bare run only a MoveTo, so consecutive runs join. Unmirrored, LineTo stops short of its
    // end point, which is the first pixel after the run, so a run paints exactly its n pixels.
    point(0, ligne, px, py);
    dc->MoveTo(px, py);
    while (x < W) {
      int c, n;
      if (std::fscanf(fichier, "%d %d%*c", &c, &n) != 2 || n < 0) {
        // The previous pen goes back into the DC before returning, because the pens selected here
        // are destroyed on return.
        dc->SelectObject(ancien);
        return;
      }
      x += n;
      point(x, ligne, px, py);
      if (c > 0) {
        if (!couleurUnique)
          dc->SelectObject(&stylos[static_cast<std::size_t>((c - 1) % kEntreesThematiques + kPremiereEntreeThematique)]);
        dc->LineTo(px, py);
      } else {
        dc->MoveTo(px, py);
      }
    }
  }
  dc->SelectObject(ancien);
}

// Draws zone numbers first, then values, then keys, in the palette's text entry on an opaque text
// background with the stock variable font. Each object writes its zone's number at the first
// object of that zone, so a zone with several objects has its number written at the same spot once
// per object.
void CVantrelView::TracerEtiquettes(CDC* dc) {
  const CMainFrame* cadre = CadrePrincipal;
  if (!cadre) return;
  CDocumentVecteur& doc = DocumentCourant;
  // Zone numbers need their option and a zones document (TypeGraphique 2). With none of the three
  // options on, the method returns before touching the DC.
  const bool numeros = cadre->AfficherNumerosZones && doc.TypeGraphique == 2;
  if (!numeros && !cadre->AfficherValeurs && !cadre->AfficherCles) return;
  CGdiObject* anciennePolice = dc->SelectStockObject(ANSI_VAR_FONT);
  dc->SetTextColor(PALETTEINDEX(kEntreeTexte));
  dc->SetBkColor(PALETTEINDEX(kEntreeFondTexte));
  dc->SetBkMode(OPAQUE);
  char texte[CDocumentVecteur::MaxTailleCle + 64];
  if (numeros) {
    // One index for every label: the first object of each zone number.
    IndexZones index;
    index.Construire(doc);
    for (int i = 0; i < doc.NombreObjets; ++i) {
      const int zone = doc.NumerosZones[i];
      const int premier = index.PremierObjet(zone);
      if (premier < 0) continue;
      int x, y;
      doc.PositionEcranObjet(premier, x, y);
      if (!DansLimite(x, y)) continue;
      std::snprintf(texte, sizeof texte, "%-d", zone);
      dc->TextOut(x - 4, y - 6, texte, static_cast<int>(std::strlen(texte)));
    }
  }
  for (int genre = 0; genre < 2; ++genre) {
    const bool valeurs = genre == 0;
    if (valeurs ? !cadre->AfficherValeurs : !cadre->AfficherCles) continue;
    for (int i = 0; i < doc.NombreObjets; ++i) {
      int x, y;
      doc.PositionEcranObjet(i, x, y);
      if (!DansLimite(x, y)) continue;
      char cle[CDocumentVecteur::MaxTailleCle + 2];
      double valeur = 0.0;
      doc.LireCleValeur(i, cle, valeur);
      if (valeurs) {
        // %lf gives six decimals, for example 12.500000, which SupprimerZerosDecimaux then trims.
        std::snprintf(texte, sizeof texte, "%lf", valeur);
        SupprimerZerosDecimaux(texte);
      } else {
        CopierTronque(texte, sizeof texte, cle);
      }
      const int n = static_cast<int>(std::strlen(texte));
      const CSize t = dc->GetTextExtent(texte, n);
      // Centred under the object and 6 pixels below it: text 40 pixels wide at x = 100 starts at x
      // = 80.
      dc->TextOut(x - t.cx / 2, y + 6, texte, n);
    }
  }
  dc->SelectObject(anciennePolice);
}

// Repaints the digitising buffer. Point and zone documents (types 1 and 2) get the placed point's
// cross. Types 2 and 3 get the polyline of the buffered vertices, converted from geographic
// coordinates so that it follows the current window.
void CVantrelView::TracerSaisie(CDC* dc) {
  const TamponSaisie& t = TamponSaisieObjet;
  const int type = DocumentCourant.TypeGraphique;
  const PreferencesGlobales& p = Preferences;
  if (type == 1 || type == 2) {
    const int x = t.PointSaisiEcran[0], y = t.PointSaisiEcran[1];
    // The cross is drawn only inside the client area; a point left off screen by a pan keeps its
    // coordinates.
    if (t.PointSaisi == 1 && x >= 0 && x < Environnement.LargeurClient && y >= 0 && y < Environnement.HauteurClient)
      TracerCroixSommet(dc, x, y, p.CouleurSaisie);
  }
  if ((type == 2 || type == 3) && t.NombrePoints > 0) {
    CPen stylo(PS_SOLID, p.TailleSaisie, p.CouleurSaisie);
    CPen* ancien = dc->SelectObject(&stylo);
    const int ancienMode = dc->SetROP2(R2_COPYPEN);
    // The loop stops at MaxPoints even if NombrePoints is larger.
    for (int k = 0; k < t.NombrePoints && k < TamponSaisie::MaxPoints; ++k) {
      int x, y;
      BaseOuverte.ConvertirGeoVersEcran(t.Points[k][0], t.Points[k][1], x, y);
      if (k == 0)
        dc->MoveTo(x, y);
      else
        dc->LineTo(x, y);
    }
    // In simple mode the rubber segment from the last vertex to the cursor is drawn not-XOR, as
    // the mouse handler left it. The handler's next not-XOR draw over it then removes it instead
    // of leaving a copy.
    if (t.ModeSaisieArcs == TamponSaisie::SaisieSimple) {
      dc->SetROP2(R2_NOTXORPEN);
      dc->MoveTo(t.DernierPointEcran[0], t.DernierPointEcran[1]);
      dc->LineTo(t.PointCourant[0], t.PointCourant[1]);
    }
    dc->SetROP2(ancienMode);
    dc->SelectObject(ancien);
  }
}

// Draws the measured polyline in the distance entry, then the anchor-to-cursor rubber segment in
// the background colour with not-XOR. This matches what the mouse handlers draw, so their next
// erase takes the segment away.
void CVantrelView::TracerDistance(CDC* dc) {
  const TamponSaisie& t = TamponDistanceEcran;
  if (t.NombrePoints < 1) return;
  CPen stylo(PS_SOLID, 2, PALETTEINDEX(kEntreeDistance));
  CPen* ancien = dc->SelectObject(&stylo);
  const int ancienMode = dc->SetROP2(R2_COPYPEN);
  dc->MoveTo(t.PointsEcran[0][0], t.PointsEcran[0][1]);
  for (int k = 1; k < t.NombrePoints && k < TamponSaisie::MaxPoints; ++k) dc->LineTo(t.PointsEcran[k][0], t.PointsEcran[k][1]);
  CPen elastique(PS_SOLID, 2, Environnement.CouleurFond);
  dc->SelectObject(&elastique);
  dc->SetROP2(R2_NOTXORPEN);
  dc->MoveTo(t.PointAncrage[0], t.PointAncrage[1]);
  dc->LineTo(t.PointCourant[0], t.PointCourant[1]);
  dc->SetROP2(ancienMode);
  dc->SelectObject(ancien);
}

void CVantrelView::OnDraw(CDC* pDC) {
  CWaitCursor attente;
  // PaletteEcran is selected as a foreground palette and realized before anything is drawn, so the
  // PALETTEINDEX colours used below map to its entries.
  CPalette* anciennePalette = pDC->SelectPalette(&PaletteEcran, FALSE);
  pDC->RealizePalette();
  CRect client;
  GetClientRect(&client);
  // Until the canvas exists, the background colour takes its place.
  if (DocumentCanevas && DocumentCanevas->CanevasCree)
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &DocumentCanevas->Canevas, 0, 0, SRCCOPY);
  else
    pDC->FillSolidRect(&client, Environnement.CouleurFond);
  CMainFrame* cadre = CadrePrincipal;
  if (BaseOuverte.Ouverte && cadre) {
    if (cadre->AfficherCartotheque) {
      CFont police;
      police.CreatePointFont(Preferences.TailleFontCartotheque, "Arial", pDC);
      CGdiObject* ancienStylo = pDC->SelectStockObject(BLACK_PEN);
      CFont* anciennePolice = pDC->SelectObject(&police);
      // TracerCartotheque runs only when the change of directory succeeds. The working directory
      // goes back to RepertoireDemarrage either way.
      if (plateforme::ChangerRepertoire(cadre->FichierCartotheque)) TracerCartotheque(pDC);
      plateforme::ChangerRepertoire(RepertoireDemarrage);
      pDC->SelectObject(anciennePolice);
      pDC->SelectObject(ancienStylo);
    }
    if (cadre->AfficherAmorces) GrilleAffichage.Tracer(pDC);
    // A window without a scale yet (none set, or one being made) draws no
    // scale bar.
    if (cadre->AfficherEchelleGraphique && BaseOuverte.FenetreEtudeCourante &&
        BaseOuverte.FenetreEtudeCourante->EchelleInverse > 0) {
      const double mpp = BaseOuverte.FenetreEtudeCourante->EchelleInverse;
      // r is the bar's length and r / mpp its width in pixels. With mpp = 2 and r = 500 the bar is
      // 250 pixels wide, its left end at LargeurEcran - 290 and 160 pixels above the screen's
      // bottom.
      const double r = LongueurEchelleGraphique(mpp);
      // Placed from the screen size: the frame fills the screen (a bar
      // wider than it, at a scale finer than its rounding, is not drawn).
      if (r / mpp <= Environnement.LargeurEcran) {
        const int n = static_cast<int>(r / mpp);
        StyleEchelle{}.Tracer(pDC, Environnement.LargeurEcran - n - 40, Environnement.HauteurEcran - 160, n, r);
      }
    }
    CDocumentVecteur& doc = DocumentCourant;
    if (doc.Ouvert) {
      if (doc.TypeGraphique == 2 && Preferences.RemplirZones) {
        // At every paint the document writes its fill to ftimage in the user directory, and the
        // file is read straight back. If the file cannot be opened, the zones are drawn without
        // fill.
        const std::string chemin = std::string(BaseOuverte.RepertoireUtilisateur) + "/ftimage";
        doc.EcrireImageRemplissage(chemin.c_str());
        if (std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb")) {
          TracerRemplissage(pDC, f);
          std::fclose(f);
        }
      }
      // The document's outlines, labels and digitising buffer are drawn after the fill so that
      // they lie over it.
      doc.Tracer(pDC);
      TracerEtiquettes(pDC);
      TracerSaisie(pDC);
    }
    // The distance line shows only while its tool is active. The tool feedback comes last so that
    // it stays on top of everything.
    if (cadre->ModeOutil == ModeDistanceEcran) TracerDistance(pDC);
    TracerRetourOutil(pDC);
  }
  // The DC's previous palette is put back.
  pDC->SelectPalette(anciennePalette, FALSE);
}

void CVantrelView::TracerRetourOutil(CDC* dc) {
  // A paint in the middle of a drag draws the drag's feedback as the mouse
  // handlers last left it, so that they go on erasing and drawing it over
  // what the screen shows.
  const TamponSaisie& t = TamponSaisieObjet;
  const int mode = vue::Mode();
  const int ax = t.PointAncrage[0], ay = t.PointAncrage[1], cx = t.PointCourant[0], cy = t.PointCourant[1];
  const bool document = DocumentCourant.Ouvert != 0;
  // A drag of a point or vertex takes precedence over the button-held feedback below and ends the
  // method.
  if (t.GlissementEnCours && document) {
    if (mode == ModeSelectionPoint)
      vue::TracerCroixGlissee(dc, cx, cy);
    else if (mode == ModeSelectionArc || mode == ModeSaisieZone)
      vue::TracerSegmentsSommet(dc);
    return;
  }
  if (!t.BoutonEnfonce) return;
  switch (mode) {
    case ModeSelectionPoint:
      // The point-selection rubber rectangle shows only while no object is current.
      if (document && DocumentCourant.SelectionObjets.Courant < 0) vue::TracerRectangleElastique(dc, ax, ay, cx, cy);
      break;
    case ModeSelectionRectangle:
    case ModeSaisieZone:
      // In zone digitising, the rectangle shows only when the palette selects zones by rectangle.
      if (document && (mode == ModeSelectionRectangle || palettes::SelectionZoneParRectangle()))
        vue::TracerRectangleElastique(dc, ax, ay, cx, cy);
      break;
    case ModeChoixFenetre:
    // These two modes draw their rectangle even with no document open.
    case ModeZoomRectangle: vue::TracerRectangleElastique(dc, ax, ay, cx, cy); break;
    case ModeIncrementValeur:
      if (document) vue::TracerLigneElastique(dc, ax, ay, cx, cy);
      break;
    case ModeDeplacementSelection:
      if (document) vue::TracerContourDeplace(dc, cx - ax, cy - ay);
      break;
    case ModeDeplacementVue:
      // A pan that has not moved draws nothing; otherwise the shifted canvas is drawn again as
      // during the drag.
      if (cx != ax || cy != ay) BougerDeplacementVue(dc, CPoint(cx, cy));
      break;
    default: break;
  }
}
