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
#include <memory>

#include "app/save_options_dialog.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "session/picture_name.h"

namespace crystal {
namespace {

constexpr QMargins kFrameMargins(4, 30, 4, 4);  // a usual title bar and border

form::Rect FormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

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

// A file type as the dialog lists it: "Рисунок PNG (*.png)".
QString Filter(const session::FileType& type) {
  return QString::fromUtf8(type.name) + QStringLiteral(" (*") + QString::fromUtf8(session::Ending(type.format)) + u')';
}

// A kind of file as the open dialog lists it: "Файлы CIF (*.cif)", every
// file "(*)".
QString Filter(const session::OpenFileType& type) {
  const QString pattern = type.pattern.empty() ? QStringLiteral("*") : QString::fromUtf8(type.pattern);
  return QString::fromUtf8(type.name) + QStringLiteral(" (") + pattern + u')';
}

// The type of the filter chosen in the dialog.
PictureFormat FormatOfFilter(const session::SaveQuestion& question, const QString& filter) {
  for (const session::FileType& type : question.types) {
    if (Filter(type) == filter) return type.format;
  }
  return question.types.front().format;
}

// The printer the user chose, for one page.
class ChosenPrinter final : public session::Printer {
 public:
  explicit ChosenPrinter(const session::PrintQuestion& question) : printer_(QPrinter::HighResolution) {
    // A PDF's title and, with no dot in it, the whole default name of its file.
    printer_.setDocName(QString::fromUtf8(question.documentName));
    // With no printer on the system the dialog offers only a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) printer_.setOutputFormat(QPrinter::PdfFormat);
  }

  [[nodiscard]] QPrinter& Device() noexcept { return printer_; }
  [[nodiscard]] PixelSize PageSize() const override { return {printer_.width(), printer_.height()}; }
  bool Print(const Raster& picture, const PagePlace& place) override {
    QPainter painter;
    if (!painter.begin(&printer_)) return false;
    PaintPlaced(painter, place, RasterImage(picture));
    return true;
  }

 private:
  QPrinter printer_;
};

}  // namespace

std::optional<std::filesystem::path> SystemDialogs::AskOpenFile(QWidget* parent,
                                                                const session::OpenQuestion& question) {
  QFileDialog dialog(parent, QString::fromUtf8(question.title), QFile::decodeName(question.folder.c_str()));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList filters;
  for (const session::OpenFileType& type : question.types) filters << Filter(type);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

std::optional<PictureOptions> SystemDialogs::AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                                            form::Size picture) {
  SaveOptionsDialog dialog(parent, current, picture);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

std::optional<session::TurnSaveOptions> SystemDialogs::AskTurnSaveOptions(QWidget* parent,
                                                                          const session::TurnSaveOptions& current,
                                                                          form::Size picture) {
  SaveOptionsDialog dialog(parent, SaveOptionsDialog::ForTurn{}, current, picture);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenTurn();
}

// The dialog opens in the folder of the file last chosen in it in this run,
// so that the pictures of a session go together; at first in the pictures
// folder.
std::optional<session::ChosenFile> SystemDialogs::AskSaveFile(QWidget* parent, const session::SaveQuestion& question) {
  static QString lastFolder;
  QFileDialog dialog(parent, QString::fromUtf8(question.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const session::FileType& type : question.types) filters << Filter(type);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(Suffix(question.types.front().format));
  dialog.selectFile(
      QDir(lastFolder.isEmpty() ? PictureFolder() : lastFolder).filePath(QString::fromUtf8(question.offeredName)));
  // The dialog adds the ending before it asks about overwriting a file.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &question](const QString& filter) {
    dialog.setDefaultSuffix(Suffix(FormatOfFilter(question, filter)));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  lastFolder = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
  return session::ChosenFile{dialog.selectedFiles().constFirst().toStdString(),
                             FormatOfFilter(question, dialog.selectedNameFilter())};
}

bool SystemDialogs::AskPrinter(QWidget* parent, const QString& title, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(title);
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

std::unique_ptr<session::Printer> AskPrinter(MenuDialogs& dialogs, QWidget* parent,
                                             const session::PrintQuestion& question) {
  auto printer = std::make_unique<ChosenPrinter>(question);
  if (!dialogs.AskPrinter(parent, QString::fromUtf8(question.title), printer->Device())) return nullptr;
  return printer;
}

void PaintPlaced(QPainter& painter, const PagePlace& place, const QImage& image) {
  // Every pixel a sharp square of whole device pixels; a PDF keeps the
  // image as it is, without JPEG compression and without smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  painter.drawImage(QRect(place.left, place.top, image.width() * place.factor, image.height() * place.factor), image);
}

QMimeData* ClipboardData(const Raster& raster) {
  auto* data = new QMimeData;
  const std::string png = EncodePng(raster);
  data->setData(QStringLiteral("image/png"), QByteArray(png.data(), static_cast<qsizetype>(png.size())));
  data->setImageData(RasterImage(raster));
  return data;
}

QString AboutHtml(const session::HelpText& about) {
  return QString::fromStdString(form::ToHtml(about.text, about.values)) +
         QStringLiteral("<p>%1%2</p>").arg(QString::fromUtf8(form::kQtVersionLead), QString::fromLatin1(qVersion()));
}

QTextBrowser* CreateManual(QWidget* window) {
  auto* manual = new QTextBrowser(window);
  manual->setWindowFlags(Qt::Window);
  manual->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));  // not the window's small font
  auto* closeByEsc = new QAction(manual);
  closeByEsc->setShortcut(Qt::Key_Escape);
  closeByEsc->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(closeByEsc, &QAction::triggered, manual, &QWidget::close);
  manual->addAction(closeByEsc);
  // The frame is not known before the window is shown; the usual title bar
  // and border are reserved for it.
  const form::Size frameSize{form::kManualClientSize.Width + kFrameMargins.left() + kFrameMargins.right(),
                             form::kManualClientSize.Height + kFrameMargins.top() + kFrameMargins.bottom()};
  const form::Rect frame =
      form::PlacedOver(FormRect(window->frameGeometry()), frameSize, FormRect(window->screen()->availableGeometry()));
  manual->setGeometry(QRect(frame.Left, frame.Top, frame.Width, frame.Height) - kFrameMargins);
  return manual;
}

}  // namespace crystal
