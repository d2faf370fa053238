// Document > Objects list > Par clé ou valeur: every object by its key or
// value, sorted; choosing items selects their objects, the edit field
// changes the chosen object's key or value, the zoom button centres the
// window on it.
#pragma once

#include "platform/Dialog.h"
#include "platform/MessagesFenetre.h"

// The zoom button of both objects lists shows the zoom icon instead of its
// text; the icon is freed with the dialog.
class IconeZoomListe {
 public:
  IconeZoomListe() = default;
  ~IconeZoomListe();
  IconeZoomListe(const IconeZoomListe&) = delete;
  IconeZoomListe& operator=(const IconeZoomListe&) = delete;
  void Poser(CWnd* dialogue);

 private:
  HICON m_icone = nullptr;
};

class CDialogListCle : public CDialog {
 public:
  explicit CDialogListCle(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void ChangerSelection();
  void EditionChangee();
  void Zoomer();
  DECLARE_MESSAGE_MAP()

 private:
  void TexteObjet(int i, char* texte, int taille) const;
  // Writes a pending edit into the object being edited; 1 when written.
  int ValiderEdition();
  void AfficherEdition(int i);

  int m_Objet = -1;        // object shown in the edit field
  int m_EditionModifiee = 0;
  IconeZoomListe m_IconeZoom;
};

// Zones and lists of the objects lists: the selection lists are emptied
// when arcs are selected, as the list shows objects only.
void ViderSelectionsPourListe();
