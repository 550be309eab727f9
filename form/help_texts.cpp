#include "help_texts.h"

#include <algorithm>
#include <cstdint>

namespace crystal::form {
namespace {

constexpr std::string_view kAbout = R"(## {program}

Программа рисует кристаллическую ячейку в косоугольной проекции: три координатные
оси под заданным углом Alpha и 18 атомов, координаты которых она читает из файла,
а по второй кнопке — синие копии ячейки, сдвинутые вдоль осей X, Y и Z.

Файл координат на этом компьютере: \
**{file}**

Программа распространяется свободно по лицензии MIT.
)";

constexpr std::string_view kManual = R"(# Руководство

Программа рисует кристаллическую ячейку в косоугольной проекции. Ось X
уходит влево вниз под углом Alpha к горизонтали, ось Y — вправо вниз почти
под прямым углом к ней, ось Z — вертикально вверх. Оси сходятся в точке
(336, 316) области графопостроителя.

## Параметры

| Поле | Что задаёт | Единицы |
| Alpha | угол между горизонталью и осью X | градусы |
| Масштаб | во сколько раз координаты из файла увеличиваются при рисовании | пиксели на единицу файла |
| Размер атомов | ширина и высота кружка атома; дробное число округляется до целого | пиксели |

Для начала подойдут Alpha 30, масштаб 1 и размер атомов 10.

Поле «Тестовое поле (для контроля параметров)» показывает, как программа
прочла параметры при последнем рисовании: угол в градусах, масштаб и размер
атомов через точку с запятой. Во всплывающей подсказке — Alpha и Beta
в радианах.

## Десятичный разделитель

В полях параметров дробную часть отделяют тем знаком, который задан
в региональных настройках системы; сейчас это **«{decimal}»**. В файле координат,
наоборот, всегда ставится точка, какими бы ни были настройки.

В полях допускаются знак («-12{decimal}5»), порядок («1E3» — тысяча) и пробелы
в начале и в конце. Пустое поле или поле с буквами — ошибка.

## Файл координат

При каждом нажатии кнопки программа заново читает координаты атомов из файла

**{file}**

Это обычный текстовый файл: 18 записей по три числа — x, y и z
в единицах файла. Числа разделяются пробелами, табуляциями или переводами
строки. Начало файла для ячейки алмаза с ребром 100: восемь вершин куба, затем центры граней:

    0 0 0
    100 0 0
    0 100 0
    0 0 100
    100 100 0
    100 0 100
    0 100 100
    100 100 100
    50 50 0

Правила, которые часто удивляют:

- Читаются ровно 18 записей; всё, что стоит после восемнадцатой, пропускается.
- Если чисел не хватает, недостающие считаются нулями: ошибки не будет, а атомы, которым не хватило чисел, окажутся в начале координат.
- После третьего числа записи остаток строки пропускается, поэтому там можно писать пояснения: «50 50 0 центр нижней грани».
- Дробная часть отделяется только точкой; запятая или слово вместо числа дают ошибку «Invalid numeric input».

## Кнопки

- **«Дать координатные оси и кристалл»** очищает область графопостроителя, берёт параметры из полей, рисует три серые оси, затем читает файл координат и рисует 18 атомов: белые кружки с красным контуром.
- **«Дать по Y»** дорисовывает 594 синие копии ячейки: по 11 сдвигов на одну ячейку (100 единиц файла) вдоль X, затем вдоль Y, затем вдоль Z. Поля она не читает, а берёт параметры, которые приняла первая кнопка в последний раз, поэтому сначала нажмите первую кнопку.
- **«Выйти»** закрывает программу.

В меню «Файл» рисунок можно сохранить в PNG или SVG и напечатать.

## Сохранение рисунка

«Сохранить визуализацию» сначала открывает окно «Параметры сохранения»:

- **«Масштаб»** — во сколько раз увеличить рисунок, от ×1 до ×8; рядом указан размер файла в пикселях. Каждый пиксель становится квадратом из пикселей того же цвета, без сглаживания; у SVG увеличиваются ширина и высота.
- **«Прозрачный фон»** — пиксели, которых не коснулась ни одна фигура, в файле прозрачны; белые кружки атомов остаются белыми. Так рисунок ложится на тёмный слайд.

Клавиши: Tab переходит между полями, Alt+М и Alt+П выбирают масштаб и фон, Enter — «Сохранить…», Esc — отмена. Затем выберите имя файла: окончание .png или .svg задаёт его тип. Выбранные параметры сохраняются до закрытия программы.

## Сообщения об ошибках

Ошибка прерывает рисование на том месте, где она возникла: уже нарисованное
остаётся, и после нажатия OK можно продолжать работу. Сообщения выводятся
по-английски.

| Сообщение | Что оно значит |
| '…' is not a valid floating point value | в поле параметра не число; в кавычках — то, что в нём написано. Пустые кавычки означают пустое поле. Проверьте и десятичный разделитель. |
| File not found | файла координат нет по указанному выше пути. |
| File access denied | файл есть, но прочитать его нельзя: не хватает прав. |
| Invalid numeric input | в файле координат вместо числа стоит слово или число с запятой. |
| Floating point overflow | число вышло за допустимые пределы: слишком большие масштаб, координаты в файле или угол. |
| Invalid floating point operation | положение атома не удаётся выразить в пикселях — обычно из-за огромного масштаба или огромных координат. |
| Floating point division by zero | при расчёте положения атома получилось деление на ноль; измените угол или масштаб. |
)";

enum class BlockKind : std::uint8_t { Title, Section, Paragraph, List, Table, Preformatted };

// A block and its rows: a paragraph's source lines, a list's items, a
// table's rows (cells), preformatted lines, a heading's one line.
struct Block {
  BlockKind kind;
  std::vector<std::vector<std::string_view>> rows;
};

constexpr std::string_view kBreak = " \\";  // a paragraph line that ends in a line break

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> Cells(std::string_view row) {
  std::vector<std::string_view> cells;
  row = Trimmed(row);
  row.remove_prefix(1);
  while (!row.empty()) {
    const auto bar = row.find('|');
    cells.push_back(Trimmed(row.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    row.remove_prefix(bar + 1);
  }
  if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the closing "|"
  return cells;
}

// The kind of block a line belongs to, and its row's content.
std::pair<BlockKind, std::vector<std::string_view>> Classify(std::string_view line) {
  if (StartsWith(line, "## ")) return {BlockKind::Section, {line.substr(3)}};
  if (StartsWith(line, "# ")) return {BlockKind::Title, {line.substr(2)}};
  if (StartsWith(line, "- ")) return {BlockKind::List, {line.substr(2)}};
  if (StartsWith(line, "|")) return {BlockKind::Table, Cells(line)};
  if (StartsWith(line, "    ")) return {BlockKind::Preformatted, {line.substr(4)}};
  return {BlockKind::Paragraph, {line}};
}

std::vector<Block> Parse(std::string_view text) {
  std::vector<Block> blocks;
  bool blockOpen = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (Trimmed(line).empty()) {
      blockOpen = false;
      continue;
    }
    auto [kind, row] = Classify(line);
    const bool single = kind == BlockKind::Title || kind == BlockKind::Section;
    if (!blockOpen || single || blocks.back().kind != kind) blocks.push_back({kind, {}});
    blocks.back().rows.push_back(std::move(row));
    blockOpen = !single;
  }
  return blocks;
}

std::string EscapedHtml(std::string_view s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One front-end's form of the text.
struct Style {
  bool html;
  [[nodiscard]] std::string Literal(std::string_view s) const { return html ? EscapedHtml(s) : std::string(s); }
};

// Inline text: "**" toggles bold, a known {name} becomes its value.
std::string Inline(std::string_view s, const Values& values, const Style& style) {
  std::string out;
  bool bold = false;
  while (!s.empty()) {
    if (StartsWith(s, "**")) {
      if (style.html) out += bold ? "</b>" : "<b>";
      bold = !bold;
      s.remove_prefix(2);
      continue;
    }
    if (s.front() == '{') {
      const auto close = s.find('}');
      const std::string_view name = s.substr(1, close == std::string_view::npos ? 0 : close - 1);
      const auto value = std::ranges::find(values, name, &Values::value_type::first);
      if (close != std::string_view::npos && value != values.end()) {
        out += style.Literal(value->second);
        s.remove_prefix(close + 1);
        continue;
      }
    }
    const auto next = std::min(s.find("**"), s.find('{', 1));
    out += style.Literal(s.substr(0, next));
    s.remove_prefix(std::min(next, s.size()));
  }
  return out;
}

// A paragraph's source lines as one text; a line ending in " \" breaks it.
std::string ParagraphText(const Block& block, const Values& values, const Style& style) {
  std::string out;
  for (const auto& row : block.rows) {
    std::string_view line = row.front();
    const bool breaks = line.ends_with(kBreak);
    if (breaks) line.remove_suffix(kBreak.size());
    out += Inline(line, values, style);
    if (&row != &block.rows.back()) out += breaks ? (style.html ? "<br>" : "\n") : " ";
  }
  return out;
}

std::string HtmlBlock(const Block& block, const Values& values) {
  const Style style{true};
  std::string out;
  switch (block.kind) {
    case BlockKind::Title: return "<h2>" + Inline(block.rows[0][0], values, style) + "</h2>\n";
    case BlockKind::Section: return "<h3>" + Inline(block.rows[0][0], values, style) + "</h3>\n";
    case BlockKind::Paragraph: return "<p>" + ParagraphText(block, values, style) + "</p>\n";
    case BlockKind::List:
      for (const auto& row : block.rows) out += "<li>" + Inline(row[0], values, style) + "</li>\n";
      return "<ul>\n" + out + "</ul>\n";
    case BlockKind::Table:
      for (const auto& row : block.rows) {
        const std::string_view cell = &row == &block.rows.front() ? "th align=\"left\"" : "td";
        const std::string_view close = &row == &block.rows.front() ? "th" : "td";
        out += "<tr>";
        for (const auto c : row) {
          out.append("<").append(cell).append(">").append(Inline(c, values, style));
          out.append("</").append(close).append(">");
        }
        out += "</tr>\n";
      }
      return "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">\n" + out + "</table>\n";
    case BlockKind::Preformatted:
      for (const auto& row : block.rows) {
        if (!out.empty()) out += '\n';
        out += Inline(row[0], values, style);
      }
      return "<pre>" + out + "</pre>\n";
  }
  return out;
}

std::string PlainBlock(const Block& block, const Values& values) {
  const Style style{false};
  std::string out;
  switch (block.kind) {
    case BlockKind::Title:
    case BlockKind::Section: return Inline(block.rows[0][0], values, style) + "\n\n";
    case BlockKind::Paragraph: return ParagraphText(block, values, style) + "\n\n";
    case BlockKind::List:
      for (const auto& row : block.rows) out += "• " + Inline(row[0], values, style) + "\n";
      break;
    case BlockKind::Table:
      for (const auto& row : block.rows) {
        for (const auto& c : row) out += (&c == &row.front() ? "" : " — ") + Inline(c, values, style);
        out += "\n";
      }
      break;
    case BlockKind::Preformatted:
      for (const auto& row : block.rows) out += "    " + Inline(row[0], values, style) + "\n";
      break;
  }
  return out + "\n";
}

template <class RenderBlock>
std::string Render(std::string_view text, const Values& values, RenderBlock renderBlock) {
  std::string out;
  for (const Block& block : Parse(text)) out += renderBlock(block, values);
  return out;
}

}  // namespace

std::string_view AboutText() noexcept { return kAbout; }

std::string_view ManualText() noexcept { return kManual; }

std::string ToHtml(std::string_view text, const Values& values) { return Render(text, values, HtmlBlock); }

std::string ToPlainText(std::string_view text, const Values& values) { return Render(text, values, PlainBlock); }

}  // namespace crystal::form
