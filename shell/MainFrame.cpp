/*
 * Implements the main frame window. It builds the toolbar, the status bar with its progress
 * control, and the modeless bars; it routes menu and toolbar commands through the message map; and
 * it keeps menus, title and status panes in step with whether a database and a document are open.
 * On creation it stores itself in CadrePrincipal and fills the link tables (Liens, LiensVue and
 * others) with lambdas, so document and editing code reach the frame's flags, tool mode and active
 * view; these lambdas check CadrePrincipal first. Opening a base creates the tile server and the
 * display list held by Fonds. Closing reverses that: image and document first, then list and
 * tiles, then the base.
 */
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "platform/DC.h"
#include "platform/Document.h"
#include "platform/Ressources.h"
#include "resources/IdentifiantsControles.h"
#include "resources/IdentifiantsDocument.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/IdentifiantsImport.h"
#include "resources/IdentifiantsRaster.h"
#include "resources/IdentifiantsCadre.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsShell.h"
#include "shell/VantrelApp.h"
#include "shell/VantrelDoc.h"
#include "database/ListeAffichage.h"
#include "shell/GestionFonds.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "commun/PreferencesGlobales.h"
#include "palette/LiensPalette.h"
#include "shell/DialogBaseOuvrir.h"
#include "shell/PagesPreferences.h"
#include "webmaps/ServeurImagesParam.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Dynamic creation lets the framework build the frame at run time. In the map, each ON_COMMAND
// names the handler and each ON_UPDATE_COMMAND_UI decides enabled and checked state before a menu
// or toolbar button is shown. Many commands share one update handler, so changing that handler's
// rule changes every entry bound to it. Because automatic menu enabling is off, a command without
// an update handler stays in whatever state EtatMenus last gave its top-level menu. The two
// ON_COMMAND_RANGE lines pass the chosen identifier to ChoisirTypeProjection. The 9 in
// IndicateursBarreEtat must match the count passed at creation.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_BASE_OUVRIR, &CMainFrame::OuvrirBase)
  ON_COMMAND(ID_BASE_FERMER, &CMainFrame::FermerBase)
  ON_COMMAND(ID_BASE_PREFERENCES, &CMainFrame::AfficherPreferences)
  ON_COMMAND(ID_APP_EXIT, &CMainFrame::Quitter)
  ON_UPDATE_COMMAND_UI(ID_BASE_OUVRIR, &CMainFrame::MettreAJourOuvrirBase)
  ON_UPDATE_COMMAND_UI(ID_BASE_FERMER, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_BASE_PREFERENCES, &CMainFrame::MettreAJourBaseOuverte)
  ON_COMMAND(ID_IMAGE_OUVRIR, &CMainFrame::OuvrirImage)
  ON_COMMAND(ID_IMAGE_FERMER, &CMainFrame::FermerImage)
  ON_COMMAND(ID_IMAGE_EXECUTER, &CMainFrame::ExecuterOperations)
  ON_COMMAND(ID_IMAGE_SELECTION_PIXELS, &CMainFrame::AfficherSelectionPixels)
  ON_COMMAND(ID_IMAGE_VECTORISER, &CMainFrame::VectoriserImage)
  ON_UPDATE_COMMAND_UI(ID_IMAGE_FERMER, &CMainFrame::OnUpdateImage)
  ON_UPDATE_COMMAND_UI(ID_IMAGE_VECTORISER, &CMainFrame::OnUpdateImage)
  ON_UPDATE_COMMAND_UI(ID_IMAGE_SELECTION_PIXELS, &CMainFrame::OnUpdateImage)
  ON_UPDATE_COMMAND_UI(ID_IMAGE_EXECUTER, &CMainFrame::OnUpdateImage)
  ON_COMMAND(ID_INCREMENT_VALEURS_ARCS, &CMainFrame::IncrementerValeursArcs)
  ON_UPDATE_COMMAND_UI(ID_INCREMENT_VALEURS_ARCS, &CMainFrame::MettreAJourIncrementerValeurs)
  ON_COMMAND(ID_OUTIL_SELECTION_POINT, &CMainFrame::ChoisirSelectionPoint)
  ON_COMMAND(ID_OUTIL_SELECTION_ARC, &CMainFrame::ChoisirSelectionArc)
  ON_COMMAND(ID_OUTIL_SELECTION_ZONE, &CMainFrame::ChoisirSelectionZone)
  ON_COMMAND(ID_OUTIL_SELECTION_RECTANGLE, &CMainFrame::ChoisirSelectionRectangle)
  ON_COMMAND(ID_OUTIL_SAISIE_POINT, &CMainFrame::ChoisirSaisiePoint)
  ON_COMMAND(ID_OUTIL_SAISIE_ARC, &CMainFrame::ChoisirSaisieArc)
  ON_COMMAND(ID_OUTIL_SAISIE_ZONE, &CMainFrame::ChoisirSaisieZone)
  ON_COMMAND(ID_OUTIL_ZOOM_PLUS, &CMainFrame::ChoisirZoomPlus)
  ON_COMMAND(ID_OUTIL_ZOOM_MOINS, &CMainFrame::ChoisirZoomMoins)
  ON_COMMAND(ID_OUTIL_ZOOM_RECTANGLE, &CMainFrame::ChoisirZoomRectangle)
  ON_COMMAND(ID_OUTIL_DEPLACEMENT, &CMainFrame::ChoisirDeplacementVue)
  ON_COMMAND(ID_OUTIL_QUESTION_ECRAN, &CMainFrame::ChoisirQuestionEcran)
  ON_COMMAND(ID_OUTIL_DISTANCES, &CMainFrame::ChoisirDistancesEcran)
  ON_COMMAND(ID_OPTION_VERROU_NOEUDS, &CMainFrame::BasculerVerrouNoeuds)
  ON_COMMAND(ID_OPTION_AUTO_INTERSECTION, &CMainFrame::BasculerAutoIntersection)
  ON_COMMAND(ID_OPTION_REMPLIR_ZONES, &CMainFrame::BasculerRemplissageZones)
  ON_COMMAND(ID_AFFICHAGE_EXPLORATEUR, &CMainFrame::OuvrirExplorateur)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SELECTION_POINT, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SELECTION_ARC, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SELECTION_ZONE, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SELECTION_RECTANGLE, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SAISIE_POINT, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SAISIE_ARC, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_SAISIE_ZONE, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_ZOOM_PLUS, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_ZOOM_MOINS, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_ZOOM_RECTANGLE, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_DEPLACEMENT, &CMainFrame::MettreAJourOutil)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_QUESTION_ECRAN, &CMainFrame::MettreAJourQuestionEcran)
  ON_UPDATE_COMMAND_UI(ID_OUTIL_DISTANCES, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_OPTION_VERROU_NOEUDS, &CMainFrame::MettreAJourVerrouNoeuds)
  ON_UPDATE_COMMAND_UI(ID_OPTION_AUTO_INTERSECTION, &CMainFrame::MettreAJourAutoIntersection)
  ON_UPDATE_COMMAND_UI(ID_OPTION_REMPLIR_ZONES, &CMainFrame::MettreAJourRemplissageZones)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_EXPLORATEUR, &CMainFrame::MettreAJourBaseOuverte)
  ON_COMMAND(ID_AFFICHAGE_CHARTE, &CMainFrame::AfficherCharte)
  ON_COMMAND(ID_AFFICHAGE_AMORCES, &CMainFrame::ChoisirAmorces)
  ON_COMMAND(ID_AFFICHAGE_CARTOTHEQUE, &CMainFrame::ChoisirCartotheque)
  ON_COMMAND(ID_AFFICHAGE_NUMEROS_ZONES, &CMainFrame::BasculerNumerosZones)
  ON_COMMAND(ID_AFFICHAGE_FERMETURE_ZONES, &CMainFrame::BasculerFermetureZones)
  ON_COMMAND(ID_AFFICHAGE_CLES, &CMainFrame::BasculerCles)
  ON_COMMAND(ID_AFFICHAGE_VALEURS, &CMainFrame::BasculerValeurs)
  ON_COMMAND(ID_AFFICHAGE_SENS_ARCS, &CMainFrame::BasculerSensArcs)
  ON_COMMAND(ID_AFFICHAGE_RAFRAICHIR, &CMainFrame::Rafraichir)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_CHARTE, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_RAFRAICHIR, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_AMORCES, &CMainFrame::MettreAJourAmorces)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_CARTOTHEQUE, &CMainFrame::MettreAJourCartotheque)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_NUMEROS_ZONES, &CMainFrame::MettreAJourNumerosZones)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_FERMETURE_ZONES, &CMainFrame::MettreAJourFermetureZones)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_CLES, &CMainFrame::MettreAJourCles)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_VALEURS, &CMainFrame::MettreAJourValeurs)
  ON_UPDATE_COMMAND_UI(ID_AFFICHAGE_SENS_ARCS, &CMainFrame::MettreAJourSensArcs)
  ON_UPDATE_COMMAND_UI(ID_VOLET_ECHELLE, &CMainFrame::MettreAJourVoletEchelle)
  ON_UPDATE_COMMAND_UI(ID_VOLET_MODE, &CMainFrame::MettreAJourVoletMode)
  ON_UPDATE_COMMAND_UI(ID_VOLET_CLE, &CMainFrame::MettreAJourVoletCle)
  ON_UPDATE_COMMAND_UI(ID_VOLET_VALEUR, &CMainFrame::MettreAJourVoletValeur)
  ON_UPDATE_COMMAND_UI(ID_VOLET_ZONES, &CMainFrame::MettreAJourVoletZones)
  ON_COMMAND(ID_DOCUMENT_NOUVEAU, &CMainFrame::OnDocumentNouveau)
  ON_COMMAND(ID_DOCUMENT_OUVRIR, &CMainFrame::OnDocumentOuvrir)
  ON_COMMAND(ID_DOCUMENT_FERMER, &CMainFrame::OnDocumentFermer)
  ON_COMMAND(ID_DOCUMENT_SAUVER, &CMainFrame::OnDocumentSauver)
  ON_COMMAND(ID_DOCUMENT_SAUVER_SOUS, &CMainFrame::OnDocumentSauverSous)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_NOUVEAU, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_OUVRIR, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_SHAPEFILE, &CMainFrame::AutoriserSansDocument)
  ON_COMMAND(ID_IMPORTER_POINTS, &CMainFrame::ImporterPoints)
  ON_COMMAND(ID_IMPORTER_LIGNES, &CMainFrame::ImporterLignes)
  ON_COMMAND(ID_IMPORTER_SECTIONS, &CMainFrame::ImporterSections)
  ON_COMMAND(ID_IMPORTER_DXF, &CMainFrame::ImporterDxf)
  ON_COMMAND(ID_IMPORTER_VERSION1, &CMainFrame::ImporterVersion1)
  ON_COMMAND(ID_IMPORTER_SHAPEFILE, &CMainFrame::ImporterShapefile)
  ON_COMMAND(ID_DECOUPER_SHAPEFILE, &CMainFrame::DecouperShapefile)
  ON_COMMAND(ID_DECOUPER_VANTREL, &CMainFrame::DecouperDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_VERSION1, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_POINTS, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_LIGNES, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_DXF, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_SECTIONS, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_DECOUPER_SHAPEFILE, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_DECOUPER_VANTREL, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_IMAGE_OUVRIR, &CMainFrame::AutoriserSansDocument)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_FERMER, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_SAUVER, &CMainFrame::MettreAJourDocumentModifie)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_SAUVER_SOUS, &CMainFrame::MettreAJourDocumentOuvert)
  ON_COMMAND(ID_FENETRE_ECRAN, &CMainFrame::ChoisirFenetreEcran)
  ON_COMMAND(ID_FENETRE_IMAGE, &CMainFrame::ChoisirFenetreImage)
  ON_COMMAND(ID_FENETRE_ANNULER_ZOOM, &CMainFrame::AnnulerZoom)
  ON_COMMAND(ID_FENETRE_RETABLIR_ZOOM, &CMainFrame::RetablirZoom)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_ECRAN, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_IMAGE, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_ANNULER_ZOOM, &CMainFrame::OnUpdateAnnulerZoom)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_RETABLIR_ZOOM, &CMainFrame::OnUpdateRetablirZoom)
  ON_COMMAND(ID_FENETRE_PROPRIETES, &CMainFrame::AfficherProprietesFenetre)
  ON_COMMAND(ID_FENETRE_CHARGER, &CMainFrame::ChargerFenetre)
  ON_COMMAND(ID_FENETRE_SAUVER, &CMainFrame::SauverFenetre)
  ON_COMMAND(ID_FENETRE_DOCUMENT, &CMainFrame::AjusterFenetreDocument)
  ON_COMMAND(ID_FENETRE_COORDONNEES, &CMainFrame::ChoisirFenetreCoordonnees)
  ON_COMMAND(ID_FENETRE_PROJECTION, &CMainFrame::ChoisirFenetreProjection)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_PROPRIETES, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_FEUILLE, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_OBJETS, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_VALEURS, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_COORDONNEES, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_PROJECTION, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_CHARGER, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_SAUVER, &CMainFrame::MettreAJourBaseOuverte)
  ON_UPDATE_COMMAND_UI(ID_FENETRE_DOCUMENT, &CMainFrame::MettreAJourAjusterDocument)
  ON_COMMAND_RANGE(ID_PROJECTION_GEOGRAPHIQUE, ID_PROJECTION_GAUSS, &CMainFrame::ChoisirTypeProjection)
  ON_COMMAND_RANGE(ID_PROJECTION_ALBERS, ID_PROJECTION_LAMBERT_AZIMUTALE, &CMainFrame::ChoisirTypeProjection)
  ON_COMMAND(ID_PROJECTION_IMAGE, &CMainFrame::OnProjectionImage)
  ON_COMMAND(ID_PROJECTION_MOSAIQUE, &CMainFrame::OnProjectionMosaique)
  ON_COMMAND(ID_FENETRE_FEUILLE, &CMainFrame::ChoisirFenetreFeuille)
  ON_COMMAND(ID_FENETRE_OBJETS, &CMainFrame::ChoisirFenetreObjets)
  ON_COMMAND(ID_FENETRE_VALEURS, &CMainFrame::ChoisirFenetreValeurs)
  ON_COMMAND(ID_CALCUL_PROJECTION, &CMainFrame::OnCalculProjection)
  ON_COMMAND(ID_CALCUL_DATUM, &CMainFrame::OnCalculDatum)
  ON_COMMAND(ID_COPIE_ECRAN, &CMainFrame::CopierEcran)
  ON_COMMAND(ID_CARTE_WEB, &CMainFrame::AfficherCarteWeb)
  ON_UPDATE_COMMAND_UI(ID_CARTE_WEB, &CMainFrame::MettreAJourBaseOuverte)
  ON_COMMAND(ID_DESELECTIONNER_TOUT, &CMainFrame::DeselectionnerTout)
  ON_COMMAND(ID_MARQUER_SELECTION, &CMainFrame::MarquerSelection)
  ON_COMMAND(ID_SUPPRIMER_SELECTION, &CMainFrame::SupprimerSelection)
  ON_COMMAND(ID_EDIT_UNDO, &CMainFrame::AnnulerEdition)
  ON_COMMAND(ID_BASCULER_FENETRE_COORDONNEES, &CMainFrame::BasculerFenetreCoordonnees)
  ON_COMMAND(ID_EDITER_COORDONNEES_SOMMET, &CMainFrame::EditerCoordonneesSommet)
  ON_COMMAND(ID_ECHELLE_GRAPHIQUE, &CMainFrame::BasculerEchelleGraphique)
  ON_UPDATE_COMMAND_UI(ID_DESELECTIONNER_TOUT, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_MARQUER_SELECTION, &CMainFrame::MettreAJourMarquerSelection)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_SELECTION, &CMainFrame::MettreAJourSupprimerSelection)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CMainFrame::MettreAJourAnnulerEdition)
  ON_UPDATE_COMMAND_UI(ID_BASCULER_FENETRE_COORDONNEES, &CMainFrame::MettreAJourMenusActifs)
  ON_UPDATE_COMMAND_UI(ID_EDITER_COORDONNEES_SOMMET, &CMainFrame::MettreAJourEditerCoordonnees)
  ON_UPDATE_COMMAND_UI(ID_ECHELLE_GRAPHIQUE, &CMainFrame::MettreAJourEchelleGraphique)
  ON_UPDATE_COMMAND_UI(ID_COPIE_ECRAN, &CMainFrame::MettreAJourBaseOuverte)
  ON_COMMAND(ID_SELECTION_TOUS_OBJETS, &CMainFrame::SelectionnerTousObjets)
  ON_COMMAND(ID_SELECTION_TOUS_ARCS, &CMainFrame::SelectionnerTousArcs)
  ON_COMMAND(ID_SELECTION_PAR_VALEUR, &CMainFrame::SelectionnerParValeur)
  ON_COMMAND(ID_SELECTION_ARCS_EXTERIEURS, &CMainFrame::SelectionnerArcsExterieurs)
  ON_COMMAND(ID_CLES_VALEURS_INITIALES, &CMainFrame::ProprietesCles)
  ON_COMMAND(ID_LISTE_PAR_CLE, &CMainFrame::ListerObjetsParCle)
  ON_COMMAND(ID_LISTE_PAR_NUMERO, &CMainFrame::ListerZonesParNumero)
  ON_COMMAND(ID_EXPORTER_CLES, &CMainFrame::ExporterCles)
  ON_COMMAND(ID_IMPORTER_CLES, &CMainFrame::ImporterCles)
  ON_COMMAND(ID_ZONE_MODIFIER, &CMainFrame::ModifierZone)
  ON_COMMAND(ID_ARC_EDITER_ATTRIBUT, &CMainFrame::EditerAttribut)
  ON_UPDATE_COMMAND_UI(ID_SELECTION_TOUS_OBJETS, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_SELECTION_TOUS_ARCS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_SELECTION_PAR_VALEUR, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_SELECTION_ARCS_EXTERIEURS, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_CLES_VALEURS_INITIALES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_LISTE_PAR_CLE, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_LISTE_PAR_NUMERO, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_EXPORTER_CLES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_IMPORTER_CLES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_ZONE_MODIFIER, &CMainFrame::MettreAJourZoneCourante)
  ON_COMMAND(ID_ARC_PROPRIETES, &CMainFrame::ProprietesArc)
  ON_COMMAND(ID_ARC_FILTRER, &CMainFrame::FiltrerArcCourant)
  ON_COMMAND(ID_ARC_GENERALISER, &CMainFrame::GeneraliserArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_PROPRIETES, &CMainFrame::MettreAJourArcsSelectionnes)
  ON_UPDATE_COMMAND_UI(ID_ARC_FILTRER, &CMainFrame::MettreAJourArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_GENERALISER, &CMainFrame::MettreAJourArcCourant)
  ON_COMMAND(ID_ARC_DIVISER, &CMainFrame::DiviserArc)
  ON_COMMAND(ID_ARC_JOINDRE, &CMainFrame::JoindreArcs)
  ON_COMMAND(ID_ARC_FUSIONNER, &CMainFrame::FusionnerArcs)
  ON_COMMAND(ID_ARC_FUSIONNER_BARRE, &CMainFrame::FusionnerArcs)
  ON_COMMAND(ID_ARC_FERMER, &CMainFrame::FermerArcCourant)
  ON_COMMAND(ID_ARC_DEPLACER, &CMainFrame::DeplacerArcs)
  ON_COMMAND(ID_ARC_SUPPRIMER, &CMainFrame::SupprimerArcCourant)
  ON_COMMAND(ID_ARC_TESTER_BOUCLE, &CMainFrame::TesterBoucleArc)
  ON_COMMAND(ID_ARC_TESTER_INTERSECTION, &CMainFrame::TesterIntersectionArc)
  ON_COMMAND(ID_ARC_EXCLURE, &CMainFrame::ExclureArcs)
  ON_COMMAND(ID_ARC_INCLURE, &CMainFrame::InclureArcs)
  ON_COMMAND(ID_ZONE_SUPPRIMER, &CMainFrame::SupprimerZone)
  ON_COMMAND(ID_SUPPRIMER_TOUTES_ZONES, &CMainFrame::SupprimerToutesZones)
  ON_COMMAND(ID_EXCLURE_TOUS_ARCS, &CMainFrame::ExclureTousArcs)
  ON_COMMAND(ID_SUPPRIMER_ARCS_LIBRES, &CMainFrame::SupprimerArcsLibres)
  ON_COMMAND(ID_SUPPRIMER_CENTROIDES_ISOLES, &CMainFrame::SupprimerCentroidesIsoles)
  ON_COMMAND(ID_SUPPRIMER_TOUS_ARCS, &CMainFrame::SupprimerTousArcs)
  ON_COMMAND(ID_REUNIR_DEUX_ZONES, &CMainFrame::ReunirDeuxZones)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_TOUS_ARCS, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_REUNIR_DEUX_ZONES, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_ARC_DIVISER, &CMainFrame::MettreAJourArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_JOINDRE, &CMainFrame::MettreAJourUnOuDeuxArcs)
  ON_UPDATE_COMMAND_UI(ID_ARC_FUSIONNER, &CMainFrame::MettreAJourDeuxArcs)
  ON_UPDATE_COMMAND_UI(ID_ARC_FUSIONNER_BARRE, &CMainFrame::MettreAJourDeuxArcs)
  ON_UPDATE_COMMAND_UI(ID_ARC_FERMER, &CMainFrame::MettreAJourArcsSelectionnes)
  ON_UPDATE_COMMAND_UI(ID_ARC_DEPLACER, &CMainFrame::MettreAJourDeplacerArcs)
  ON_UPDATE_COMMAND_UI(ID_ARC_SUPPRIMER, &CMainFrame::MettreAJourUnArc)
  ON_UPDATE_COMMAND_UI(ID_ARC_TESTER_BOUCLE, &CMainFrame::MettreAJourArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_TESTER_INTERSECTION, &CMainFrame::MettreAJourArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_EXCLURE, &CMainFrame::MettreAJourArcsDeZones)
  ON_UPDATE_COMMAND_UI(ID_ARC_INCLURE, &CMainFrame::MettreAJourArcsEtUneZone)
  ON_UPDATE_COMMAND_UI(ID_ZONE_SUPPRIMER, &CMainFrame::MettreAJourZoneCourante)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_TOUTES_ZONES, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_EXCLURE_TOUS_ARCS, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_ARCS_LIBRES, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_CENTROIDES_ISOLES, &CMainFrame::MettreAJourZones)
  ON_COMMAND(ID_DOCUMENT_PROPRIETES, &CMainFrame::ProprietesDocument)
  ON_COMMAND(ID_DOCUMENT_DATUM, &CMainFrame::ChangerDatumDocument)
  ON_COMMAND(ID_EXPORTER_SHAPEFILE, &CMainFrame::ExporterShapefile)
  ON_COMMAND(ID_EXPORTER_ASCII, &CMainFrame::ExporterAscii)
  ON_COMMAND(ID_EXPORTER_FEUILLES, &CMainFrame::ExporterFeuilles)
  ON_COMMAND(ID_DOCUMENT_DEPLACER, &CMainFrame::DeplacerDocument)
  ON_COMMAND(ID_PRECISION_SOMMETS, &CMainFrame::ArrondirSommets)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_PROPRIETES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_DATUM, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_EXPORTER_SHAPEFILE, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_EXPORTER_ASCII, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_EXPORTER_FEUILLES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_DEPLACER, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_PRECISION_SOMMETS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_COMMAND(ID_CONTROLE_BOUCLES, &CMainFrame::BasculerBoucles)
  ON_MESSAGE(CMainFrame::MessageProgressionRetenue, &CMainFrame::AfficherProgressionRetenue)
  ON_COMMAND(ID_CONTROLE_INTERSECTIONS, &CMainFrame::BasculerIntersections)
  ON_COMMAND(ID_CONTROLE_FERMETURE_ZONES, &CMainFrame::TesterFermetureZones)
  ON_COMMAND(ID_CONTROLE_CENTROIDES, &CMainFrame::BasculerCentroidesZones)
  ON_COMMAND(ID_CONTROLE_CENTROIDES_DOUBLES, &CMainFrame::BasculerCentroidesDoubles)
  ON_COMMAND(ID_CONTROLE_TOUS, &CMainFrame::ToutesVerifications)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_BOUCLES, &CMainFrame::MettreAJourBoucles)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_INTERSECTIONS, &CMainFrame::MettreAJourIntersections)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_FERMETURE_ZONES, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_CENTROIDES, &CMainFrame::MettreAJourCentroidesZones)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_CENTROIDES_DOUBLES, &CMainFrame::MettreAJourCentroidesDoubles)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_TOUS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_COMMAND(ID_CONTROLE_COHERENCE, &CMainFrame::BasculerCoherence)
  ON_COMMAND(ID_CONTROLE_SUPERPOSITION, &CMainFrame::BasculerSuperposition)
  ON_COMMAND(ID_TEST_VALEUR_ARC, &CMainFrame::TesterValeursArc)
  ON_COMMAND(ID_ZONE_TEST_FERMETURE, &CMainFrame::TesterFermetureZoneCourante)
  ON_COMMAND(ID_ZONE_TEST_INTERSECTION, &CMainFrame::TesterSuperpositionZoneCourante)
  ON_COMMAND(ID_TEST_FERMETURE_ARCS, &CMainFrame::TesterFermetureArcs)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_COHERENCE, &CMainFrame::MettreAJourCoherence)
  ON_UPDATE_COMMAND_UI(ID_CONTROLE_SUPERPOSITION, &CMainFrame::MettreAJourSuperposition)
  ON_UPDATE_COMMAND_UI(ID_TEST_VALEUR_ARC, &CMainFrame::MettreAJourTestValeurs)
  ON_UPDATE_COMMAND_UI(ID_ZONE_TEST_FERMETURE, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_ZONE_TEST_INTERSECTION, &CMainFrame::MettreAJourZoneCourante)
  ON_UPDATE_COMMAND_UI(ID_TEST_FERMETURE_ARCS, &CMainFrame::MettreAJourArcsDeZones)
  ON_COMMAND(ID_NETTOYER_ARCS, &CMainFrame::NettoyerArcs)
  ON_COMMAND(ID_SUPPRIMER_ARCS_DOUBLES, &CMainFrame::SupprimerArcsDoubles)
  ON_COMMAND(ID_FUSIONNER_ARCS_CONNEXES, &CMainFrame::FusionnerArcsConnexes)
  ON_COMMAND(ID_FILTRER_TOUS_ARCS, &CMainFrame::FiltrerTousArcs)
  ON_COMMAND(ID_GENERALISER_TOUS_ARCS, &CMainFrame::GeneraliserTousArcs)
  ON_COMMAND(ID_RECALCULER_CENTROIDES, &CMainFrame::RecalculerCentroides)
  ON_COMMAND(ID_REUNIR_ZONES_MEME_VALEUR, &CMainFrame::ReunirZonesMemeValeur)
  ON_COMMAND(ID_NETTOYAGE_TOTAL, &CMainFrame::NettoyageTotal)
  ON_COMMAND(ID_JOINDRE_ARCS_SEPARES, &CMainFrame::JoindreArcsSepares)
  ON_COMMAND(ID_JOINDRE_ARCS_MEME_VALEUR, &CMainFrame::JoindreArcsMemeValeur)
  ON_COMMAND(ID_DIVISER_AUX_NOEUDS, &CMainFrame::DiviserAuxNoeuds)
  ON_COMMAND(ID_DIVISER_AUX_INTERSECTIONS, &CMainFrame::DiviserAuxIntersections)
  ON_COMMAND(ID_MODIFIER_CLES, &CMainFrame::ModifierCles)
  ON_COMMAND(ID_DOCUMENT_AJOUTER, &CMainFrame::AjouterDocument)
  ON_COMMAND(ID_SUPPRIMER_OBJETS_DUPLIQUES, &CMainFrame::RienAFaire)
  ON_COMMAND(ID_DOCUMENT_ACCROCHAGE, &CMainFrame::RienAFaire)
  ON_COMMAND(ID_ARC_LISSER, &CMainFrame::RienAFaire)
  ON_COMMAND(ID_ARC_AXE_CENTRAL, &CMainFrame::RienAFaire)
  ON_COMMAND(ID_ARC_DIVISER_SEGMENTS, &CMainFrame::DiviserEnSegments)
  ON_UPDATE_COMMAND_UI(ID_NETTOYER_ARCS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_ARCS_DOUBLES, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_FUSIONNER_ARCS_CONNEXES, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_FILTRER_TOUS_ARCS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_GENERALISER_TOUS_ARCS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_NETTOYAGE_TOTAL, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_JOINDRE_ARCS_SEPARES, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_DIVISER_AUX_NOEUDS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_DIVISER_AUX_INTERSECTIONS, &CMainFrame::MettreAJourZonesOuLignes)
  ON_UPDATE_COMMAND_UI(ID_RECALCULER_CENTROIDES, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_REUNIR_ZONES_MEME_VALEUR, &CMainFrame::MettreAJourZones)
  ON_UPDATE_COMMAND_UI(ID_JOINDRE_ARCS_MEME_VALEUR, &CMainFrame::MettreAJourLignes)
  ON_UPDATE_COMMAND_UI(ID_ARC_DIVISER_SEGMENTS, &CMainFrame::MettreAJourLignes)
  ON_UPDATE_COMMAND_UI(ID_MODIFIER_CLES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_AJOUTER, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_SUPPRIMER_OBJETS_DUPLIQUES, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_DOCUMENT_ACCROCHAGE, &CMainFrame::MettreAJourDocumentOuvert)
  ON_UPDATE_COMMAND_UI(ID_ARC_LISSER, &CMainFrame::MettreAJourArcCourant)
  ON_UPDATE_COMMAND_UI(ID_ARC_AXE_CENTRAL, &CMainFrame::MettreAJourDeuxArcs)
  ON_COMMAND(ID_ARC_AJOUTER_SOMMETS, &CMainFrame::AjouterSommets)
  ON_UPDATE_COMMAND_UI(ID_ARC_AJOUTER_SOMMETS, &CMainFrame::MettreAJourArcCourant)
  ON_COMMAND(ID_ARC_INVERSER_SENS, &CMainFrame::InverserSensArc)
  ON_COMMAND(ID_PALETTE_THEMATIQUE, &CMainFrame::ChoisirPaletteThematique)
  ON_COMMAND(ID_PALETTE_IMAGERIE, &CMainFrame::ChoisirPaletteImagerie)
  ON_COMMAND(ID_PALETTE_CHARGER, &CMainFrame::ChargerPaletteFichier)
  ON_COMMAND(ID_PALETTE_BMP, &CMainFrame::ChargerPaletteBMP)
  ON_COMMAND(ID_PALETTE_SAUVER, &CMainFrame::SauverPalette)
  ON_COMMAND(ID_PALETTE_MODIFIER, &CMainFrame::ModifierPalette)
  ON_COMMAND(ID_PALETTE_PERMUTER, &CMainFrame::PermuterPalette)
  ON_COMMAND(ID_PALETTE_BENDAY, &CMainFrame::ModifierPaletteBenday)
  ON_COMMAND(ID_PALETTE_CONTRASTE, &CMainFrame::ContrasterPalette)
  ON_COMMAND(ID_PALETTE_DEGRADE, &CMainFrame::DegraderPalette)
  ON_COMMAND(ID_PALETTE_CUBE, &CMainFrame::ChargerPaletteVelarisk)
  ON_COMMAND(ID_PALETTE_GRIS, &CMainFrame::ChargerPaletteGris)
  ON_COMMAND(ID_PALETTE_NTSC, &CMainFrame::ChargerPaletteNTSC)
  ON_COMMAND(ID_PALETTE_OZV, &CMainFrame::ChargerPaletteOZV)
  ON_COMMAND(ID_PALETTE_PSEUDO_COULEURS, &CMainFrame::ChargerPalettePseudoCouleurs)
  ON_COMMAND(ID_PALETTE_TELECOULEUR, &CMainFrame::ChargerPaletteTelecouleurs)
  ON_COMMAND(ID_PALETTE_COMPOCOULEUR, &CMainFrame::ChargerPaletteCompocouleurs)
  ON_COMMAND(ID_PALETTE_GIF, &CMainFrame::ChargerPaletteGIF)
END_MESSAGE_MAP()

const UINT IndicateursBarreEtat[9] = {ID_SEPARATOR,     ID_VOLET_CLE,      ID_VOLET_VALEUR,
                                      ID_VOLET_ZONES,   ID_VOLET_MODE,     ID_VOLET_ECHELLE,
                                      ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Builds no window here; the window style comes from PreCreateWindow and the bars from OnCreate.
CMainFrame::CMainFrame() {
  // Entries are enabled by the program's own update handlers and by the
  // menu-bar operations, never for lack of a handler.
  m_bAutoMenuEnable = FALSE;
}

CMainFrame::~CMainFrame() {
  // Only the frame that registered itself clears the global, so the link lambdas, which all test
  // CadrePrincipal, turn into no-ops after the frame is gone.
  if (CadrePrincipal == this) CadrePrincipal = nullptr;
  // The display list outlives the frame: it must not keep the frame's tiles.
  if (Fonds.Liste && Fonds.Liste->Tuiles == Tuiles.get()) Fonds.Liste->Tuiles = nullptr;
}

// Sets the frame's class, position, size and style before the window exists.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // When the program's own window class has been registered, the frame uses it instead of letting
  // the framework pick one.
  if (ClasseFenetreEnregistree) cs.lpszClass = "Vantrel";
  CDC information;
  // An information context on the display gives the screen resolution without drawing anything; it
  // is deleted once the two sizes have been read.
  information.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  cs.x = 0;
  cs.y = 0;
  // The frame starts at the top-left corner, as wide as the screen and 30 pixels shorter than it.
  // On a 1920 by 1080 display that gives 1920 by 1050.
  cs.cx = information.GetDeviceCaps(HORZRES);
  cs.cy = information.GetDeviceCaps(VERTRES) - 30;
  information.DeleteDC();
  // Exactly these: no sizing border, no maximise box, and the program's
  // own title rule.
  cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // The base class finishes the structure; a failure there stops creation.
  return CFrameWnd::PreCreateWindow(cs);
}

// Maps a language name to 0, 1 or 2 by exact, case-sensitive match. A null pointer or an unknown
// name gives 0. For example, "Español" gives 1, while "ENGLISH" matches no entry and also gives 0.
int CMainFrame::LangueDepuisTexte(const char* texte) {
  if (!texte) return 0;
  const struct {
    const char* nom;
    int langue;
  } langues[] = {{"français", 0}, {"Français", 0}, {"español", 1}, {"Español", 1}, {"english", 2}, {"English", 2}};
  for (const auto& l : langues)
    if (std::strcmp(texte, l.nom) == 0) return l.langue;
  return 0;
}

// Returning -1 at any step makes the framework abandon the window. The order matters: the bars are
// built first, the frame is published, links are filled, the language is set, and only then are
// the title and mode set.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A flat toolbar along the top; if either creation or loading of its bitmap and buttons fails,
  // the frame is not created.
  if (!BarreOutils.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !BarreOutils.LoadToolBar(IDR_BARRE_OUTILS))
    return -1;
  // Adds tooltips, status-bar prompts while the pointer moves over buttons, and resizing when
  // floating.
  BarreOutils.SetBarStyle(BarreOutils.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  // The frame accepts docked bars on any side.
  EnableDocking(CBRS_ALIGN_ANY);
  // The text shown in the toolbar's caption when it floats.
  BarreOutils.SetWindowText(" outils");

  // Nine panes: the first, a separator, holds free messages and AfficherBarreEtat's text; the next
  // five are the key, value, zones, mode and scale panes; the last three show keyboard lock
  // states.
  if (!BarreEtat.Create(this) || !BarreEtat.SetIndicators(IndicateursBarreEtat, 9)) return -1;

  // The progress control is a child of the status bar, placed from x 300 to 500, and stays hidden
  // until an operation shows it.
  plateforme::CreerControleProgression(&BarreProgression, WS_CHILD | WS_DLGFRAME, CRect(300, 1, 500, 20), &BarreEtat, 0);
  BarreProgression.ShowWindow(SW_HIDE);

  // Set before any linking, since the lambdas installed next look the frame up through this
  // pointer.
  CadrePrincipal = this;
  // The document reaches the open database through its links.
  RelierDocumentABase(Liens);
  // The editing engine repaints the view and reads the tool mode; the
  // document drawing reads the display flags.
  RelierEditionAuCadre();
  // Each of these fills one module's link table with the frame's callbacks; they only store
  // functions, so their order does not change behaviour.
  RelierDocumentAuCadre();
  RelierControlesAuCadre();
  RelierAuCadre();
  RelierPalettesAuCadre();
  RelierRasterAuCadre();
  RelierThematiqueAuCadre();
  // Progress texts from the tile module go to the status bar, and are dropped when no frame
  // exists.
  LiensCadreTuiles.AfficherProgression = [](const char* texte) {
    if (CadrePrincipal) CadrePrincipal->AfficherBarreEtat(texte);
  };
  // The modeless palette dialog ends the palette tool when it closes.
  LiensDialoguesPalette.TerminerOutilPalette = [] {
    // Without a frame there is no tool to end. Otherwise the mode returns to 0 and the menus are
    // enabled again.
    if (!CadrePrincipal) return;
    CadrePrincipal->ChoisirModeOutil(0);
    CadrePrincipal->ActiverMenus();
  };
  RelierPaletteEcranAuCadre();
  // The class library's own texts (buttons of sheets, data-exchange
  // messages) follow the same language, which the platform keeps.
  Environnement.DefinirLangue(LangueDepuisTexte(plateforme::ChaineRessource(IDS_LANGUE_INTERFACE)));
  // ModeAucun is chosen before the bars exist, so the mode pane has a value on its first update.
  MettreAJourTitre();
  ChoisirModeOutil(ModeAucun);
  CreerBarresModeless();
  return 0;
}

// Fills the link tables read by the document and the editing engine.
void CMainFrame::RelierAuCadre() {
  // The document and the editing engine reach the frame's flags, tool mode
  // and the view through their links.
  Liens.EffacerAffichageDocument = [] {
    if (!CadrePrincipal) return;
    CMainFrame& c = *CadrePrincipal;
    c.AfficherCles = c.AfficherValeurs = c.AfficherFermetureZones = c.AfficherSensArcs = 0;
    for (int& d : c.DrapeauxControle) d = 0;
  };
  // Only turns the flag on; the view reads it through LiensVue.AfficherFermetureZones.
  Liens.AfficherFermetureZones = [] {
    if (CadrePrincipal) CadrePrincipal->AfficherFermetureZones = 1;
  };
  Liens.ChoisirModeOutil = [](int mode) {
    if (CadrePrincipal) CadrePrincipal->ChoisirModeOutil(mode);
  };
  // Works on the active view only; with no view the request is dropped. TRUE erases the background
  // of the rectangle before it is repainted.
  LiensVue.InvaliderRectangle = [](int x1, int y1, int x2, int y2) {
    if (CView* vue = ObtenirVueActive()) {
      CRect r(x1, y1, x2, y2);
      vue->InvalidateRect(&r, TRUE);
    }
  };
  // Draws arc i at once through a client DC instead of waiting for a paint. The screen palette is
  // selected and realised first so that the colour maps to the intended entry, and the previous
  // palette is put back before the DC is released.
  LiensVue.TracerArc = [](int i, COLORREF couleur) {
    if (CView* vue = ObtenirVueActive()) {
      CClientDC dc(vue);
      CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
      dc.RealizePalette();
      DocumentCourant.TracerArc(&dc, i, couleur);
      dc.SelectPalette(ancienne, FALSE);
    }
  };
  // These readers return 0 when no frame exists, so drawing code can call them at any time.
  LiensVue.AfficherSensArcs = [] { return CadrePrincipal ? CadrePrincipal->AfficherSensArcs : 0; };
  LiensVue.AfficherFermetureZones = [] { return CadrePrincipal ? CadrePrincipal->AfficherFermetureZones : 0; };
  LiensVue.DrapeauControle = [](int k) {
    // k must lie in 0 to 5; any other index, such as 6 or -1, reads as 0 instead of indexing
    // DrapeauxControle.
    return CadrePrincipal && k >= 0 && k < 6 ? CadrePrincipal->DrapeauxControle[k] : 0;
  };
  // Null until the document canvas has been created, so callers must handle a missing canvas.
  LiensVue.Canevas = []() -> CDC* {
    return DocumentCanevas && DocumentCanevas->CanevasCree ? &DocumentCanevas->Canevas : nullptr;
  };
}

// Creates the charter and coordinates dialogs, the palettes, and their placement.
void CMainFrame::CreerBarresModeless() {
  // Each bar exists from the start, hidden, so that showing it later is
  // immediate.
  const struct {
    CDialog* barre;
    UINT modele;
  } barres[] = {{&FenetreCharte, IDD_FENETRE_CHARTE}, {&FenetreCoordonnees, IDD_FENETRE_COORDONNEES}};
  for (const auto& b : barres) {
    // The m_hWnd test keeps a second call from creating a dialog twice. A failed Create leaves
    // m_hWnd null, and the ShowWindow below is then skipped.
    if (!b.barre->m_hWnd) b.barre->Create(b.modele, this);
    if (b.barre->m_hWnd) b.barre->ShowWindow(SW_HIDE);
  }
  CreerPalettes();
  // The colours bar along the bottom of the view, the coordinates window at
  // the top right: placed once, hidden until shown.
  FenetreCharte.Creer(this);
  FenetreCoordonnees.Creer(this);
  // Places the coordinates window at the top right, then hides it until it is shown.
  FenetreCoordonnees.ShowWindow(SW_HIDE);
}

// Does nothing on cancel or when the base fails to open; in both cases menus, list and title stay
// as they were.
void CMainFrame::OuvrirBase() {
  CDialogBaseOuvrir dialogue;
  if (dialogue.DoModal() != IDOK) return;
  if (!BaseOuverte.Ouvrir(dialogue.NomBase, dialogue.CheminBase, dialogue.VueExterne, dialogue.NomUtilisateur,
                          dialogue.RepertoireUtilisateurChoisi))
    return;
  // The user's preferences are read from the base's user directory before menus, projection marks
  // and the display list are set up.
  LireFichierPreferences(BaseOuverte.RepertoireUtilisateur);
  ActiverMenus();
  CocherMenuProjection();
  // The display list must exist before RedessinerFenetre, which draws the backgrounds from
  // Fonds.Liste.
  CreerListeAffichage();
  RedessinerFenetre();
  MettreAJourTitre();
  ChoisirModeOutil(0);
  // Places the coordinates window again now that a base is open.
  FenetreCoordonnees.Creer(this);
}

// Closes the raster image first, and the document only if the image closed; false means one of
// them refused and nothing further should be closed.
bool CMainFrame::FermerImageEtDocument() {
  if (!FermerImageRaster()) return false;
  // Fermer's integer result counts as success when it is non-zero.
  return DocumentCourant.Fermer() != 0;
}

// Closes in reverse order of opening: image and document, then the display list, then the base.
void CMainFrame::FermerBase() {
  // A refusal here leaves everything open.
  if (!FermerImageEtDocument()) return;
  // The title drops the document name right away, before the base goes.
  MettreAJourTitre();
  ChoisirModeOutil(0);
  // LibererListeAffichage as shown always returns 1, so this test does not stop the close.
  if (!LibererListeAffichage()) return;
  // Greys the whole menu bar, then enables the first top-level menu again so another base can be
  // opened.
  GriserMenus();
  ActiverMenuPosition(0, MF_ENABLED);
  BaseOuverte.Fermer();
  // Called a second time so the title loses the user and base names now that Ouverte is false.
  MettreAJourTitre();
  if (FenetreCoordonnees.m_hWnd) FenetreCoordonnees.ShowWindow(SW_HIDE);
  // The map library display is turned off and its file name emptied, so the next base starts
  // without one.
  AfficherCartotheque = 0;
  FichierCartotheque[0] = '\0';
  if (CMenu* menu = GetMenu()) {
    // Set per command in addition to the position-based greying above.
    menu->EnableMenuItem(ID_BASE_OUVRIR, MF_BYCOMMAND | MF_ENABLED);
    menu->EnableMenuItem(ID_BASE_FERMER, MF_BYCOMMAND | MF_GRAYED);
  }
  // Repaints the frame now that there is nothing to draw.
  Invalidate(TRUE);
}

// With a base open, a refusal to close the image or the document returns before the base-class
// call, so the window stays open.
void CMainFrame::OnClose() {
  if (BaseOuverte.Ouverte) {
    if (!FermerImageEtDocument()) return;
    if (!LibererListeAffichage()) return;
    // Preferences are written while the base is still open, since the directory comes from it.
    EcrireFichierPreferences(BaseOuverte.RepertoireUtilisateur);
    BaseOuverte.Fermer();
  }
  // The base class destroys the window.
  CFrameWnd::OnClose();
}

// Exit goes through the same checks as closing the window.
void CMainFrame::Quitter() { OnClose(); }

void CMainFrame::AfficherPreferences() { AfficherFeuillePreferences(this); }

// The frame owns the tile server; the display list only holds a pointer to it, which the
// destructor detaches.
void CMainFrame::CreerListeAffichage() {
  Tuiles = std::make_unique<ServeurImagesParam>();
  Tuiles->Initialiser(&BaseOuverte);
  Fonds.CreerListe(&BaseOuverte);
  // Attached only when CreerListe produced a list, that is, when the base is open.
  if (Fonds.Liste) Fonds.Liste->Tuiles = Tuiles.get();
}

// The list is freed before the tile server it points to is destroyed, so it never holds a dangling
// pointer.
int CMainFrame::LibererListeAffichage() {
  Fonds.LibererListe();
  Tuiles.reset();
  Invalidate(TRUE);
  return 1;
}

// Screen positions of digitised points exist only for an open base, so they are recomputed only
// then, before the redraw uses them.
void CMainFrame::MettreAJourApresFenetre() {
  if (BaseOuverte.Ouverte) RecalculerPointsEcran();
  RedessinerFenetre();
}

// Marks the document for redrawing, redraws the backgrounds for the new window and repaints the
// frame with erasing.
void CMainFrame::RedessinerFenetre() {
  DocumentCourant.ARedessiner = 1;
  Fonds.RedessinerFenetre();
  Invalidate(TRUE);
}

// Opening is offered only while no base is open.
void CMainFrame::MettreAJourOuvrirBase(CCmdUI* pCmdUI) { pCmdUI->Enable(!BaseOuverte.Ouverte); }

// Needs both: a base open and menus enabled by ActiverMenus. Menus greyed during an operation
// therefore block these commands even with a base open.
void CMainFrame::MettreAJourBaseOuverte(CCmdUI* pCmdUI) { pCmdUI->Enable(MenusActifs && BaseOuverte.Ouverte); }

// Gaining focus realises the screen palette in the foreground.
BOOL CMainFrame::OnQueryNewPalette() { return RealiserPalette(FALSE); }

// Selects the screen palette into the frame's client DC, in the background when arrierePlan is
// TRUE, and realises it. The count of system palette entries changed decides the result: 0 means
// nothing to repaint and FALSE; otherwise the whole frame is invalidated and TRUE is returned. The
// old palette is put back before the DC goes.
BOOL CMainFrame::RealiserPalette(BOOL arrierePlan) {
  CClientDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, arrierePlan);
  const UINT changees = dc.RealizePalette();
  dc.SelectPalette(ancienne, TRUE);
  if (changees == 0) return FALSE;
  Invalidate(TRUE);
  return TRUE;
}

void CMainFrame::OnPaletteChanged(CWnd* pFocusWnd) {
  // The frame's own realisation caused the change; reacting to it would loop.
  if (pFocusWnd == this) return;
  // Another window's palette: realised in the background, unless the change
  // came from one of the frame's own children.
  if (pFocusWnd && pFocusWnd->GetTopLevelParent() == this) return;
  RealiserPalette(TRUE);
}

// The window title: the program name, then user and base when a base is open, then the document
// name when a document is open, in the interface language.
void CMainFrame::MettreAJourTitre() {
  std::string titre = " Vantrel 9.07 ";
  if (BaseOuverte.Ouverte) {
    // Language 1 gives the Spanish words, 2 the English ones, and any other value the French ones,
    // matching the numbers from LangueDepuisTexte.
    switch (Environnement.Langue()) {
      case 1:
        titre += std::string(" -  usuario : ") + BaseOuverte.NomUtilisateur + ", base : " + BaseOuverte.NomBase;
        break;
      case 2:
        titre += std::string(" -  user : ") + BaseOuverte.NomUtilisateur + ",  database : " + BaseOuverte.NomBase;
        break;
      default:
        titre += std::string(" -  utilisateur : ") + BaseOuverte.NomUtilisateur + ", base : " + BaseOuverte.NomBase;
        break;
    }
    if (DocumentCourant.Ouvert) {
      titre += Environnement.Texte(", document : ", ", documento : ", ",  document : ");
      // The buffer starts zeroed, so the title gets an empty name if LireNom writes nothing.
      char nom[1024] = {};
      DocumentCourant.LireNom(nom);
      titre += nom;
    }
  }
  // The title is cut to 499 characters at most.
  if (titre.size() > 499) titre.resize(499);
  SetWindowText(titre.c_str());
}

// ActiverMenus sets MenusActifs to 1; GriserMenus and DesactiverMenus set it to 0, which turns off
// every command checked by MettreAJourBaseOuverte.
void CMainFrame::ActiverMenus() { EtatMenus(MF_ENABLED, 1); }

void CMainFrame::GriserMenus() { EtatMenus(MF_GRAYED, 0); }

// MF_DISABLED blocks the items without drawing them grey, unlike MF_GRAYED.
void CMainFrame::DesactiverMenus() { EtatMenus(MF_DISABLED, 0); }

// Applies one state to each top-level menu by position, redraws the menu bar, and records whether
// commands that depend on an open base may be enabled.
void CMainFrame::EtatMenus(UINT etat, int actifs) {
  if (CMenu* menu = GetMenu())
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) menu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | etat);
  DrawMenuBar();
  MenusActifs = actifs;
}

// Changes one top-level menu only; MenusActifs is left as it is.
void CMainFrame::ActiverMenuPosition(int position, int drapeaux) {
  if (CMenu* menu = GetMenu()) menu->EnableMenuItem(static_cast<UINT>(position), MF_BYPOSITION | static_cast<UINT>(drapeaux));
  DrawMenuBar();
}

// Counts each write, then sets the first pane's text and forces it to paint at once. A message
// written during a long operation is therefore visible even while the message loop is not running.
void CMainFrame::AfficherBarreEtat(CString texte) {
  ++EcrituresBarreEtat;
  BarreEtat.SetWindowText(texte);
  BarreEtat.Invalidate(TRUE);
  BarreEtat.UpdateWindow();
}


// ---------------------------------------------------------------------------
// Status panes.

void CMainFrame::MettreAJourVoletEchelle(CCmdUI* pCmdUI) {
  // A document scale outside 1 to 99999999, a closed document, or no study window gives the
  // dashed, disabled pane.
  const int echelle = DocumentCourant.Echelle;
  const bool echelleValide = DocumentCourant.Ouvert && echelle >= 1 && echelle <= 99999999;
  const CFenetreEtude* fenetre = BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
  if (!echelleValide || !fenetre) {
    pCmdUI->SetText(" ---- %");
    pCmdUI->Enable(FALSE);
    return;
  }
  // The display's scale from the ground width of the screen and its
  // physical width; the pane shows the document scale against it.
  const double echelleEcran = Environnement.LargeurEcran * fenetre->EchelleInverse * 100000.0 /
                              static_cast<double>(Environnement.LargeurEcranPhysique);
  // For example, with LargeurEcran 1000, EchelleInverse 0.5 and physical width 500, echelleEcran
  // is 1000 * 0.5 * 100000 / 500 = 100000. A document scale of 50000 then gives p = 50000 * 100 /
  // 100000 = 50, shown as "50 %".
  const double p = static_cast<double>(echelle) * 100.0 / echelleEcran;
  // A zero physical width or a zero screen scale makes p non-finite or 0; those cases, and any p
  // below 2 or from 100000 up, show dashes. Inside the range the value is truncated, so 49.9 shows
  // as 49.
  if (std::isfinite(p) && p >= 2.0 && p < 100000.0) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%d %%", static_cast<int>(p));
    pCmdUI->SetText(texte);
  } else {
    pCmdUI->SetText(" ---- %");
  }
  pCmdUI->Enable(TRUE);
}

// Groups tool modes into one label each; a mode not listed keeps six spaces. The labels do not
// follow the interface language.
void CMainFrame::MettreAJourVoletMode(CCmdUI* pCmdUI) {
  const char* texte = "      ";
  switch (ModeOutil) {
    case ModeSelectionPoint:
    case ModeSelectionArc:
    case ModeSelectionZone:
    case ModeSelectionRectangle: texte = "Sélection"; break;
    case ModeSaisiePoint:
    case ModeSaisieArc:
    case ModeSaisieZone: texte = "Saisie"; break;
    case ModeChoixFenetre: texte = "Fenêtre"; break;
    case ModePalette: texte = "Palette"; break;
    case ModeZoomPlus:
    case ModeZoomMoins:
    case ModeZoomRectangle: texte = "Zoom"; break;
    case ModeDeplacementVue:
    case ModeDeplacementSelection: texte = "Déplacer"; break;
    case ModeAjoutSommets: texte = "Ajout"; break;
    case ModeDivisionArc: texte = "Division"; break;
    case ModeRequeteEcran: texte = "Quest"; break;
    case ModeDistanceEcran: texte = "Distance"; break;
    default: break;
  }
  pCmdUI->SetText(texte);
  pCmdUI->Enable(TRUE);
}

namespace {

// The current object of the document, -1 when none is selected.
int ObjetCourant() {
  // Gives -1 when no document is open, and also when the selection index lies outside 0 to
  // NombreObjets - 1.
  if (!DocumentCourant.Ouvert) return -1;
  const int i = DocumentCourant.SelectionObjets.Courant;
  return (i >= 0 && i < DocumentCourant.NombreObjets) ? i : -1;
}

}  // namespace

// Shows the current object's key only for attribute types 1 and 3.
void CMainFrame::MettreAJourVoletCle(CCmdUI* pCmdUI) {
  const int i = ObjetCourant();
  if (i < 0) {
    // Disabling the pane without setting text leaves it empty in the framework's status bar.
    pCmdUI->Enable(FALSE);
    return;
  }
  const int type = DocumentCourant.TypeAttribut;
  if (type == 1 || type == 3) {
    char cle[128] = {};
    double valeur = 0.0;
    DocumentCourant.LireCleValeur(i, cle, valeur);
    char texte[160];
    std::snprintf(texte, sizeof texte, "Clé : %s", cle);
    pCmdUI->SetText(texte);
    pCmdUI->Enable(TRUE);
  } else {
    // Other attribute types blank the pane with 28 spaces.
    pCmdUI->SetText(std::string(28, ' ').c_str());
    pCmdUI->Enable(FALSE);
  }
}

// Shows the value for attribute types 2 and 3; the key is read too, because LireCleValeur returns
// both.
void CMainFrame::MettreAJourVoletValeur(CCmdUI* pCmdUI) {
  const int i = ObjetCourant();
  if (i < 0) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const int type = DocumentCourant.TypeAttribut;
  if (type == 2 || type == 3) {
    char cle[128] = {};
    double valeur = 0.0;
    DocumentCourant.LireCleValeur(i, cle, valeur);
    char texte[400];
    // "%.lf" prints the value with no decimals, rounded by printf: 12.6 shows as 13.
    std::snprintf(texte, sizeof texte, Environnement.Texte("Valeur : %.lf", "Valor : %.lf", "Value : %.lf"), valeur);
    pCmdUI->SetText(texte);
    pCmdUI->Enable(TRUE);
  } else {
    pCmdUI->SetText(std::string(28, ' ').c_str());
    pCmdUI->Enable(FALSE);
  }
}

// Only for documents of graphic type 2, showing the zone numbers on each side of the current arc.
void CMainFrame::MettreAJourVoletZones(CCmdUI* pCmdUI) {
  if (!DocumentCourant.Ouvert || DocumentCourant.TypeGraphique != 2) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const int a = DocumentCourant.SelectionArcs.Courant;
  // The arc index is checked against NombreArcs, and the arc table against null, before Arcs is
  // indexed.
  const CArc* arc = (a >= 0 && a < DocumentCourant.NombreArcs && DocumentCourant.Arcs) ? DocumentCourant.Arcs[a] : nullptr;
  if (!arc) {
    // With no current arc the pane is blanked with 29 spaces and disabled.
    pCmdUI->SetText(std::string(29, ' ').c_str());
    pCmdUI->Enable(FALSE);
    return;
  }
  char texte[64];
  // Shows the arc's left and right zone numbers, in that order.
  std::snprintf(texte, sizeof texte, "nz1 : %d, nz2 : %d", arc->ZoneGauche, arc->ZoneDroite);
  pCmdUI->SetText(texte);
  pCmdUI->Enable(TRUE);
}
