// Start-up floor with the same controls: a plain Qt Widgets window that builds
// the main window's 17 components (places, texts, font) and its menu inside a
// scroll area, and nothing else: no pictures drawn, no program behaviour.
// What the program spends before its window maps beyond this is its own.
//   g++ -O2 -fPIC qt_form_floor.cpp $(pkg-config --cflags --libs Qt6Widgets) -o qt_form_floor
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

namespace {
struct Row {
  const char *kind, *parent, *text;
  int x, y, w, h;
};
// Kinds: I image, L label, G group box, E field, B button, S framed text.
const Row kRows[] = {
    {"I", "", "", 8, 32, 633, 575},
    {"L", "", "Тестовое поле (для контроля параметров)", 728, 528, 216, 13},
    {"G", "", "Задайте параметры системы координат", 648, 56, 313, 201},
    {"L", "G", "Alpha", 8, 32, 27, 13},
    {"I", "G", "", 120, 24, 185, 129},
    {"L", "G", "Масштаб", 8, 72, 46, 13},
    {"L", "G", "Размер", 8, 104, 39, 13},
    {"L", "G", "атомов", 8, 120, 37, 13},
    {"E", "G", "", 64, 24, 49, 21},
    {"E", "G", "", 64, 64, 49, 21},
    {"E", "G", "", 64, 112, 49, 21},
    {"B", "", "Дать координатные оси и кристалл", 648, 264, 313, 25},
    {"E", "", "", 824, 544, 121, 21},
    {"B", "", "Выйти", 856, 576, 97, 25},
    {"S", "", "Имя файла на диске С для загрузки координат: Solidstate.txt", 648, 32, 311, 17},
    {"B", "", "Дать по Y", 648, 296, 313, 25},
    {"S", "", "Область графопостроителя", 8, 8, 145, 17},
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (const char* family : {"MS Sans Serif", "Liberation Sans"})
    if (QFontDatabase::hasFamily(family)) {
      font = QFont(family);
      break;
    }
  font.setPixelSize(11);
  QApplication::setFont(font);

  QMainWindow w;
  w.setWindowTitle(QString::fromUtf8(
      "Quorvane Version 0.1vevu (Доступно графопостроение 10 ячеек  по 3 координатам и их вращение)"));
  QMenu* file = w.menuBar()->addMenu(QString::fromUtf8("Файл"));
  for (const char* item : {"Сохранить визуализацию", "Печать", "Копировать изображение", "Выход"})
    file->addAction(QString::fromUtf8(item));
  QMenu* help = w.menuBar()->addMenu(QString::fromUtf8("Помощь"));
  for (const char* item : {"О Программе", "Руководство"}) help->addAction(QString::fromUtf8(item));

  auto* scroll = new QScrollArea;
  auto* content = new QWidget;
  content->setFixedSize(961, 601);
  QGroupBox* group = nullptr;
  for (const Row& r : kRows) {
    QWidget* parent = r.parent[0] ? static_cast<QWidget*>(group) : content;
    const QString text = QString::fromUtf8(r.text);
    QWidget* c = nullptr;
    switch (r.kind[0]) {
      case 'I': {
        auto* l = new QLabel(parent);
        QPixmap p(r.w, r.h);
        p.fill(Qt::white);
        l->setPixmap(p);
        c = l;
        break;
      }
      case 'L': c = new QLabel(text, parent); break;
      case 'G': c = group = new QGroupBox(text, parent); break;
      case 'E': c = new QLineEdit(parent); break;
      case 'B': c = new QPushButton(text, parent); break;
      case 'S': {
        auto* l = new QLabel(text, parent);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        c = l;
        break;
      }
    }
    c->setGeometry(r.x, r.y, r.w, r.h);
  }
  scroll->setWidget(content);
  w.setCentralWidget(scroll);
  w.setGeometry(72, 119, 972, 668);
  w.show();
  return app.exec();
}
