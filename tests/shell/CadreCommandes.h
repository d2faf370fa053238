// The real frame, document and view with an open database state of no
// particular window, for the tests that drive the frame's menu commands.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "platform/FrameWnd.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"

namespace testcadre {

struct CadreCommandes {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  explicit CadreCommandes(int langue) {
    Environnement.DefinirLangue(langue);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    BaseOuverte.Ouverte = 1;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
  }
  ~CadreCommandes() {
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.Ouverte = 0;
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    LiensVue = LiensEditionParDefaut();
    Environnement.DefinirLangue(0);
  }
  CadreCommandes(const CadreCommandes&) = delete;
  CadreCommandes& operator=(const CadreCommandes&) = delete;
};

}  // namespace testcadre
