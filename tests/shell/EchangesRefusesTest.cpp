// A field the exchange refuses (a text the code page cannot hold, a number
// that is none) after an earlier exchange has taken the fields once: the
// handler that meets the refusal stops there. Nothing is saved, opened or
// written from what the fields held before, no box follows the refusal's,
// the dialog stays open and the field keeps what was typed.
#include "database/FenetreEtude.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "geodesy/PageLambertsecante.h"
#include "geodesy/PageUtm.h"
#include "geodesy/Projection.h"
#include "platform/Cp1252.h"
#include "platform/Fichier.h"
#include "platform/PiloteDialogue.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsBase.h"
#include "resources/IdentifiantsCadre.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsGeodesie.h"
#include "resources/IdentifiantsWeb.h"
#include "shell/DialogBaseOuvrir.h"
#include "shell/DialogExplorateur.h"
#include "shell/DialogScreenCapture.h"
#include "shell/DialogWindSauver.h"
#include "shell/FenetresSauvees.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/webmaps/DialogWMSEssai.h"
#include "webmaps/DialogWMS.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// The screen-capture dialog's name, folder and Browse.
constexpr int kCaptureNom = 1164, kCaptureRepertoire = 1165, kCaptureParcourir = 1166;

// Omega, a hyphen, "Xy": as a field gives it, marked.
const std::string& TexteRefuse() {
  // Built on the first call and then kept for the whole run. Refuser types this value, and the
  // loop compares each field's text with it, so both sides see the same bytes.
  static const std::string texte = plateforme::Utf8VersCp1252Marque("\xCE\xA9-Xy");
  return texte;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Fichiers(const std::string& dossier) {
  // Only regular files are recorded, keyed by full path. An empty folder that is created or
  // removed goes unseen. The std::map keeps entries in path order, so two snapshots compare entry
  // by entry. The recursive iterator throws if the folder does not exist, so each case creates its
  // folder first.
  std::map<std::string, std::string> fichiers;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dossier))
    if (e.is_regular_file()) fichiers[e.path().string()] = test::LireOctets(e.path().string());
  return fichiers;
}

// What followed the refused text: the boxes shown from its typing on, the
// end of the window, the field's text, the files of the folder watched.
struct Constat {
  // Set only once Refuser runs. A row whose lambda returned at an earlier ASSERT leaves it false,
  // and the loop stops there.
  bool atteint = false;
  // Left empty for text fields, so Refuser fills in the refused text. The number pages set their
  // prompt beforehand.
  std::string refus;  // what the refusal's box says: the text, or the prompt for a number
  // Only the boxes from the typing on, in order; the loop expects exactly one.
  std::vector<std::string> boites;
  bool termine = false;
  // Read only while the window is still open. If it closed, the field stays empty and the field
  // check fails too.
  std::string champ;
  std::map<std::string, std::string> avant, apres;
};

// The refused text typed into `champ` of the window `p` drives, then what
// the user does next (OK, Browse, another choice).
void Refuser(Constat& c, Pilote& p, int champ, const std::string& dossier, const std::function<void()>& ensuite) {
  // Snapshot first, so that any file the typing or the next action writes, changes or removes
  // shows up in the comparison.
  c.atteint = true;
  if (c.refus.empty()) c.refus = TexteRefuse();
  c.avant = Fichiers(dossier);
  // Boxes shown before this point, such as the Delete question of the save cases, are left out of
  // c.boites.
  const std::size_t depuis = test::Boites().Boites().size();
  // OK is queued before typing, because the refusal's box may come either from the typing or from
  // the action that follows.
  test::Boites().Repondre(IDOK);
  // A failure here returns from Refuser only. The caller goes on with a partly filled Constat,
  // which the loop then reports.
  ASSERT_TRUE(p.Taper(champ, TexteRefuse().c_str()));
  ensuite();
  for (std::size_t i = depuis; i < test::Boites().Boites().size(); ++i)
    c.boites.push_back(test::Boites().Boites()[i].texte);
  c.termine = p.Termine();
  // The field is read before the after-snapshot, while the window still holds what was typed.
  if (!c.termine) c.champ = p.Texte(champ);
  c.apres = Fichiers(dossier);
}

// The open database's saved windows, kept in `dossier`, one of them "Vue A".
struct FenetresDeLaBase {
  // Creates the folder, then points the open database's folder and name at it, so that
  // EnregistrerFenetreSauvee writes "Vue A" there. The new window's upper corners are set to 100
  // and 200.
  explicit FenetresDeLaBase(const std::string& dossier) {
    test::Executer("mkdir -p '" + dossier + "'");
    std::strcpy(BaseOuverte.RepertoireUtilisateur, dossier.c_str());
    std::strcpy(BaseOuverte.NomBase, "Cantal");
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
    BaseOuverte.FenetreEtudeCourante->Fenetre[2] = 100.0;
    BaseOuverte.FenetreEtudeCourante->Fenetre[3] = 200.0;
    EXPECT_TRUE(EnregistrerFenetreSauvee(-1, "Vue A", BaseOuverte.FenetreEtudeCourante->Fenetre));
  }
  // Frees the window it allocated and clears the name and folder, so the next row starts from
  // empty globals.
  ~FenetresDeLaBase() {
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.NomBase[0] = BaseOuverte.RepertoireUtilisateur[0] = '\0';
  }
  // Copying is deleted because two copies would each delete the same window.
  FenetresDeLaBase(const FenetresDeLaBase&) = delete;
  FenetresDeLaBase& operator=(const FenetresDeLaBase&) = delete;
};

// A GIS root with the databases "Essai" and "Alpes" and the user "Dupont".
void EcrireRacineBases(const std::string& racine) {
  // Both databases come from the same writer; the second is given "alpes". The root file maps each
  // display name to its relative folder.
  test::EcrireBaseEssai(racine + "/base/essai");
  test::EcrireBaseEssai(racine + "/base/alpes", "alpes");
  test::Executer("mkdir -p '" + racine + "/users/dupont'");
  test::EcrireRacine(racine, {{"Essai", "base/essai"}, {"Alpes", "base/alpes"}}, {{"Dupont", "users/dupont"}});
}

// Served by the test server: one group titled "Groupe" holding one named layer titled "Monde".
// These are the titles PreparerWms walks.
const char* const kCapacites =
    "<?xml version='1.0' encoding='ISO-8859-1'?><WMT_MS_Capabilities version='1.1.1'><Service><Name>OGC:WMS</Name>"
    "<Title>Essai</Title></Service><Capability><Request><GetMap><Format>image/png</Format></GetMap></Request>"
    "<Layer><Title>Groupe</Title><SRS>EPSG:4326</SRS>"
    "<Layer><Name>monde</Name><Title>Monde</Title><LatLonBoundingBox minx='-180' miny='-90' maxx='180' maxy='90'/>"
    "</Layer></Layer></Capability></WMT_MS_Capabilities>";

// The WMS dialog given the earlier exchange: the name "Carte" and the
// server's address taken by Open, a layer chosen.
void PreparerWms(Pilote& p, const std::string& adresse) {
  // Order matters: Open reads the capabilities from the typed address, and only then can the tree
  // node be chosen and added. The final check proves the earlier exchange took the fields.
  ASSERT_TRUE(p.Taper(IDC_WMS_NOM_IMAGE, "Carte"));
  ASSERT_TRUE(p.Taper(IDC_WMS_ADRESSE, adresse.c_str()));
  ASSERT_TRUE(p.Cliquer(IDC_WMS_OUVRIR));
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"Groupe", "Monde"}));
  ASSERT_TRUE(p.Cliquer(IDC_WMS_AJOUTER));
  ASSERT_EQ(p.Elements(IDC_WMS_CHOISIES).size(), 1u);
}

}  // namespace

TEST(EchangesRefuses, LeGestionnaireSArreteAuRefus) {
  const std::string r = test::Temporaire();
  // "servi" holds the served file. "vide" stays empty and is the folder watched for the projection
  // pages.
  test::Executer("mkdir -p '" + r + "/servi' '" + r + "/vide'");
  test::EcrireOctets(r + "/servi/caps.xml", kCapacites);
  test::ServeurEssai http(test::ServeurEssai::Http, r + "/servi");
  ASSERT_TRUE(http.Pret());
  const std::string adresse = http.Adresse() + "/caps.xml?";

  // Window > Save: the name typed, Delete pressed in it (its question
  // exchanges the fields, answered No), then the refused name and OK.
  auto sauver = [&r](const char* plusTot, const char* dossier) {
    // r is captured by reference and outlives the rows. plusTot and dossier are string literals
    // captured by value.
    return [&r, plusTot, dossier](Constat& c) {
      const std::string d = r + "/" + dossier;
      FenetresDeLaBase fenetres(d);
      CDialogWindSauver dialogue;
      Pilote p = Pilote::Ouvrir(dialogue);
      ASSERT_TRUE(p.Taper(IDC_WIND_NOM, plusTot));
      // The No answer is queued before Delete raises its question, so the saved window is kept.
      test::Boites().Repondre(IDNO);
      ASSERT_TRUE(p.Touche(IDC_WIND_NOM, VK_DELETE));
      // Nom holds the name typed earlier, proving the Delete question's exchange took the fields.
      // The list still shows only "Vue A".
      ASSERT_STREQ(dialogue.Nom.GetString(), plusTot);
      ASSERT_EQ(p.Elements(IDC_WIND_LISTE), (std::vector<std::string>{"Vue A"}));
      Refuser(c, p, IDC_WIND_NOM, d, [&] { p.Ok(); });
    };
  };

  // Each row pairs a trace name with a case that fills a Constat.
  const struct {
    const char* nom;
    std::function<void(Constat&)> jouer;
  } lignes[] = {
      {"window save, a new name taken before", sauver("Xy", "sauver-nouveau")},
      {"window save, a saved window's name taken before", sauver("Vue A", "sauver-existant")},
      {"window save, no name taken before", sauver("", "sauver-vide")},
      {"screen capture, Browse",
       [&r](Constat& c) {
         // Two subfolders. The first Browse is answered with "a", the one after the refusal with
         // "b". If the folder field still shows "a", the handler stopped before browsing.
         const std::string d = r + "/capture";
         test::Executer("mkdir -p '" + d + "/a' '" + d + "/b'");
         CDialogScreenCapture dialogue("Capture01", d.c_str(), 90);
         Pilote p = Pilote::Ouvrir(dialogue);
         test::Dialogues().RepondreRepertoire(d + "/a");
         ASSERT_TRUE(p.Cliquer(kCaptureParcourir));
         ASSERT_EQ(p.Texte(kCaptureRepertoire), d + "/a");
         test::Dialogues().RepondreRepertoire(d + "/b");
         Refuser(c, p, kCaptureNom, d, [&] { p.Cliquer(kCaptureParcourir); });
         EXPECT_EQ(p.Texte(kCaptureRepertoire), d + "/a");
       }},
      {"database open, the user refused, OK",
       [&r](Constat& c) {
         // The root of bases written above becomes the root while the dialog runs. The current
         // directory is expected to remain that root after the refusal.
         const std::string racine = r + "/racine-ok";
         EcrireRacineBases(racine);
         test::RacineEssai dans(racine);
         CDialogBaseOuvrir dialogue;
         Pilote p = Pilote::Ouvrir(dialogue);
         ASSERT_TRUE(p.ChoisirTexte(IDC_BASES, "Alpes"));
         Refuser(c, p, IDC_UTILISATEURS, racine, [&] { p.Ok(); });
         // OK with a refused user leaves both names empty: nothing was taken from the fields.
         EXPECT_STREQ(dialogue.NomUtilisateur, "");
         EXPECT_STREQ(dialogue.NomBase, "");
         EXPECT_EQ(plateforme::RepertoireCourant(), racine);
       }},
      {"database open, the view refused, another database chosen",
       [&r](Constat& c) {
         const std::string racine = r + "/racine-choix";
         EcrireRacineBases(racine);
         test::RacineEssai dans(racine);
         CDialogBaseOuvrir dialogue;
         Pilote p = Pilote::Ouvrir(dialogue);
         ASSERT_TRUE(p.ChoisirTexte(IDC_BASES, "Alpes"));
         // Choosing another database is the action after the refusal; its handler must stop too.
         Refuser(c, p, IDC_VUES_EXTERNES, racine, [&] { p.ChoisirTexte(IDC_BASES, "Essai"); });
         EXPECT_EQ(plateforme::RepertoireCourant(), racine);
       }},
      {"WMS, the image name refused, OK",
       [&r, &adresse](Constat& c) {
         const std::string racine = r + "/wms-ok";
         test::Executer("mkdir -p '" + racine + "'");
         // The WMS database sits in the watched folder, so an image or file written on OK would
         // appear in the after-snapshot.
         test::BaseWms base(racine, CProjection::TypeGeographique);
         base.Vue(-10, 40, 5, 52);
         CDialogWMS dialogue;
         Pilote p = Pilote::Ouvrir(dialogue);
         PreparerWms(p, adresse);
         Refuser(c, p, IDC_WMS_NOM_IMAGE, racine, [&] { p.Ok(); });
       }},
      {"WMS, the address refused, Open",
       [&r, &adresse](Constat& c) {
         const std::string racine = r + "/wms-ouvrir";
         test::Executer("mkdir -p '" + racine + "'");
         test::BaseWms base(racine, CProjection::TypeGeographique);
         base.Vue(-10, 40, 5, 52);
         CDialogWMS dialogue;
         Pilote p = Pilote::Ouvrir(dialogue);
         PreparerWms(p, adresse);
         // The earlier Open already filled the layers; pressing it again with the refused address
         // must fetch nothing.
         Refuser(c, p, IDC_WMS_ADRESSE, racine, [&] { p.Cliquer(IDC_WMS_OUVRIR); });
       }},
      {"explorer, its WMS category, the image name refused, OK",
       [&r, &adresse](Constat& c) {
         const std::string racine = r + "/explorateur";
         test::Executer("mkdir -p '" + racine + "'");
         test::BaseWms base(racine, CProjection::TypeGeographique);
         base.Vue(-10, 40, 5, 52);
         // The explorer's layer rows are kept for comparison after the WMS dialog it opens is
         // dismissed.
         ListeAffichage liste(&BaseOuverte);
         CDialogExplorateur explorateur(&liste);
         Pilote x = Pilote::Ouvrir(explorateur);
         const std::vector<std::string> lignes = x.Elements(IDC_LISTE_COUCHES);
         // The explorer opens the WMS dialog, and this handler drives it. If the refusal leaves it
         // open, it is cancelled so the explorer's click returns.
         test::Dialogues().Repondre(IDD_WMS, [&](Pilote& p) {
           PreparerWms(p, adresse);
           Refuser(c, p, IDC_WMS_NOM_IMAGE, racine, [&] { p.Ok(); });
           if (!p.Termine()) p.Annuler();
         });
         ASSERT_TRUE(x.Cliquer(IDC_CATEGORIE_WMS));
         // After the cancel, no layer was added and the explorer's rows are unchanged.
         EXPECT_EQ(liste.Nombre, 0);
         EXPECT_EQ(x.Elements(IDC_LISTE_COUCHES), lignes);
       }},
      {"UTM page, X no number, another zone chosen",
       [&r](Constat& c) {
         // The sheet hosts a single UTM page. Choosing zone 32 sets the meridian to "9". That
         // value must survive choosing zone 33 after the refusal.
         CPageUtm page(CAngleDms(3, 0, 0.0, 0), 0.9996, 500000.0, 0.0);
         CPropertySheet feuille(" UTM");
         feuille.AddPage(&page);
         Pilote p = Pilote::Ouvrir(feuille);
         ASSERT_TRUE(p.ChoisirTexte(IDC_ZONE_UTM, "32"));
         ASSERT_EQ(p.Texte(IDC_DEGRES_MERIDIEN), "9");
         // A number field's box shows a prompt, not the text, so the expected part is set before
         // Refuser.
         c.refus = "Tapez un nombre.";
         Refuser(c, p, IDC_X, r + "/vide", [&] { p.ChoisirTexte(IDC_ZONE_UTM, "33"); });
         EXPECT_EQ(p.Texte(IDC_DEGRES_MERIDIEN), "9");
       }},
      {"secant Lambert page, minutes no number, degrees typed",
       [&r](Constat& c) {
         // Degrees are typed, the minutes are refused, then typing 90 into the degrees is the next
         // action that must not go through.
         CPageLambertsecante page(CAngleDms(3, 0, 0.0, 0), CAngleDms(46, 30, 0.0, 0), CAngleDms(44, 0, 0.0, 0),
                                  CAngleDms(49, 0, 0.0, 0), 700000, 6600000);
         CPropertySheet feuille(" Lambert");
         feuille.AddPage(&page);
         Pilote p = Pilote::Ouvrir(feuille);
         ASSERT_TRUE(p.Taper(IDC_DEGRES_LATITUDE, "47"));
         c.refus = "Tapez un nombre entier.";
         Refuser(c, p, IDC_MINUTES_LATITUDE, r + "/vide", [&] { p.Taper(IDC_DEGRES_LATITUDE, "90"); });
       }},
  };
  for (const auto& ligne : lignes) {
    SCOPED_TRACE(ligne.nom);
    Constat c;
    ligne.jouer(c);
    // A fatal failure here returns from the whole test, skipping the later rows.
    ASSERT_TRUE(c.atteint);
    std::string boites;
    // Box texts are converted only for the failure message.
    for (const std::string& b : c.boites) boites += "\n  \"" + plateforme::Cp1252VersUtf8Affiche(b) + "\"";
    EXPECT_EQ(c.boites.size(), 1u) << "boxes shown:" << boites;
    EXPECT_TRUE(!c.boites.empty() && c.boites[0].find(c.refus) != std::string::npos) << boites;
    EXPECT_FALSE(c.termine);
    EXPECT_EQ(c.champ, TexteRefuse()) << "the field lost what was typed";
    // Each file present afterwards must have existed before with the same bytes, which catches new
    // and changed files. The next loop catches removed ones.
    for (const auto& [chemin, octets] : c.apres) {
      const auto avant = c.avant.find(chemin);
      EXPECT_TRUE(avant != c.avant.end() && avant->second == octets) << chemin << " written";
    }
    for (const auto& [chemin, octets] : c.avant) EXPECT_TRUE(c.apres.count(chemin)) << chemin << " removed";
  }
}
