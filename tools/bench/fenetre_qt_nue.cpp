// The yardstick of the start-up benchmark: a bare Qt main window, empty,
// placed and sized as the program places its frame (the whole screen less 30
// pixels of height), shown, then the event loop. With --textes it also has a
// menu bar with the program's menu titles and a status bar saying "Ready",
// so that it loads the fonts as any window showing text does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow fenetre;
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  fenetre.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint);
  fenetre.setGeometry(0, 0, ecran.width(), ecran.height() - 30);
  fenetre.setWindowTitle(" Vantrel 9.07 ");
  if (argc > 1 && std::strcmp(argv[1], "--textes") == 0) {
    for (const char* titre : {"&Base", "&Document", "&Projection", "&Edit", "&Arc", "&Window", "&Display", "&Image",
                              "&Help"})
      fenetre.menuBar()->addMenu(titre);
    fenetre.statusBar()->showMessage("Ready");
  }
  fenetre.show();
  return QApplication::exec();
}
