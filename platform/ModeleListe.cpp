/*
 * Stores the list box's items as a vector of blocks and serves them to Qt's list view as one flat
 * list, so an insertion or removal moves only the items of one block. Trouver maps a flat row to a
 * block and an offset, and every per-item accessor goes through it. m_nombre must equal the sum of
 * the block sizes. Inserer, Supprimer and Vider wrap each change in the model's begin/end
 * notifications so the view stays in step. No block is left empty, which PositionTriee relies on
 * when it reads each block's last item.
 */
#include "platform/ModeleListe.h"

#include "platform/FenetreQt.h"

namespace plateforme {

QVariant ModeleListe::data(const QModelIndex& index, int role) const {
  // Rows at or past m_nombre and any role other than display or tooltip give an empty QVariant;
  // both of those roles return the item's text.
  if (!index.isValid() || index.row() >= m_nombre) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return VersQString(Texte(index.row()));
  return {};
}

std::pair<std::size_t, std::size_t> ModeleListe::Trouver(int i) const {
  std::size_t reste = static_cast<std::size_t>(i);
  for (std::size_t b = 0; b < m_blocs.size(); ++b) {
    // Walks the blocks, taking away each block's size. Example: with sizes 128 and 128, row 130
    // gives block 1, offset 2.
    if (reste < m_blocs[b].size()) return {b, reste};
    reste -= m_blocs[b].size();
  }
  return {m_blocs.size(), 0};
}

const std::string& ModeleListe::Texte(int i) const {
  auto [b, o] = Trouver(i);
  return m_blocs[b][o].texte;
}

unsigned long long ModeleListe::Donnee(int i) const {
  auto [b, o] = Trouver(i);
  return m_blocs[b][o].donnee;
}

void ModeleListe::DefinirDonnee(int i, unsigned long long donnee) {
  auto [b, o] = Trouver(i);
  m_blocs[b][o].donnee = donnee;
}

int ModeleListe::PositionTriee(const std::string& texte) const {
  // First the block: the first whose last item sorts after the text.
  std::size_t bas = 0, haut = m_blocs.size();
  while (bas < haut) {
    std::size_t milieu = (bas + haut) / 2;
    // Needs every block to be non-empty so that back() exists. An item equal to the text counts as
    // before it, so equal items stay ahead of the new one.
    if (ComparerTri(m_blocs[milieu].back().texte, texte) <= 0) bas = milieu + 1;
    else haut = milieu;
  }
  int index = 0;
  for (std::size_t b = 0; b < bas; ++b) index += static_cast<int>(m_blocs[b].size());
  // The text sorts after every item, or there are no blocks, so the position is the end
  // (m_nombre).
  if (bas == m_blocs.size()) return index;
  const auto& bloc = m_blocs[bas];
  std::size_t g = 0, d = bloc.size();
  while (g < d) {
    std::size_t m = (g + d) / 2;
    if (ComparerTri(bloc[m].texte, texte) <= 0) g = m + 1;
    else d = m;
  }
  return index + static_cast<int>(g);
}

int ModeleListe::Inserer(int index, std::string texte) {
  // Any index outside 0..m_nombre becomes an append.
  if (index < 0 || index > m_nombre) index = m_nombre;
  beginInsertRows(QModelIndex(), index, index);
  if (m_blocs.empty()) m_blocs.emplace_back();
  std::size_t b, o;
  // Appending goes to the end of the last block: Trouver has no block for row m_nombre.
  if (index == m_nombre) {
    b = m_blocs.size() - 1;
    o = m_blocs[b].size();
  } else {
    std::tie(b, o) = Trouver(index);
  }
  auto& bloc = m_blocs[b];
  bloc.insert(bloc.begin() + static_cast<std::ptrdiff_t>(o), Element{std::move(texte), 0});
  // A block past 256 items splits: its first 128 stay and the rest, at least 129, become a new
  // block just after it, so both halves are non-empty.
  if (bloc.size() > 2 * kTailleBloc) {
    std::vector<Element> suite(std::make_move_iterator(bloc.begin() + kTailleBloc), std::make_move_iterator(bloc.end()));
    bloc.resize(kTailleBloc);
    m_blocs.insert(m_blocs.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(suite));
  }
  ++m_nombre;
  endInsertRows();
  return index;
}

bool ModeleListe::Supprimer(int index) {
  if (index < 0 || index >= m_nombre) return false;
  beginRemoveRows(QModelIndex(), index, index);
  auto [b, o] = Trouver(index);
  m_blocs[b].erase(m_blocs[b].begin() + static_cast<std::ptrdiff_t>(o));
  // Dropping a block as soon as it empties keeps blocks non-empty.
  if (m_blocs[b].empty()) m_blocs.erase(m_blocs.begin() + static_cast<std::ptrdiff_t>(b));
  --m_nombre;
  endRemoveRows();
  return true;
}

int ModeleListe::Chercher(int apres, const std::string& texte, bool exact) const {
  if (m_nombre <= 0) return -1;
  // The search starts just after apres. An apres of -1, below -1 or at or past the end restarts
  // from 0. The modulo wraps apres = m_nombre - 1 to row 0.
  int debut = (apres < -1 || apres >= m_nombre) ? 0 : apres + 1;
  auto [b, o] = Trouver(debut % m_nombre);
  int i = debut % m_nombre;
  for (int k = 0; k < m_nombre; ++k) {
    const std::string& t = m_blocs[b][o].texte;
    if (exact ? EgalSansCasse(t, texte) : CommencePar(t, texte)) return i;
    // Block, offset and row advance together, so each item is tested once in at most m_nombre
    // steps.
    if (++o == m_blocs[b].size()) {
      o = 0;
      if (++b == m_blocs.size()) b = 0;
    }
    if (++i == m_nombre) i = 0;
  }
  return -1;
}

void ModeleListe::Vider() {
  beginResetModel();
  m_blocs.clear();
  m_nombre = 0;
  endResetModel();
}

// The model's parent is the view, so the view owns it. Uniform item sizes and a batched layout of
// 200 rows at a time let a long list show without measuring every row.
VueListe::VueListe(QWidget* parent) : QListView(parent), m_modele(new ModeleListe(this)) {
  setModel(m_modele);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setLayoutMode(QListView::Batched);
  setBatchSize(200);
}

}  // namespace plateforme
