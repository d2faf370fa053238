// The class library's message box: AfxMessageBox, with the caption of the
// application ("Vantrel", string 57344) and the implicit icons it adds.
// Tests answer boxes through an EnregistreurBoites instead of a window.
#pragma once

#include "platform/TypesWindows.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u

#define AFX_IDS_APP_TITLE 57344u

int AfxMessageBox(const char* texte, UINT type = MB_OK, UINT aide = 0);
int AfxMessageBox(UINT idTexte, UINT type = MB_OK, UINT aide = static_cast<UINT>(-1));
BOOL MessageBeep(UINT type);

namespace plateforme {

// Adds the icon the class library adds when the caller names none: question
// for Yes/No and Yes/No/Cancel boxes, exclamation for OK and OK/Cancel boxes.
UINT AjouterIconeImplicite(UINT type);

// Shows a box (or hands it to the recorder) with the given caption; returns
// IDOK, IDCANCEL, IDYES, IDNO... The type is used as given.
int AfficherBoiteMessage(const char* texte, const char* titre, UINT type);

struct BoiteMontree {
  std::string texte;  // CP1252
  std::string titre;
  UINT type = 0;      // flags as shown, implicit icon included
  int reponse = 0;
};

// Stands in for the user: every box shown is recorded and answered with the
// next scripted answer. A box with no scripted answer calls surImprevue (tests
// make it fail) and is answered by its cancelling button.
class EnregistreurBoites {
 public:
  void Repondre(int reponse) { m_reponses.push_back(reponse); }
  const std::vector<BoiteMontree>& Boites() const { return m_boites; }
  std::size_t ReponsesRestantes() const { return m_reponses.size(); }
  int NombreBips() const { return m_bips; }
  void Effacer() {
    m_boites.clear();
    m_reponses.clear();
    m_bips = 0;
  }
  std::function<void(const BoiteMontree&)> surImprevue;
  // Called, when set, as each box is shown, before its answer is given:
  // what another program does while the box waits for the user.
  std::function<void(const BoiteMontree&)> pendant;

  int Montrer(const char* texte, const char* titre, UINT type);
  void Biper() { ++m_bips; }

 private:
  std::vector<BoiteMontree> m_boites;
  std::deque<int> m_reponses;
  int m_bips = 0;
};

// While one lives in a thread, the boxes that only inform (an OK button
// alone) are held there, answered IDOK, and shown in their order when the
// outermost one ends; a box that asks shows those held before it first. A
// save says its failure so once its temporaries are gone and its lock let
// go: another program may be waiting for them as long as the box stays.
class BoitesRetenues {
 public:
  BoitesRetenues();
  ~BoitesRetenues();
  BoitesRetenues(const BoitesRetenues&) = delete;
  BoitesRetenues& operator=(const BoitesRetenues&) = delete;
};

// Installs the recorder (nullptr restores real boxes).
void DefinirEnregistreurBoites(EnregistreurBoites* enregistreur);
EnregistreurBoites* EnregistreurBoitesActif();

}  // namespace plateforme
