// The window as a screen reader reads it, through Qt's accessibility: every
// component's name and role, the menu, the plot area's description after
// each command, the error box, the save options dialog and the manual.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "app/plot_image.h"
#include "app/save_options_dialog.h"
#include "form/accessible_names.h"
#include "form/form.h"
#include "tests/app/form_driver.h"
#include "tests/app/recording_error_box.h"
#include "tests/app/window_test_main.h"

namespace crystal {
namespace {

QAccessibleInterface* Interface(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  if (found == nullptr) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return found;
}

QString Name(QObject* object) { return Interface(object)->text(QAccessible::Name); }
QString Description(QObject* object) { return Interface(object)->text(QAccessible::Description); }

// The texts of an interface and of everything under it, as a screen reader
// walks the tree.
void CollectTexts(QAccessibleInterface* node, QStringList& texts) {
  texts << node->text(QAccessible::Name) << node->text(QAccessible::Description) << node->text(QAccessible::Value);
  for (int i = 0; i < node->childCount(); ++i) CollectTexts(node->child(i), texts);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(CoordinateFile(CRYSTAL_SAMPLE_FILE), box_);
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get())) qFatal("the window did not become active");
  }
  void cleanup() {
    form_.reset();
    box_.reports.clear();
  }

  // The labels are made before the fields, "атомов" last, and the fields lie
  // in the group: neither the label before nor the group's title names them.
  void everyComponentHasItsNameAndRole() {
    const struct {
      const char* component;
      const char* name;
      QAccessible::Role role;
    } cases[] = {
        {"Image1", "Область графопостроителя", QAccessible::Graphic},
        {"Label5", "Тестовое поле (для контроля параметров)", QAccessible::StaticText},
        {"GroupBox1", "Задайте параметры системы координат", QAccessible::Grouping},
        {"Label1", "Alpha", QAccessible::StaticText},
        {"Image2", "Пояснение к параметрам: оси, угол Alpha и радиус атома", QAccessible::Graphic},
        {"Label2", "Масштаб", QAccessible::StaticText},
        {"Label3", "Размер", QAccessible::StaticText},
        {"Label4", "атомов", QAccessible::StaticText},
        {"Edit1", "Alpha", QAccessible::EditableText},
        {"Edit2", "Масштаб", QAccessible::EditableText},
        {"Edit3", "Размер атомов", QAccessible::EditableText},
        {"Button1", "Дать координатные оси и кристалл", QAccessible::Button},
        {"Edit5", "Тестовое поле (для контроля параметров)", QAccessible::EditableText},
        {"BitBtn1", "Выйти", QAccessible::Button},
        {"StaticText1", "Имя файла на диске С для загрузки координат: Solidstate.txt", QAccessible::StaticText},
        {"Button2", "Дать по Y", QAccessible::Button},
        {"StaticText2", "Область графопостроителя", QAccessible::StaticText},
    };
    for (const auto& c : cases) {
      QWidget* widget = form_->findChild<QWidget*>(QString::fromUtf8(c.component));
      QVERIFY2(widget != nullptr, c.component);
      QCOMPARE(Name(widget), QString::fromUtf8(c.name));
      QCOMPARE(Interface(widget)->role(), c.role);
    }
    QVERIFY(Description(form_->Controls().Image2).contains(QStringLiteral("Размер атомов")));
  }

  // A field's labels point at it, so a screen reader can tell them apart too;
  // a field in the group has the group's title among them.
  void theLabelsAreTheFieldsLabels() {
    const auto labelled = [](QWidget* field) {
      QStringList labels;
      for (const auto& [label, relation] : Interface(field)->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
      }
      labels.sort();
      return labels;
    };
    const QString group = QStringLiteral("Задайте параметры системы координат");
    QCOMPARE(labelled(form_->Controls().Edit1), (QStringList{QStringLiteral("Alpha"), group}));
    QCOMPARE(labelled(form_->Controls().Edit3),
             (QStringList{group, QStringLiteral("Размер"), QStringLiteral("атомов")}));
    QCOMPARE(labelled(form_->Controls().Edit5), QStringList{QStringLiteral("Тестовое поле (для контроля параметров)")});
    QCOMPARE(labelled(form_->Controls().Image1), QStringList{QStringLiteral("Область графопостроителя")});
  }

  void theMenuItemsAreReadByTheirCaptions() {
    QAccessibleInterface* bar = Interface(form_->Controls().MainMenu1);
    QCOMPARE(bar->role(), QAccessible::MenuBar);
    QStringList read;
    for (const form::MenuItem& item : form::MenuItems()) {
      QObject* made = form_->findChild<QObject*>(QString::fromUtf8(item.Name));
      QVERIFY2(made != nullptr, item.Name.data());
      if (auto* menu = qobject_cast<QMenu*>(made)) made = menu->menuAction();
      QAccessibleInterface* parent =
          item.Parent == form::kMenuName ? bar : Interface(form_->findChild<QMenu*>(QString::fromUtf8(item.Parent)));
      for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->object() == made) read << parent->child(i)->text(QAccessible::Name);
      }
    }
    QCOMPARE(read, (QStringList{"Файл", "Открыть…", "Сохранить визуализацию", "Сохранить вращение…", "Печать",
                                "Копировать изображение", "Выход", "Вид", "Вращение", "Помощь", "О Программе",
                                "Руководство"}));
  }

  // The plot area says what it shows after each command and after an
  // error; a step that draws nothing leaves it. (The offscreen platform has
  // no accessibility bridge, so Qt drops the notices of change before any
  // handler sees them: the test over AT-SPI, tests/app/atspi_test.py,
  // checks that a screen reader is told.)
  void thePlotAreaDescribesTheDrawing() {
    QWidget* image = form_->Controls().Image1;
    QCOMPARE(Description(image), QStringLiteral("Пока ничего не нарисовано."));
    const struct {
      const char* name;
      std::function<void()> act;
      const char* begins;
      const char* holds;
    } steps[] = {
        {"Button1",
         [this] {
           Type(*form_, kGoodView);
           QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
         },
         "Серые координатные оси", "Вид: Alpha 30°, масштаб 1, размер атомов 10 пикс."},
        {"Button2", [this] { QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton); }, "Серые координатные оси",
         "Синие копии атомов ячейки, сдвинутые вдоль X, Y и Z: 594."},
        {"a menu item that draws nothing",
         [this] { TriggerMenuItem(*form_, QStringLiteral("Копировать изображение")); }, "Серые координатные оси",
         "Синие копии атомов ячейки, сдвинутые вдоль X, Y и Z: 594."},
        {"an empty field",
         [this] {
           form_->Controls().Edit2->clear();
           QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
         },
         "Рисование остановлено ошибкой: «'' is not a valid floating point value.»", "ничего нет"},
    };
    for (const auto& step : steps) {
      step.act();
      const QString description = Description(image);
      QVERIFY2(description.startsWith(QString::fromUtf8(step.begins)), step.name);
      QVERIFY2(description.contains(QString::fromUtf8(step.holds)), step.name);
    }
    QCOMPARE(box_.reports.size(), std::size_t{1});
  }

  // Without the mouse: Alt takes the keyboard to the menu bar, whose
  // menus the arrows open; Tab walks the fields and buttons (window_test).
  void altTakesTheKeyboardToTheMenu() {
    QTest::keyClick(form_->Controls().Edit1, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form_->Controls().MainMenu1);
    QCOMPARE(form_->Controls().MainMenu1->activeAction(), form_->Controls().N1->menuAction());
  }

  // Each field and button looks otherwise with the focus than without it.
  void theFocusIsVisible() {
    for (const form::Component* stop : form::FocusOrder()) {
      auto* control = form_->findChild<QWidget*>(QString::fromUtf8(stop->Name));
      QWidget* other = control == form_->Controls().Edit1 ? form_->Controls().Edit2 : form_->Controls().Edit1;
      control->setFocus();
      const QImage focused = control->grab().toImage();
      other->setFocus();
      QVERIFY2(control->grab().toImage() != focused, stop->Name.data());
    }
  }

  // The system's box: a screen reader finds its title and its text.
  void theErrorBoxIsReadWithItsTitleAndText() {
    QStringList read;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) qFatal("no error box");
      QAccessibleInterface* node = Interface(box);
      role = node->role();
      CollectTexts(node, read);
      box->accept();
    });
    MessageErrorBox().Show(QStringLiteral("Crystal"), QStringLiteral("File not found."));
    QVERIFY(role == QAccessible::Dialog || role == QAccessible::AlertMessage);
    QCOMPARE(read.front(), QStringLiteral("Crystal"));
    QVERIFY2(read.contains(QStringLiteral("File not found.")), qPrintable(read.join(u'|')));
    QVERIFY(read.contains(QStringLiteral("OK")));
  }

  void theSaveOptionsAreNamedByTheirCaptions() {
    const SaveOptionsDialog dialog(form_.get(), {1, false}, {633, 575});
    QCOMPARE(Name(const_cast<SaveOptionsDialog*>(&dialog)), QStringLiteral("Параметры сохранения"));
    for (const std::string_view button : {"Transparent", "Save", "Cancel"}) {
      QCOMPARE(Name(dialog.Control(button)), QString::fromStdString(form::AccessibleOptionName(button)));
    }
    // On Linux Qt names a drop-down list by the line it shows and leaves its
    // name to the label that points at it.
    QAccessibleInterface* zoom = Interface(dialog.Control("ZoomList"));
    QCOMPARE(zoom->role(), QAccessible::ComboBox);
    const auto labels = zoom->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name),
             QString::fromStdString(form::AccessibleOptionName("ZoomList")));
  }

  // The manual's window is named by its title and its text is read whole,
  // the part on the screen reader with it.
  void theManualIsReadByAScreenReader() {
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    auto* manual = form_->findChild<QTextBrowser*>();
    QVERIFY(manual != nullptr);
    QCOMPARE(Name(manual), QStringLiteral("Руководство"));
    QAccessibleTextInterface* text = Interface(manual)->textInterface();
    QVERIFY(text != nullptr);
    QVERIFY(text->text(0, text->characterCount()).contains(QStringLiteral("чтения с экрана")));
    manual->close();
  }

 private:
  RecordingErrorBox box_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace crystal

CRYSTAL_WINDOW_TEST_MAIN(crystal::AccessibilityTest)

#include "accessibility_test.moc"
