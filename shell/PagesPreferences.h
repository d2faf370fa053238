// The seven pages of Base > Preferences. Each page copies its fields when it
// is built, binds them to its controls and stores them back in OnOK, which
// the sheet calls for every page that was shown.
#pragma once

#include "platform/PropertySheet.h"
#include "platform/TypesWindows.h"

// The six digitising settings of the object buffer that the Digitising page
// edits (not kept in the init file).
struct ReglagesSaisie {
  int ModeSaisieArc = 0;  // 0 simple, 1 on distance, 2 on angle, 3 on surface
  int DistanceMinimale = 4;
  int EcartJonction = 6;
  int AngleMinimal = 2;
  int SurfaceMinimale = 20;
  int JonctionAutomatique = 1;
};

// What the pages ask of the rest of the program once they stored their
// fields; the main frame points them at the view, the backgrounds and the
// raster windows. Defaults do nothing.
struct LiensPreferences {
  ReglagesSaisie (*LireReglagesSaisie)();
  void (*EcrireReglagesSaisie)(const ReglagesSaisie& reglages);
  void (*RedessinerFonds)();         // rebuild the background canvas
  void (*InvaliderCadre)();          // repaint the main frame
  void (*RedessinerImage)();         // the raster windows redraw their image
  // The colour chooser of a colour button: 1 and the colour on OK.
  int (*ChoisirCouleur)(COLORREF& couleur, int paletteRelative, CWnd* parent);
};
extern LiensPreferences LiensPages;

// A page with colour buttons: each button shows its colour as a frame around
// it and opens the colour chooser.
class CPagePreferenceCouleurs : public CPropertyPage {
 public:
  explicit CPagePreferenceCouleurs(UINT modele) : CPropertyPage(modele) {}
  int CouleursChangees = 0;

 protected:
  struct BoutonCouleur {
    int id;
    COLORREF* couleur;
  };
  // The page's buttons (set by the derived page's constructor).
  BoutonCouleur m_boutons[8] = {};
  int m_nombreBoutons = 0;
  int m_paletteRelative = 1;
  void AjouterBouton(int id, COLORREF* couleur);

  void ChoisirCouleur(UINT id);
  void OnPaint() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceDessin : public CPagePreferenceCouleurs {
 public:
  CPagePreferenceDessin();
  int Orientation;
  double ZoomPlus, ZoomMoins;
  int AutoPan, Explorateur, TracerLesNoeuds;
  int TailleCroix, EpaisseurCroix, TailleSaisie, TailleArcs;  // the three lists hold index = value - 1
  COLORREF CouleurFond, CouleurNormal, CouleurSelection, CouleurArcLibre, CouleurMarque, CouleurSaisie,
      CouleurMultiSelection, CouleurSelectionPointDansArc;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceImage : public CPagePreferenceCouleurs {
 public:
  CPagePreferenceImage();
  COLORREF CouleurSelectionImage, CouleurSelectionMarkImage;

 protected:
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceSaisie : public CPropertyPage {
 public:
  CPagePreferenceSaisie();
  int ModeSaisie, DistanceMinimale, AngleMinimal, SurfaceMinimale, EcartJonction, JonctionAutomatique;
  int SaisieContinue, Locked, AutoIntersection, Curseur, Navigation;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceZones : public CPagePreferenceCouleurs {
 public:
  CPagePreferenceZones();
  int RemplirZones, ModeRemplissageZones, FermerZonesAuto, CouleursTransparentes;
  COLORREF CouleurZones;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceCourbes : public CPagePreferenceCouleurs {
 public:
  CPagePreferenceCourbes();
  int LigneDegrade, LigneNbDegrade;
  double LigneMinDegrade, LigneMaxDegrade;
  COLORREF Couleur1LigneDegrade, Couleur2LigneDegrade;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceArc : public CPagePreferenceCouleurs {
 public:
  CPagePreferenceArc();
  int DeplacementLimite, ToleranceDeplacement, LigneEquidistante;
  COLORREF CouleurTestSimplicite, CouleurTestExtraSimplicite;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;
  void OnOK() override;
  void ActiverTolerance();
  DECLARE_MESSAGE_MAP()
};

class CPagePreferenceGoogleMaps : public CPropertyPage {
 public:
  CPagePreferenceGoogleMaps();
  int RafraichirCarteWeb, LargeurCarteWeb, HauteurCarteWeb, TypeCarteWeb;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

// Base > Preferences: the sheet of the seven pages, shown modally.
void AfficherFeuillePreferences(CWnd* parent);
