#include "shell/VantrelApp.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "document/LiensDocument.h"
#include "editing/TamponSaisie.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/ObjetsGdi.h"
#include "resources/IdentifiantsShell.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "webmaps/ParametresTuiles.h"
#include "webmaps/PointsAccesWeb.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CVantrelApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &CVantrelApp::OnAppAbout)
END_MESSAGE_MAP()

CVantrelApp::CVantrelApp() : CWinApp("Vantrel") {}

CVantrelApp::~CVantrelApp() {
  MenuEnsembleArcs.DestroyMenu();
  MenuArc.DestroyMenu();
  MenuZone.DestroyMenu();
}

int CVantrelApp::TesterInstanceUnique() {
  if (!plateforme::InstanceExistante("Vantrel")) return 1;
  // The copy that comes forward may be on no screen anyone looks at: say
  // where this start went.
  std::fprintf(stderr,
               "Vantrel is already running for this user and display (%s): that copy was asked to come forward.\n",
               plateforme::NomInstance("Vantrel").c_str());
  return 0;
}

UINT CVantrelApp::VerifierAffichage(int bitsParPixel, int capacitesRaster, int largeur, int hauteur) {
  if ((capacitesRaster & RC_PALETTE) && bitsParPixel < 8) return IDS_COULEURS_INSUFFISANTES;
  if (hauteur < 600 || largeur < 800) return IDS_RESOLUTION_INSUFFISANTE;
  return 0;
}

namespace {

// A refused start: the message, the main window destroyed, the process
// ended with code 0 (ExitInstance does not run).
[[noreturn]] void Refuser(CWinApp* app, UINT chaine) {
  AfxMessageBox(chaine, MB_ICONSTOP);
  if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
  plateforme::TerminerQt();
  plateforme::TerminerProcessus(0);
}

// A start that cannot take the name keeping one copy per user and display
// says why, in a box and on the standard error (the box may show on no
// screen anyone looks at), and ends with code 1: no copy of the program
// runs.
[[noreturn]] void RefuserSansNomInstance() {
  constexpr const char* SansDossier =
      "Vantrel cannot start: it finds no folder of yours alone to mark that it is open. XDG_RUNTIME_DIR must name a "
      "folder of yours closed to others; else your home folder must be yours, and .vantrel in it a folder of yours "
      "(not a link) or free to be made there.";
  constexpr const char* SansSocket =
      "Vantrel cannot start: it cannot mark that it is open for this user and display at %s.";
  const std::string chemin = plateforme::CheminInstance("Vantrel");
  CString texte;
  if (chemin.empty()) {
    std::fprintf(stderr, "%s\n", SansDossier);
    texte = Environnement.Texte(
        "Vantrel ne peut pas démarrer : il ne trouve aucun dossier à vous seul où marquer qu'il est ouvert. "
        "XDG_RUNTIME_DIR doit nommer un dossier à vous, fermé aux autres ; à défaut, votre dossier personnel doit "
        "être à vous, et .vantrel y être un dossier à vous (pas un lien) ou pouvoir y être créé.",
        "Vantrel no puede arrancar: no encuentra ninguna carpeta solo suya donde marcar que está abierto. "
        "XDG_RUNTIME_DIR debe nombrar una carpeta suya, cerrada a los demás; si no, su carpeta personal debe ser "
        "suya, y .vantrel en ella una carpeta suya (no un enlace) o poder crearse allí.",
        SansDossier);
  } else {
    std::fprintf(stderr, SansSocket, chemin.c_str());
    std::fputc('\n', stderr);
    texte.Format(Environnement.Texte("Vantrel ne peut pas démarrer : il ne peut pas marquer qu'il est ouvert pour "
                                     "cet utilisateur et cet écran en %s.",
                                     "Vantrel no puede arrancar: no puede marcar que está abierto para este usuario "
                                     "y esta pantalla en %s.",
                                     SansSocket),
                 plateforme::CheminProgramme(chemin).c_str());
  }
  AfxMessageBox(texte, MB_ICONSTOP);
  plateforme::TerminerQt();
  plateforme::TerminerProcessus(1);
}

}  // namespace

BOOL CVantrelApp::InitInstance() {
  if (!TesterInstanceUnique()) return FALSE;
  if (!plateforme::EnregistrerInstance("Vantrel")) RefuserSansNomInstance();
  ClasseFenetreEnregistree = 1;

  // Environnement was built before the Qt application existed: its screen
  // metrics are read now, before anything looks at them.
  Environnement.LireMetriquesEcran();
  // A document reset forgets what was being digitised.
  Liens.OublierSaisie = OublierSaisieObjet;

  AddDocTemplate(new CSingleDocTemplate(IDR_CADRE_PRINCIPAL, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CVantrelView)));
  CCommandLineInfo ligne;
  ParseCommandLine(ligne);
  if (!ProcessShellCommand(ligne)) return FALSE;

  // Display checks, on an information context of the display.
  int bitsParPixel = 0, capacites = 0;
  {
    CDC information;
    information.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    bitsParPixel = information.GetDeviceCaps(BITSPIXEL);
    capacites = information.GetDeviceCaps(RASTERCAPS);
    information.DeleteDC();
  }
  if (UINT refus = VerifierAffichage(bitsParPixel, capacites, Environnement.LargeurEcran, Environnement.HauteurEcran))
    Refuser(this, refus);

  MenuZone.LoadMenu(IDR_MENU_ZONE);
  MenuArc.LoadMenu(IDR_MENU_ARC);
  MenuEnsembleArcs.LoadMenu(IDR_MENU_ENSEMBLE_ARCS);

  // The logical palette: entries 0-235 can be animated, 236-255 are fixed.
  // Then the standard palettes: the imagery range gets the grey ramp, the
  // thematic range the colour cube, and the thematic range stays the
  // working one.
  ConstruirePaletteLogique();
  PaletteEcran.ChoisirPlageImagerie();
  PaletteEcran.ChargerPaletteGris();
  PaletteEcran.ChoisirPlageThematique();
  PaletteEcran.ChargerPaletteCube();
  PaletteEcran.AnimerPalette();

  // The current directory must be the GIS root.
  if (FILE* f = plateforme::OuvrirFichier("admin/fpconf", "rb")) {
    std::fclose(f);
  } else {
    Refuser(this, IDS_CONFIGURATION_ABSENTE);
  }
  const std::string courant = plateforme::RepertoireCourant();
  if (courant.empty() || courant.size() >= sizeof RepertoireDemarrage) return FALSE;
  std::memcpy(RepertoireDemarrage, courant.c_str(), courant.size() + 1);

  // The web services' token and key, then the tile parameters: the
  // built-in defaults stay when the download fails.
  LireConfigurationWeb(ConfigurationWebParDefaut());
  (void)TelechargerParametresTuiles(Environnement, RepertoireDemarrage);

  if (CadrePrincipal) CadrePrincipal->OuvrirBase();
  return TRUE;
}

void CVantrelApp::ConstruirePaletteLogique() {
  std::vector<unsigned char> memoire(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(memoire.data());
  description->palVersion = 0x300;
  description->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY& e = description->palPalEntry[i];
    e.peRed = static_cast<BYTE>(PaletteEcran.Rouge[i]);
    e.peGreen = static_cast<BYTE>(PaletteEcran.Vert[i]);
    e.peBlue = static_cast<BYTE>(PaletteEcran.Bleu[i]);
    e.peFlags = i < 236 ? PC_RESERVED : 0;
  }
  // The display palette is the platform palette: it owns it from now on.
  PaletteEcran.DeleteObject();
  PaletteEcran.CreatePalette(description);
  // Palette-index colours drawn where no palette is selected take it too.
  plateforme::DefinirPaletteParDefaut(&PaletteEcran);
}

int CVantrelApp::ExitInstance() {
  if (ClasseFenetreEnregistree) {
    plateforme::LibererInstance("Vantrel");
    ClasseFenetreEnregistree = 0;
  }
  return CWinApp::ExitInstance();
}
