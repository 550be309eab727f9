#include "menu_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <cstring>

#include "error_box.h"
#include "help_texts.h"
#include "user_locale.h"

namespace crystal {
namespace {

const QString kSaveTitle = QStringLiteral("Сохранить визуализацию");
const QString kPrintTitle = QStringLiteral("Печать");
const QString kPngFilter = QStringLiteral("Рисунок PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Рисунок SVG (*.svg)");
const QString kNothingDrawnYet = QStringLiteral(
    "Пока нечего %1: ни одна команда ещё ничего не нарисовала. Нажмите «Дать координатные оси и кристалл».");

QString Ending(PictureFormat format) {
  return format == PictureFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

// The folder new pictures go to by default.
QString PictureFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// The raster as it stands, for the printer, which is offered only once there is one.
QImage RasterImage(const PlotArea& area) {
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  std::memcpy(image.bits(), area.Picture()->Data(), static_cast<std::size_t>(image.sizeInBytes()));
  return image;
}

// Why the file could not be written, in the user's words; the system's own
// words follow in brackets.
QString SaveFailureText(const QString& path, const WriteFailure& failure) {
  const QFileInfo target(path);
  QString reason;
  if (target.isDir()) {
    reason = QStringLiteral("под этим именем уже есть папка");
  } else if (!target.dir().exists()) {
    reason = QStringLiteral("такой папки нет");
  } else if (!QFileInfo(target.absolutePath()).isWritable() || failure.error == std::errc::permission_denied) {
    reason = QStringLiteral("нет права на запись в эту папку");
  } else if (failure.error == std::errc::no_space_on_device || failure.error == std::errc::file_too_large ||
             failure.error == std::errc::io_error) {
    reason = QStringLiteral("файл не записался целиком, возможно, на диске не хватает места");
  } else {
    reason = QStringLiteral("файл не удалось создать");
  }
  return QStringLiteral("Не удалось сохранить рисунок в файл «%1»: %2 (%3)")
      .arg(QDir::toNativeSeparators(path), reason, QString::fromStdString(failure.detail));
}

}  // namespace

std::optional<SaveTarget> SystemDialogs::AskSaveFile(QWidget* parent) {
  QFileDialog dialog(parent, kSaveTitle);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kPngFilter, kSvgFilter});
  dialog.setDefaultSuffix(Ending(PictureFormat::Png));
  dialog.selectFile(QDir(PictureFolder()).filePath(QStringLiteral("crystal.png")));
  // The dialog adds the ending before it asks about overwriting a file.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(Ending(filter == kSvgFilter ? PictureFormat::Svg : PictureFormat::Png));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveTarget{dialog.selectedFiles().constFirst(),
                    dialog.selectedNameFilter() == kSvgFilter ? PictureFormat::Svg : PictureFormat::Png};
}

bool SystemDialogs::AskPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(kPrintTitle);
  return dialog.exec() == QDialog::Accepted;
}

void SystemDialogs::Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void SystemDialogs::About(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::about(parent, title, text);
}

SaveTarget CompleteFileName(const SaveTarget& chosen) {
  for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
    if (chosen.path.endsWith(u'.' + Ending(format), Qt::CaseInsensitive)) return {chosen.path, format};
  }
  return {chosen.path + u'.' + Ending(chosen.format), chosen.format};
}

void PaintFitted(QPainter& painter, const QRect& page, const QImage& image) {
  QRect target(QPoint(0, 0), image.size().scaled(page.size(), Qt::KeepAspectRatio));
  target.moveCenter(page.center());
  painter.drawImage(target, image);
}

MenuActions::MenuActions(QWidget& window, PlotArea& area, QString coordinateFile, MenuDialogs& dialogs,
                         ErrorBox& errorBox)
    : window_(&window),
      area_(&area),
      coordinateFile_(std::move(coordinateFile)),
      dialogs_(&dialogs),
      errorBox_(&errorBox),
      figures_(area.Width(), area.Height()) {
  area.SetObserver(&figures_);
}

bool MenuActions::HasPicture(const QString& title, const QString& notice) {
  if (area_->Picture() != nullptr) return true;
  dialogs_->Inform(window_, title, notice);
  return false;
}

void MenuActions::SaveVisualization() {
  if (!HasPicture(kSaveTitle, kNothingDrawnYet.arg(QStringLiteral("сохранять")))) return;
  const std::optional<SaveTarget> chosen = dialogs_->AskSaveFile(window_);
  if (!chosen) return;
  const SaveTarget target = CompleteFileName(*chosen);
  if (const auto failure =
          WriteWhole(QFile::encodeName(target.path).toStdString(), PictureBytes(target.format, *area_, figures_))) {
    HandleException(*errorBox_, SaveFailureText(target.path, *failure));
  }
}

void MenuActions::Print() {
  if (!HasPicture(kPrintTitle, kNothingDrawnYet.arg(QStringLiteral("печатать")))) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("crystal"));
  // With no printer on the system the dialog offers only a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
  if (!dialogs_->AskPrinter(window_, printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    HandleException(*errorBox_, QStringLiteral("Не удалось начать печать: принтер или файл PDF недоступен."));
    return;
  }
  PaintFitted(painter, QRect(0, 0, printer.width(), printer.height()), RasterImage(*area_));
}

void MenuActions::About() { dialogs_->About(window_, kAboutTitle, AboutText(coordinateFile_)); }

void MenuActions::ShowManual() {
  if (manual_ == nullptr) {
    manual_ = new QTextBrowser(window_);
    manual_->setWindowFlags(Qt::Window);
    manual_->setWindowTitle(kManualTitle);
    manual_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));  // not the window's small font
    manual_->setHtml(ManualText(coordinateFile_, UserDecimalSymbol()));
    manual_->resize(620, 560);
  }
  manual_->show();
  manual_->raise();
  manual_->activateWindow();
}

}  // namespace crystal
