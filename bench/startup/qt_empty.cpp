// Start-up floor: an empty Qt Widgets main window of the program's size and caption.
#include <QApplication>
#include <QMainWindow>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Quorvane Version 0.1vevu (floor)");
  w.setGeometry(72, 119, 972, 668);
  w.show();
  return app.exec();
}
