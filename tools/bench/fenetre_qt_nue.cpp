// The yardstick of the start-up benchmark: a bare Qt main window, empty,
// placed and sized as the program places its frame (the whole screen less 30
// pixels of height), shown, then the event loop.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow fenetre;
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  fenetre.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint);
  fenetre.setGeometry(0, 0, ecran.width(), ecran.height() - 30);
  fenetre.setWindowTitle(" Vantrel 9.07 ");
  fenetre.show();
  return QApplication::exec();
}
