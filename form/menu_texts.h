// The texts of the menu items' dialogs, the same in every front-end.
#pragma once

#include <string>
#include <string_view>

namespace crystal::form {

inline constexpr std::string_view kOpenTitle = "Открыть";
inline constexpr std::string_view kCoordinateFilesType = "Файлы координат";
inline constexpr std::string_view kCifFilesType = "Файлы CIF";
inline constexpr std::string_view kAllFilesType = "Все файлы";
inline constexpr std::string_view kSaveTitle = "Сохранить визуализацию";
inline constexpr std::string_view kPrintTitle = "Печать";
inline constexpr std::string_view kCopyTitle = "Копировать изображение";
// The printed document's name, as the print queue and a PDF's title show it.
inline constexpr std::string_view kPrintedDocumentName = "Кристаллическая ячейка";
inline constexpr std::string_view kPngFileType = "Рисунок PNG";
inline constexpr std::string_view kSvgFileType = "Рисунок SVG";
inline constexpr std::string_view kSaveTurnTitle = "Сохранить вращение";
inline constexpr std::string_view kGifFileType = "Анимация GIF";
inline constexpr std::string_view kSaveVerb = "сохранять";
inline constexpr std::string_view kPrintVerb = "печатать";
inline constexpr std::string_view kCopyVerb = "копировать";

// The printer or the PDF file could not take the page.
inline constexpr std::string_view kPrintFailed = "Не удалось напечатать рисунок: принтер или файл недоступен.";

// Another program holds the clipboard, or the system refused the picture.
inline constexpr std::string_view kCopyFailed =
    "Не удалось скопировать рисунок в буфер обмена: он занят другой программой или недоступен.";

// The tool tip of the notice about the file name, before the file's real path.
inline constexpr std::string_view kCoordinateFileTipLead = "Файл координат: ";
// The same for a structure's file, and for its data block when the file
// holds several.
inline constexpr std::string_view kStructureFileTipLead = "Файл структуры: ";
inline constexpr std::string_view kDataBlockLead = "блок данных ";

// The about box's last line in the Qt window, before Qt's version.
inline constexpr std::string_view kQtVersionLead = "Версия Qt: ";

// Why there is nothing to save, print or copy (`verb`) yet.
[[nodiscard]] inline std::string NothingDrawnYet(std::string_view verb) {
  return "Пока нечего " + std::string(verb) +
         ": ни одна команда ещё ничего не нарисовала. Нажмите «Дать координатные оси и кристалл».";
}

}  // namespace crystal::form
