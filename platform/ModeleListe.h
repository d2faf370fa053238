// Items of a list box: CP1252 texts with their item data, kept in blocks so
// that inserting in the middle of a large sorted list (one item per object
// of a document) costs little; the view asks only for the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <vector>

namespace plateforme {

class ModeleListe : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_nombre; }
  QVariant data(const QModelIndex& index, int role) const override;

  int Nombre() const { return m_nombre; }
  const std::string& Texte(int i) const;
  unsigned long long Donnee(int i) const;
  void DefinirDonnee(int i, unsigned long long donnee);
  // Inserts at index (clamped to the end); returns the index.
  int Inserer(int index, std::string texte);
  // The index a sorted list gives a new text: after the items that sort equal.
  int PositionTriee(const std::string& texte) const;
  bool Supprimer(int index);
  // First item after `apres` (wrapping around) that begins with the text,
  // or equals it, without regard to case; -1 when none.
  int Chercher(int apres, const std::string& texte, bool exact) const;
  void Vider();

 private:
  struct Element {
    std::string texte;
    unsigned long long donnee = 0;
  };
  static constexpr std::size_t kTailleBloc = 128;
  // Block and offset of item i (0 <= i < m_nombre).
  std::pair<std::size_t, std::size_t> Trouver(int i) const;
  std::vector<std::vector<Element>> m_blocs;
  int m_nombre = 0;
};

// The list box's view: a QListView over a ModeleListe.
class VueListe : public QListView {
 public:
  explicit VueListe(QWidget* parent);
  ModeleListe* Modele() const { return m_modele; }

 private:
  ModeleListe* m_modele;
};

}  // namespace plateforme
