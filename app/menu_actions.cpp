#include "app/menu_actions.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>
#include <cstring>
#include <stdexcept>

#include "app/save_options_dialog.h"
#include "core/user_locale.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "picture/print_factor.h"
#include "session/picture_name.h"

namespace crystal {
namespace {

constexpr QMargins kFrameMargins(4, 30, 4, 4);  // a usual title bar and border

const QString kSaveTitle = QString::fromUtf8(form::kSaveTitle);
const QString kPrintTitle = QString::fromUtf8(form::kPrintTitle);
const QString kPngFilter = QString::fromUtf8(form::kPngFileType) + QStringLiteral(" (*.png)");
const QString kSvgFilter = QString::fromUtf8(form::kSvgFileType) + QStringLiteral(" (*.svg)");

form::Rect FormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Why there is nothing to save, print or copy (`verb`) yet.
QString NothingDrawnYet(std::string_view verb) { return QString::fromStdString(form::NothingDrawnYet(verb)); }

// The ending without its point, as the dialog's default suffix takes it.
QString Suffix(PictureFormat format) { return QString::fromUtf8(session::Ending(format).substr(1)); }

// The folder new pictures go to by default.
QString PictureFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// The raster as it stands, for the printer and the clipboard.
QImage RasterImage(const Raster& raster) {
  QImage image(raster.Width(), raster.Height(), QImage::Format_RGB32);
  std::memcpy(image.bits(), raster.Data(), static_cast<std::size_t>(image.sizeInBytes()));
  return image;
}

}  // namespace

std::optional<PictureOptions> SystemDialogs::AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                            form::Size picture) {
  SaveOptionsDialog dialog(parent, current, picture);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

// The dialog opens in the folder of the file last chosen in it in this run,
// so that the pictures of a session go together; at first in the pictures
// folder.
std::optional<SaveTarget> SystemDialogs::AskSaveFile(QWidget* parent) {
  static QString lastFolder;
  QFileDialog dialog(parent, kSaveTitle);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kPngFilter, kSvgFilter});
  dialog.setDefaultSuffix(Suffix(PictureFormat::Png));
  dialog.selectFile(QDir(lastFolder.isEmpty() ? PictureFolder() : lastFolder).filePath(QStringLiteral("crystal.png")));
  // The dialog adds the ending before it asks about overwriting a file.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(Suffix(filter == kSvgFilter ? PictureFormat::Svg : PictureFormat::Png));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  lastFolder = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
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

// As QMessageBox::about, with the window's icon, but its text can be
// selected, so that the coordinate file's path can be copied.
void SystemDialogs::About(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setIconPixmap(box.windowIcon().pixmap(box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize)));
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.exec();
}

void PaintFitted(QPainter& painter, const QRect& page, const QImage& image) {
  const int factor = PrintFactor({page.width(), page.height()}, {image.width(), image.height()});
  QRect target(QPoint(0, 0), image.size() * factor);
  target.moveCenter(page.center());
  // Every pixel a sharp square of whole device pixels; a PDF keeps the
  // image as it is, without JPEG compression and without smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  painter.drawImage(target, image);
}

MenuActions::MenuActions(QWidget& window, session::Session& session, MenuDialogs& dialogs)
    : window_(&window), session_(&session), dialogs_(&dialogs) {}

// The file in use, as its path shows on this system.
QString MenuActions::CoordinateFileShown() const {
  return QDir::toNativeSeparators(QString::fromStdU16String(session_->CoordinateFilePath().u16string()));
}

bool MenuActions::HasPicture(const QString& title, const QString& notice) {
  if (session_->HasPicture()) return true;
  dialogs_->Inform(window_, title, notice);
  return false;
}

void MenuActions::SaveVisualization() {
  if (!HasPicture(kSaveTitle, NothingDrawnYet(form::kSaveVerb))) return;
  const PlotArea& area = session_->Area();
  const std::optional<PictureOptions> options =
      dialogs_->AskSaveOptions(window_, session_->SaveOptions(), {area.Width(), area.Height()});
  if (!options) return;
  session_->ChooseSaveOptions(*options);
  const std::optional<SaveTarget> chosen = dialogs_->AskSaveFile(window_);
  if (!chosen) return;
  const session::SaveTarget target = session::CompleteFileName(chosen->path.toStdString(), chosen->format);
  session_->SavePicture(QFile::encodeName(QString::fromStdString(target.path)).toStdString(), target.format);
}

void MenuActions::Print() {
  if (!HasPicture(kPrintTitle, NothingDrawnYet(form::kPrintVerb))) return;
  QPrinter printer(QPrinter::HighResolution);
  // A PDF's title and, with no dot in it, the whole default name of its file.
  printer.setDocName(QString::fromUtf8(form::kPrintedDocumentName));
  // With no printer on the system the dialog offers only a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
  if (!dialogs_->AskPrinter(window_, printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error(std::string(form::kPrintFailed));
  PaintFitted(painter, QRect(0, 0, printer.width(), printer.height()), RasterImage(*session_->Area().Picture()));
}

QMimeData* ClipboardData(const Raster& raster) {
  auto* data = new QMimeData;
  const std::string png = EncodePng(raster);
  data->setData(QStringLiteral("image/png"), QByteArray(png.data(), static_cast<qsizetype>(png.size())));
  data->setImageData(RasterImage(raster));
  return data;
}

void MenuActions::CopyPicture() {
  if (!HasPicture(QString::fromUtf8(form::kCopyTitle), NothingDrawnYet(form::kCopyVerb))) return;
  QGuiApplication::clipboard()->setMimeData(ClipboardData(*session_->Area().Picture()));
}

QString AboutHtml(const QString& coordinateFile) {
  const form::Values values{{"program", std::string(form::kProgramNameAndVersion)},
                            {"file", coordinateFile.toStdString()}};
  return QString::fromStdString(form::ToHtml(form::AboutText(), values)) +
         QStringLiteral("<p>%1%2</p>").arg(QString::fromUtf8(form::kQtVersionLead), QString::fromLatin1(qVersion()));
}

QString ManualHtml(const QString& coordinateFile, char32_t decimalSymbol) {
  const form::Values values{{"file", coordinateFile.toStdString()},
                            {"decimal", QString::fromUcs4(&decimalSymbol, 1).toStdString()}};
  return QString::fromStdString(form::ToHtml(form::ManualText(), values));
}

void MenuActions::About() {
  dialogs_->About(window_, QString::fromUtf8(form::kAboutTitle), AboutHtml(CoordinateFileShown()));
}

void MenuActions::CreateManual() {
  manual_ = new QTextBrowser(window_);
  manual_->setWindowFlags(Qt::Window);
  manual_->setWindowTitle(QString::fromUtf8(form::kManualTitle));
  manual_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));  // not the window's small font
  auto* closeByEsc = new QAction(manual_);
  closeByEsc->setShortcut(Qt::Key_Escape);
  closeByEsc->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(closeByEsc, &QAction::triggered, manual_, &QWidget::close);
  manual_->addAction(closeByEsc);
  // The frame is not known before the window is shown; the usual title bar
  // and border are reserved for it.
  const form::Size frameSize{form::kManualClientSize.Width + kFrameMargins.left() + kFrameMargins.right(),
                             form::kManualClientSize.Height + kFrameMargins.top() + kFrameMargins.bottom()};
  const form::Rect frame =
      form::PlacedOver(FormRect(window_->frameGeometry()), frameSize, FormRect(window_->screen()->availableGeometry()));
  manual_->setGeometry(QRect(frame.Left, frame.Top, frame.Width, frame.Height) - kFrameMargins);
}

// A manual opened again names the file in use now, which a drop may have
// changed since it was closed.
void MenuActions::ShowManual() {
  if (manual_ == nullptr) CreateManual();
  if (!manual_->isVisible()) manual_->setHtml(ManualHtml(CoordinateFileShown(), UserDecimalSymbol()));
  manual_->show();
  manual_->raise();
  manual_->activateWindow();
}

}  // namespace crystal
