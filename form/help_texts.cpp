/*
 * Holds the program's help texts in a small line-based markup and turns them into HTML, plain text
 * or RTF. Render is the common path: WithBuiltIns completes the placeholder values, Parse cuts the
 * text into blocks of rows, and one block function per format writes each block. These functions
 * pass their text through Inline, which handles bold and placeholders and takes the escaping for
 * the format from Style. Blocks hold views into the source text, so that text must outlive them.
 * The command-line usage stays outside this path and has just its file name filled in.
 */
#include "form/help_texts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "crystal_version.h"

namespace crystal::form {
namespace {

// Source for Render, not finished text. {version} and {program} are supplied by WithBuiltIns,
// while {file} must be among the caller's values; a name without a value is printed as it stands,
// braces included. The backslash at the end of a line keeps the file name on a line of its own.
constexpr std::string_view kAbout = R"(## Crystal {version}

Crystal рисует кристаллическую ячейку в косоугольной проекции: три координатные
оси под заданным углом Alpha и 18 атомов, координаты которых она читает из файла,
а по второй кнопке — синие копии ячейки, сдвинутые вдоль осей X, Y и Z. Так же
она рисует любую кристаллическую структуру из файла CIF.

Программа называется Crystal. В заголовке окна стоит её историческое название
с прежним номером версии, «{program}»: заголовок сохранён таким, каким был
задуман.

Файл, который программа сейчас рисует: \
**{file}**

Программа распространяется свободно по лицензии MIT. Файлы CIF она читает
библиотекой gemmi (лицензия MPL-2.0) с библиотеками PEGTL и fast_float (MIT).
Анимацию вращения в GIF записывает библиотека giflib, тоже по лицензии MIT.
)";

// Printed as written, without Parse or Inline, so the markup of the other two texts would show up
// literally here. CommandLineUsage relies on {file} being present and replaces its first
// occurrence.
constexpr std::string_view kUsage = R"(Usage: crystal [FILE]
       crystal --help | --version

Opens Crystal's window, which draws a crystal cell in an oblique view.

  FILE        the coordinate file to read (default: {file}),
              or a CIF file, whose crystal structure is drawn;
              a file dropped on the window is read from then on
  -h, --help  print this text and exit
  --version   print the version and the licence and exit
)";
// The caller's values must supply {file} and {decimal}. Paragraphs may wrap over source lines, but
// a list item or a table row has to stay on one line: its continuation would be classified as a
// paragraph and would end the list or table. A table's first row is its header, with no separator
// row after it. A pair of "**" must open and close on the same source line, because Inline starts
// each line with bold off.
constexpr std::string_view kManual = R"(# Руководство

Crystal рисует кристаллическую ячейку в косоугольной проекции. Ось X
уходит влево вниз под углом Alpha к горизонтали, ось Y — вправо вниз почти
под прямым углом к ней, ось Z — вертикально вверх. Оси сходятся в точке
(336, 316) области графопостроителя.

Программа называется Crystal; «{program}» в заголовке окна — её историческое
название с прежним номером версии.

## С чего начать

При каждом нажатии кнопки программа заново читает координаты атомов из файла

**{file}**

Если файла там нет, первая команда сообщит «File not found.». Положите туда
файл координат (как он устроен, описано ниже, в разделе «Файл координат»)
или откройте другой файл: пунктом «Файл» → «Открыть…» (Ctrl+O), назвав его
при запуске — командой «crystal ФАЙЛ» или пунктом «Открыть с помощью»
файлового менеджера, а на Windows и перетащив файл на значок программы, — или
перетащите файл на само окно. Следующая команда читает его вместо прежнего,
нарисованное остаётся до неё, а рамка над полями показывает «Файл координат:»
и имя файла; полный путь — во всплывающей подсказке. Так же открывается файл
CIF с кристаллической структурой (см. «Структуры из файлов CIF»).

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

Файл координат — обычный текстовый файл: 18 записей по три числа — x, y и z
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

## Структуры из файлов CIF

Кроме файла координат программа рисует любой кристалл из файла CIF — формата,
в котором кристаллические структуры дают базы данных и журналы. Откройте его
пунктом «Файл» → «Открыть…» (Ctrl+O): в окне выбора есть фильтры «Файлы
координат (*.txt)», «Файлы CIF (*.cif)» и «Все файлы». Файл CIF можно также
назвать при запуске или перетащить на окно.

Как читать файл, программа решает по его содержимому, а не по имени: файл,
который после комментариев и пустых строк начинается с блока «data_», — это
CIF, любой другой — файл координат со всеми его правилами, как бы он ни
назывался.

Что читается из CIF:

- ячейка: рёбра a, b, c в ангстремах и углы α, β, γ;
- пространственная группа: по перечисленным в файле операциям симметрии, а если их нет — по символу Германа — Могена или Холла;
- позиции атомов с их элементами. Позиции размножаются операциями группы, и рисуется каждый атом замкнутой ячейки: атом на грани, ребре или в вершине — во всех эквивалентных местах, поэтому в ячейке каменной соли 27 атомов, а в ячейке алмаза 18;
- из нескольких блоков данных — первый, в котором есть атомы; рамка над полями тогда говорит, какой это блок.

В ячейке может быть не больше **50 000** атомов: ячейку больше программа
не рисует и сообщает об этом.

Когда структура открыта, рамка над полями называет её, её формулу
и пространственную группу, а в поле «Масштаб» программа сама пишет
предложенный масштаб: при нём самое длинное ребро ячейки имеет длину
50 пикселей, как ребро ячейки-образца при масштабе 0{decimal}5. Масштаб
округляется до трёх значащих цифр; для каменной соли (ребро 5,64 Å) это
8{decimal}87. Для структуры масштаб — это пиксели на ангстрем. Только
открытие структуры пишет в это поле; исправьте масштаб, если нужно,
и нажмите кнопки.

- **«Дать координатные оси и кристалл»** перечитывает файл, очищает область, рисует оси вдоль рёбер ячейки a, b и c из той же точки, контур ячейки (двенадцать рёбер) и её атомы.
- **«Дать по Y»** дорисовывает копии атомов ячейки вдоль a, затем b, затем c, по 11 сдвигов.

Элементы различаются с первого взгляда: цвет каждого берётся из стандартной
таблицы цветов элементов, размер — из стандартной таблицы радиусов, а поле
«Размер атомов» задаёт диаметр самого крупного из нарисованных элементов.
Атомы самой ячейки выделяются среди копий, ближние атомы закрывают дальние.
Легенда называет каждый элемент и его цвет — в окне и на каждом сохранённом,
напечатанном и скопированном рисунке.

Если из файла не выходит структуры — это не CIF, в нём нет ячейки или атомов,
пространственная группа неизвестна, атомов в ячейке больше 50 000, в файле
есть байты не в кодировке UTF-8, — программа показывает сообщение по-русски:
имя файла, номер строки, где он известен, и что не так. Ничего не стирается
и не рисуется, а прежний файл остаётся в работе. Если файл испортился после
открытия, об этом скажет следующее нажатие первой кнопки, ещё до очистки
области.

## Кнопки

- **«Дать координатные оси и кристалл»** очищает область графопостроителя, берёт параметры из полей, рисует три серые оси, затем читает файл координат и рисует 18 атомов: белые кружки с красным контуром.
- **«Дать по Y»** дорисовывает 594 синие копии ячейки: по 11 сдвигов на одну ячейку (100 единиц файла) вдоль X, затем вдоль Y, затем вдоль Z. Поля она не читает, а берёт параметры, которые приняла первая кнопка в последний раз, поэтому сначала нажмите первую кнопку.
- **«Выйти»** закрывает программу.

В меню «Файл» рисунок можно сохранить в PNG или SVG, напечатать и скопировать
в буфер обмена: пункт «Копировать изображение» или Ctrl+C вне текстовых полей
(в поле Ctrl+C, как обычно, копирует выделенный в нём текст). Скопированный
рисунок вставляется в текстовые редакторы и графические программы пиксель в пиксель.

Если окно меньше своего содержимого, его прокручивают полосы прокрутки и колесо
мыши; колесо с нажатой клавишей Shift прокручивает окно по горизонтали.

## Вращение

Вид поворачивается вокруг вертикальной оси Z прямо под рукой:

- **Мышью**: ведите мышь над областью графопостроителя с нажатой левой кнопкой. Сдвиг на пиксель вправо увеличивает Alpha на полградуса, влево — уменьшает; передняя сторона ячейки идёт за мышью.
- **Клавишами**: Ctrl+→ и Ctrl+← поворачивают на градус, вместе с Shift — на 15 градусов. Они действуют везде, кроме текстовых полей: в поле эти клавиши, как обычно, переносят курсор на слово (с Shift — выделяют), поэтому сначала перейдите клавишей Tab на кнопку.

Поворот пишет новый угол в поле Alpha — от 0 до 360 (361 становится 1, −10 — 350), с точностью до сотой градуса, с вашим десятичным разделителем — и рисует заново так же, как нарисовало бы нажатие «Дать координатные оси и кристалл» с этим углом, а если на рисунке были копии — и затем «Дать по Y». Если ещё ничего не нарисовано, поворот рисует сразу. Перетаскивание отсчитывает угол от того, который стоял в поле при нажатии кнопки мыши, поэтому, вернув мышь на место, вы вернёте и прежний угол.

Если поле не читается, первый шаг поворота покажет ошибку один раз, и поворот остановится: исправьте поле, отпустите кнопку мыши и начните снова.

### Анимация

Пункт «Вид» → «Вращение» поворачивает вид на полный оборот примерно за шесть секунд: каждые 33 мс угол растёт на 2 градуса, и каждый шаг рисует так же, как поворот мышью. Через полный оборот вращение останавливается на исходном угле. Любая клавиша или щелчок мыши в окне останавливает его там, где оно было: угол остаётся в поле Alpha, рисунок — на экране, а сама клавиша или щелчок больше ничего не делают. Ошибка в поле останавливает вращение и показывается один раз.

### Сохранение вращения

«Файл» → «Сохранить вращение…» записывает полный оборот вида в анимированный GIF для слайдов: кадр на каждый шаг, от угла в поле Alpha, каждый кадр — ровно тот рисунок, который дало бы нажатие кнопки с этим углом (а если на рисунке были копии — и «Дать по Y»). Анимация повторяется бесконечно, оборот длится около шести секунд. Окно «Параметры сохранения» здесь предлагает ещё и **«Шаг»** — на сколько градусов поворачивается вид от кадра к кадру, от 1° (360 кадров) до 45° (8 кадров), Alt+Ш; масштаб и прозрачный фон действуют на каждый кадр. Каждый кадр хранит только то, что изменилось, поэтому оборот с копиями при шаге 5° занимает около 480 КБ. Рисунок в окне и поле Alpha при сохранении не меняются.

## Сохранение рисунка

«Сохранить визуализацию» сначала открывает окно «Параметры сохранения»:

- **«Масштаб»** — во сколько раз увеличить рисунок, от ×1 до ×8; рядом указан размер файла в пикселях. Каждый пиксель становится квадратом из пикселей того же цвета, без сглаживания; у SVG увеличиваются ширина и высота.
- **«Прозрачный фон»** — пиксели, которых не коснулась ни одна фигура, в файле прозрачны; белые кружки атомов остаются белыми. Так рисунок ложится на тёмный слайд.

Клавиши: Tab переходит между полями, Alt+М и Alt+П выбирают масштаб и фон, Enter — «Сохранить…», Esc — отмена. Затем выберите имя файла: окончание .png или .svg задаёт его тип. Выбранные параметры сохраняются до закрытия программы.

## Клавиатура и программа чтения с экрана

Всё, что делает программа, доступно без мыши. Tab переходит по полям
и кнопкам в таком порядке: Alpha, Масштаб, Размер атомов, «Дать координатные
оси и кристалл», тестовое поле, «Выйти», «Дать по Y»; Shift+Tab — обратно.
Пробел или Enter нажимает выбранную кнопку; Enter в поле ничего не запускает.
Alt (на Windows и F10) открывает меню, стрелки выбирают пункт, Enter его
выполняет, Esc закрывает меню. Поле и кнопка с фокусом выделены рамкой.
Ctrl+→ и Ctrl+← вне текстовых полей поворачивают вид (см. «Вращение»).
Во время анимации любая клавиша останавливает её.

Программа чтения с экрана называет каждое поле по его подписи, а область
графопостроителя читает как рисунок с описанием: какие оси и сколько атомов
и копий нарисовано, с какими параметрами, а если рисование прервала
ошибка — какая и что успело нарисоваться до неё. Описание обновляется после
каждой команды, и программа чтения с экрана узнаёт об этом сразу. Сообщение
об ошибке — обычное окно системы: его заголовок и текст читаются, OK
закрывает его.

## Сообщения об ошибках

Ошибка прерывает рисование на том месте, где она возникла: уже нарисованное
остаётся, и после нажатия OK можно продолжать работу. Сообщения выводятся
по-английски.

| Сообщение | Что оно значит |
| '…' is not a valid floating point value | в поле параметра не число; в кавычках — то, что в нём написано. Пустые кавычки означают пустое поле. Проверьте и десятичный разделитель. |
| File not found | файла координат нет по указанному выше пути (см. «С чего начать»). |
| File access denied | файл есть, но прочитать его нельзя: не хватает прав. |
| Invalid numeric input | в файле координат вместо числа стоит слово или число с запятой. |
| Floating point overflow | число вышло за допустимые пределы: слишком большие масштаб, координаты в файле или угол. |
| Invalid floating point operation | положение атома не удаётся выразить в пикселях — обычно из-за огромного масштаба или огромных координат. |
| Floating point division by zero | при расчёте положения атома получилось деление на ноль; измените угол или масштаб. |
)";

// Classify picks the kind from how a line begins, with Paragraph for whatever matches no prefix.
// HtmlBlock, PlainBlock and RtfBlock each switch over these values, so a new kind needs a case in
// all three.
enum class BlockKind : std::uint8_t { Title, Section, Paragraph, List, Table, Preformatted };

// A block and its rows: a paragraph's source lines, a list's items, a
// table's rows (cells), preformatted lines, a heading's one line.
struct Block {
  BlockKind kind;
  // Outer index: source line; inner index: cell. Outside tables a row has exactly one element,
  // which is why the renderers may read row[0]. Parse adds a row as soon as it creates a block, so
  // rows is not empty once Parse returns. The views point into the text given to Parse.
  std::vector<std::vector<std::string_view>> rows;
};

constexpr std::string_view kBreak = " \\";  // a paragraph line that ends in a line break

// substr cuts the count to the line's length, so a line shorter than the prefix compares unequal
// instead of being read past its end.
bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Strips spaces only; tabs and other white space stay. A string of nothing but spaces gives an
// empty view, which Parse uses to recognise blank lines.
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Expects a row whose first character is "|", as Classify ensures; that bar is dropped before the
// split. "| a | b |" becomes " a | b |", which yields "a" and then "b", and the closing bar is
// consumed along with "b". A bar cannot be escaped, so a cell's text must not contain one. An
// empty last cell is dropped: "| a | |" gives one cell.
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
  // The prefixes include their space, so a line that begins with "-12" or "**" is ordinary
  // paragraph text. The prefix is cut off here, and the renderers see only the content.
  if (StartsWith(line, "## ")) return {BlockKind::Section, {line.substr(3)}};
  if (StartsWith(line, "# ")) return {BlockKind::Title, {line.substr(2)}};
  if (StartsWith(line, "- ")) return {BlockKind::List, {line.substr(2)}};
  if (StartsWith(line, "|")) return {BlockKind::Table, Cells(line)};
  if (StartsWith(line, "    ")) return {BlockKind::Preformatted, {line.substr(4)}};
  return {BlockKind::Paragraph, {line}};
}

// Adjacent lines of the same kind share a block; a blank line or a change of kind starts the next
// one. Two paragraph lines, a blank line and a third therefore give two blocks, with two rows and
// one row.
std::vector<Block> Parse(std::string_view text) {
  std::vector<Block> blocks;
  bool blockOpen = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a final line feed `end` is npos, and end + 1 would wrap around to 0 and leave the
    // loop running forever, so the last line consumes everything that remains.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (Trimmed(line).empty()) {
      blockOpen = false;
      continue;
    }
    auto [kind, row] = Classify(line);
    const bool single = kind == BlockKind::Title || kind == BlockKind::Section;
    // The order of the tests matters: blocks.back() is reached only when blockOpen is true, which
    // means a block already exists. On the first line `blocks` is still empty.
    if (!blockOpen || single || blocks.back().kind != kind) blocks.push_back({kind, {}});
    blocks.back().rows.push_back(std::move(row));
    // A heading closes its block at once, so the line below it starts a new block even with no
    // blank line between them.
    blockOpen = !single;
  }
  return blocks;
}

// Working byte by byte is enough for UTF-8: the four escaped characters are ASCII, and no byte of
// a multi-byte character has an ASCII value.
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

// RTF's text: its three special characters escaped, every character beyond
// ASCII as its UTF-16 unit or units in \uN? (N signed, "?" the replacement a
// reader without Unicode shows). The text is UTF-8; a byte that starts no
// character stands for itself.
std::string EscapedRtf(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      if (lead == '\\' || lead == '{' || lead == '}') out += '\\';
      out += s[i++];
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t c = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    // The second condition stops at the end of the string when a character is cut short; `i` may
    // then pass the end, which finishes the outer loop.
    for (std::size_t k = 1; k < length && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3Fu);
    i += length;
    // RTF takes the number as a signed 16-bit value, so units from 0x8000 up come out negative:
    // 0xD83D is written as -10179.
    const auto unit = [&out](char32_t u) { out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + '?'; };
    if (c > 0xFFFF) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

enum class Markup : std::uint8_t { Plain, Html, Rtf };

// One front-end's form of the text.
struct Style {
  // Selects the branch in each method below. Plain falls out of each switch to the return after
  // it, so plain text is copied unescaped, bold leaves no trace and a break is a line feed.
  Markup markup;
  [[nodiscard]] std::string Literal(std::string_view s) const {
    switch (markup) {
      case Markup::Html: return EscapedHtml(s);
      case Markup::Rtf: return EscapedRtf(s);
      case Markup::Plain: break;
    }
    return std::string(s);
  }
  // The space after "\b" and "\b0" belongs to the control word: a reader swallows it. Without it,
  // letters or digits that follow would be read as part of the command.
  [[nodiscard]] std::string_view Bold(bool on) const {
    switch (markup) {
      case Markup::Html: return on ? "<b>" : "</b>";
      case Markup::Rtf: return on ? "\\b " : "\\b0 ";
      case Markup::Plain: break;
    }
    return {};
  }
  [[nodiscard]] std::string_view LineBreak() const {
    switch (markup) {
      case Markup::Html: return "<br>";
      case Markup::Rtf: return "\\line ";
      case Markup::Plain: break;
    }
    return "\n";
  }
};

// Inline text: "**" toggles bold, a known {name} becomes its value.
std::string Inline(std::string_view s, const Values& values, const Style& style) {
  std::string out;
  bool bold = false;
  while (!s.empty()) {
    if (StartsWith(s, "**")) {
      bold = !bold;
      out += style.Bold(bold);
      s.remove_prefix(2);
      continue;
    }
    if (s.front() == '{') {
      const auto close = s.find('}');
      // With no closing brace the name is taken as empty, and the test of `close` below rejects it
      // whatever the lookup finds.
      const std::string_view name = s.substr(1, close == std::string_view::npos ? 0 : close - 1);
      // The first match wins, so a value the caller supplies takes precedence over a built-in of
      // the same name, which WithBuiltIns appends at the end.
      const auto value = std::ranges::find(values, name, &Values::value_type::first);
      if (close != std::string_view::npos && value != values.end()) {
        // The value is escaped for the format but not scanned again: a path that contains "**" or
        // "{version}" appears exactly so.
        out += style.Literal(value->second);
        s.remove_prefix(close + 1);
        continue;
      }
    }
    // The search for "{" starts at 1 because a brace still at the front here opens no known
    // placeholder and must come out as text. Starting at 0 would find that same brace, consume
    // nothing and loop forever. "**" cannot be at 0 either, as that case was handled above, so
    // each pass takes at least one character.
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
    // The space goes together with the backslash, so no blank is left hanging before the line
    // break.
    if (breaks) line.remove_suffix(kBreak.size());
    out += Inline(line, values, style);
    // The separator comes between lines only; on the last line a break mark is removed and adds
    // nothing.
    if (&row != &block.rows.back()) out += breaks ? style.LineBreak() : " ";
  }
  return out;
}

// Produces one block's fragment. The table cases collect rows in `out` first and wrap them at the
// end; cells and text pass through Inline, so only the tags written here are unescaped.
std::string HtmlBlock(const Block& block, const Values& values) {
  const Style style{Markup::Html};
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
        // The opening tag carries an attribute for the header row, so it cannot double as the
        // closing name, which is kept separately in `close`.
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

// Each block ends with an empty line: headings and paragraphs add both line feeds themselves,
// while lists, tables and preformatted blocks end each row with one and take the second from the
// final return.
std::string PlainBlock(const Block& block, const Values& values) {
  const Style style{Markup::Plain};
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
        // Cells are joined by a dash instead of being aligned in columns, so a row "| a | b |"
        // reads "a — b". Comparing addresses rather than texts finds the first cell even when
        // another cell has the same content.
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

// The RTF page: twips (1/1440 inch, 15 to a pixel on a 96-dpi screen). The
// text keeps a margin from the window's edges on both sides; tables span the
// width between them, less room for the scroll bar.
constexpr int kTwipsPerPixel = 15;
// In twips, so 16 pixels. The same 240 is written out in the \li and \ri of kRtfBody and of
// RtfBlock's strings; change them together or the tables will no longer line up with the text.
constexpr int kRtfMargin = 240;
constexpr int kRtfScrollBar = 20 * kTwipsPerPixel;
// For example, a client width of 600 pixels gives 9000 - 480 - 300 = 8220 twips.
constexpr int kRtfTableWidth = kManualClientSize.Width * kTwipsPerPixel - 2 * kRtfMargin - kRtfScrollBar;
// A body paragraph: within the margins, space after it, the text font at
// 10 points (RTF gives sizes in half points).
constexpr std::string_view kRtfBody = "\\pard\\li240\\ri240\\sa120\\f0\\fs20 ";

// The room a character of the 10-point text font takes, bold ones too, and
// what a cell takes around its text: the gaps on both sides and the rules.
constexpr int kRtfCharacterWidth = 120;
// Includes the gaps that \trgaph80 in RtfTable asks for, 80 on each side, so a wider gap there
// takes room from the text here.
constexpr int kRtfCellRoom = 400;

// A text's length in characters: the UTF-8 bytes that begin one.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// A cell's longest word in characters, which a column never breaks.
std::size_t LongestWord(std::string_view text) {
  std::size_t longest = 0;
  while (!text.empty()) {
    const auto space = text.find(' ');
    longest = std::max(longest, Characters(text.substr(0, space)));
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
  }
  return longest;
}

// The right edge of each column. Every column is as wide as its longest
// text up to an equal share of the table, and never narrower than its
// longest word; the rest of the table's width goes to the columns by their
// longest texts.
std::vector<int> ColumnEdges(const Block& table) {
  std::vector<int> least;
  std::vector<std::size_t> longest;
  for (const auto& row : table.rows) {
    // Rows may differ in length: the columns grow to the longest row seen so far and do not shrink
    // again. Starting `longest` at 1 keeps `total` above zero as soon as there is a column, which
    // the division below depends on.
    least.resize(std::max(least.size(), row.size()), kRtfCellRoom);
    longest.resize(least.size(), 1);
    for (std::size_t c = 0; c < row.size(); ++c) longest[c] = std::max(longest[c], Characters(row[c]));
  }
  const auto width = [](std::size_t characters) {
    return static_cast<int>(characters) * kRtfCharacterWidth + kRtfCellRoom;
  };
  // The minimum of one column avoids a division by zero for a table without cells.
  const int share = kRtfTableWidth / static_cast<int>(std::max<std::size_t>(least.size(), 1));
  // A second pass is needed because longest[c] is final only after all the rows have been
  // measured.
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      least[c] = std::max({least[c], std::min(width(longest[c]), share), width(LongestWord(row[c]))});
    }
  }
  // When the least widths already exceed the table, nothing is left to share out and the table
  // becomes wider than kRtfTableWidth, as longest words are not broken to make it fit.
  const int rest = std::max(0, kRtfTableWidth - std::accumulate(least.begin(), least.end(), 0));
  const std::size_t total = std::accumulate(longest.begin(), longest.end(), std::size_t{0});
  std::vector<int> edges;
  int leastSoFar = kRtfMargin;
  std::size_t longestSoFar = 0;
  for (std::size_t c = 0; c < least.size(); ++c) {
    leastSoFar += least[c];
    longestSoFar += longest[c];
    // Each edge is computed from running sums, so rounding errors do not add up. At the last
    // column longestSoFar equals total and the whole rest is included, which puts the final edge
    // exactly at margin plus table width when the columns fit.
    edges.push_back(leastSoFar + static_cast<int>(static_cast<std::size_t>(rest) * longestSoFar / total));
  }
  return edges;
}

// The definition is built once and repeated before every row, because in RTF each row carries its
// own. \cellx takes the position of a column's right edge, not its width, which is the form
// ColumnEdges returns. There is one edge per column of the longest row, so keep the rows of a
// table equally long.
std::string RtfTable(const Block& block, const Values& values, const Style& style) {
  const std::vector<int> edges = ColumnEdges(block);
  std::string definition = "\\trowd\\trgaph80\\trleft" + std::to_string(kRtfMargin);
  for (const int edge : edges) {
    definition +=
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
        std::to_string(edge);
  }
  std::string out;
  for (const auto& row : block.rows) {
    const bool header = &row == &block.rows.front();
    out += definition + "\n";
    for (const auto& cell : row) {
      const std::string text = Inline(cell, values, style);
      out += "\\pard\\intbl\\f0\\fs20 ";
      out += (header ? "\\b " + text + "\\b0 " : text) + "\\cell\n";
    }
    out += "\\row\n";
  }
  // \pard ends the \intbl state, so the text that follows is outside the table; the empty
  // paragraph sets it apart.
  return out + "\\pard\\sa120\\par\n";
}

// \pard resets the paragraph's layout but not the font, so each string here names its own \f and
// \fs again; otherwise a paragraph after a heading would keep the heading's size. Sizes are in
// half points: \fs32 is 16 points and \fs26 is 13.
std::string RtfBlock(const Block& block, const Values& values) {
  const Style style{Markup::Rtf};
  std::string out;
  switch (block.kind) {
    case BlockKind::Title:
      return "\\pard\\li240\\ri240\\sb120\\sa200\\f0\\b\\fs32 " + Inline(block.rows[0][0], values, style) +
             "\\b0\\par\n";
    case BlockKind::Section:
      return "\\pard\\li240\\ri240\\sb240\\sa120\\f0\\b\\fs26 " + Inline(block.rows[0][0], values, style) +
             "\\b0\\par\n";
    case BlockKind::Paragraph: return std::string(kRtfBody) + ParagraphText(block, values, style) + "\\par\n";
    case BlockKind::List:
      for (const auto& row : block.rows) {
        // A hanging indent: the first line starts at 600 - 240 = 360 twips with the bullet, the
        // tab moves on to the stop at 600, and wrapped lines begin at 600 too, under the text.
        out += "\\pard\\li600\\fi-240\\ri240\\sa60\\tx600\\f0\\fs20 \\bullet\\tab " + Inline(row[0], values, style) +
               "\\par\n";
      }
      return out + "\\pard\\sa60\\par\n";
    case BlockKind::Table: return RtfTable(block, values, style);
    case BlockKind::Preformatted:
      for (const auto& row : block.rows) {
        if (!out.empty()) out += "\\line ";
        out += Inline(row[0], values, style);
      }
      // \f1 is the Courier New entry in ToRtf's font table. The rows form one paragraph joined by
      // \line, so \sa120 adds its space once, after the last row.
      return "\\pard\\li600\\ri240\\sa120\\f1\\fs20 " + out + "\\par\n";
  }
  return out;
}

// The front-end's values, then those every front-end would give alike: the
// caption's historical name and version as {program}, the program's version
// as {version}.
Values WithBuiltIns(const Values& values) {
  // Works on a copy, leaving the caller's values as they were. The built-ins go last so that
  // Inline, which takes the first match, prefers the caller's.
  Values all = values;
  all.emplace_back("program", std::string(kProgramNameAndVersion));
  all.emplace_back("version", std::string(kVersion));
  return all;
}

// `renderBlock` receives a block and the completed values and returns that block's text; blocks
// are written in source order with nothing between them, so each function supplies its own
// spacing.
template <class RenderBlock>
std::string Render(std::string_view text, const Values& values, RenderBlock renderBlock) {
  const Values all = WithBuiltIns(values);
  std::string out;
  for (const Block& block : Parse(text)) out += renderBlock(block, all);
  return out;
}

}  // namespace

// The marked-up source with its placeholders still open; pass it to ToHtml, ToPlainText or ToRtf
// before showing it. The view refers to a constant and does not expire.
std::string_view AboutText() noexcept { return kAbout; }

std::string CommandLineUsage(std::string_view coordinateFile) {
  constexpr std::string_view kFile = "{file}";
  std::string usage(kUsage);
  // Only the placeholder is overwritten, so the description after it moves along with the length
  // of the name. If kUsage lost its {file}, find would return npos and replace would throw
  // std::out_of_range.
  return usage.replace(usage.find(kFile), kFile.size(), coordinateFile);
}

std::string_view ManualText() noexcept { return kManual; }

// Gives a sequence of block elements without an enclosing html or body element.
std::string ToHtml(std::string_view text, const Values& values) { return Render(text, values, HtmlBlock); }

std::string ToPlainText(std::string_view text, const Values& values) { return Render(text, values, PlainBlock); }

std::string ToRtf(std::string_view text, const Values& values, std::string_view fontFace) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss " + EscapedRtf(fontFace) +
         ";}{\\f1\\fmodern Courier New;}}\n" + Render(text, values, RtfBlock) + "}";
}

}  // namespace crystal::form
