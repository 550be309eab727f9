#include "win/menu_actions.h"

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "core/user_locale.h"
#include "core/utf16.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "picture/dib.h"
#include "picture/picture_file.h"
#include "picture/print_factor.h"
#include "session/picture_name.h"
#include "win/callback_guard.h"
#include "win/handles.h"
#include "win/image_control.h"
#include "win/placement.h"
#include "win/save_options_dialog.h"

namespace crystal::win {
namespace {

constexpr DWORD kManualStyle = WS_OVERLAPPEDWINDOW;
// Another program may hold the clipboard for a moment: so many tries, so
// many milliseconds apart, before the copy is given up.
constexpr int kClipboardTries = 5;
constexpr DWORD kClipboardRetryDelay = 20;

// The filter list of the save dialog, the types in the question's order.
std::wstring SaveFilter(const session::SaveQuestion& question) {
  std::wstring filter;
  for (const session::FileType& type : question.types) {
    const std::wstring pattern = L"*" + Wide(session::Ending(type.format));
    filter.append(Wide(type.name)).append(L" (").append(pattern).append(L")").append(1, L'\0');
    filter.append(pattern).append(1, L'\0');
  }
  return filter + L'\0';
}

// The filter list of the open dialog, the kinds in the question's order;
// every file as "*.*", the system's way.
std::wstring OpenFilter(const session::OpenQuestion& question) {
  std::wstring filter;
  for (const session::OpenFileType& type : question.types) {
    const std::wstring pattern = type.pattern.empty() ? L"*.*" : Wide(type.pattern);
    filter.append(Wide(type.name)).append(L" (").append(pattern).append(L")").append(1, L'\0');
    filter.append(pattern).append(1, L'\0');
  }
  return filter + L'\0';
}

// A name chosen in the save dialog, with the file type chosen beside it.
struct ChosenName {
  std::wstring path;
  DWORD filterIndex = 0;
};

// One showing of the system's save dialog with room for `room` characters of
// name; it adds the chosen type's ending to a name without one and asks
// before overwriting a file. False when it was cancelled or failed: after
// FNERR_BUFFERTOOSMALL, the room it needs is the first character of `path`.
bool ShowSaveDialog(HWND owner, const session::SaveQuestion& question, std::size_t room, ChosenName& chosen) {
  const std::wstring filter = SaveFilter(question);
  const std::wstring title = Wide(question.title);
  // The ending of the type chosen at the start, without its point.
  const std::wstring defaultEnding = Wide(session::Ending(question.types.front().format).substr(1));
  chosen.path = Wide(question.offeredName);  // the dialog writes the chosen name over it
  chosen.path.resize(room, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.path.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = defaultEnding.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  const bool chose = GetSaveFileNameW(&dialog) != FALSE;
  chosen.filterIndex = dialog.nFilterIndex;
  return chose;
}

// The dialog's room for the name is that of the longest path the system
// takes; should a name still not fit, the dialog is shown again with the
// room it asked for, rather than the name taken for a cancel.
std::optional<ChosenName> AskSaveName(HWND owner, const session::SaveQuestion& question) {
  constexpr std::size_t kLongestPath = 32768;
  ChosenName chosen;
  for (std::size_t room = kLongestPath; !ShowSaveDialog(owner, question, room, chosen);) {
    const std::size_t needed = static_cast<WORD>(chosen.path[0]);
    if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL || needed <= room) return std::nullopt;
    room = needed;
  }
  chosen.path.resize(chosen.path.find(L'\0'));
  return chosen;
}

bool PrintPage(HDC printer, const std::wstring& name, const Raster& raster, const PagePlace& place) {
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(printer, &document) <= 0) return false;
  const bool printed = StartPage(printer) > 0 && CopyRaster(printer, raster, place.left, place.top, place.factor) &&
                       EndPage(printer) > 0;
  if (!printed) {
    AbortDoc(printer);  // nothing of the document goes to the printer
    return false;
  }
  return EndDoc(printer) > 0;
}

// The printer the print dialog handed over, with whatever else it handed
// over, which is ours to free.
class ChosenPrinter final : public session::Printer {
 public:
  ChosenPrinter(const PRINTDLGW& dialog, std::string_view documentName)
      : devMode_(dialog.hDevMode),
        devNames_(dialog.hDevNames),
        printer_(dialog.hDC),
        documentName_(Wide(documentName)) {}

  [[nodiscard]] PixelSize PageSize() const override {
    return {GetDeviceCaps(printer_.get(), HORZRES), GetDeviceCaps(printer_.get(), VERTRES)};
  }
  bool Print(const Raster& picture, const PagePlace& place) override {
    return PrintPage(printer_.get(), documentName_, picture, place);
  }

 private:
  OwnedGlobal devMode_;
  OwnedGlobal devNames_;
  OwnedDc printer_;
  std::wstring documentName_;
};

// The system's font for message text, whose face the manual's text takes.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics.lfMessageFont;
}

// The rich-text control keeps no caret: a read-only text has no place to
// type at, and a blinking bar over it only distracts. The control makes its
// caret when it takes the focus and again as the selection moves, within the
// message that moved it; the caret goes once the message is handled.
LRESULT CALLBACK CaretlessProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                    DWORD_PTR /*data*/) noexcept {
  return Guarded(
      [=] {
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        if (GetFocus() == control) DestroyCaret();
        return result;
      },
      0);
}

// Another program holds the clipboard, or the system refused the picture.
struct ClipboardRefused {};

// Memory the clipboard takes over, holding `bytes`.
OwnedGlobal GlobalCopy(std::string_view bytes) {
  OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (memory == nullptr) throw std::bad_alloc();
  auto* locked = static_cast<char*>(GlobalLock(memory.get()));
  if (locked == nullptr) throw ClipboardRefused();
  bytes.copy(locked, bytes.size());
  GlobalUnlock(memory.get());
  return memory;
}

// The clipboard, open for `owner` while this lives.
class OpenClipboardFor {
 public:
  explicit OpenClipboardFor(HWND owner) {
    for (int attempt = 1; OpenClipboard(owner) == FALSE; ++attempt) {
      if (attempt == kClipboardTries) throw ClipboardRefused();
      Sleep(kClipboardRetryDelay);
    }
  }
  OpenClipboardFor(const OpenClipboardFor&) = delete;
  OpenClipboardFor& operator=(const OpenClipboardFor&) = delete;
  ~OpenClipboardFor() { CloseClipboard(); }
};

// Hands `bytes` to the open clipboard in `format`; the clipboard owns them after.
void Put(UINT format, std::string_view bytes) {
  OwnedGlobal memory = GlobalCopy(bytes);
  if (SetClipboardData(format, memory.get()) == nullptr) throw ClipboardRefused();
  static_cast<void>(memory.release());
}

}  // namespace

ManualWindow::ManualWindow(HWND owner, const std::wstring& title, const std::string& rtf)
    : richEdit_(LoadLibraryW(L"msftedit.dll")) {
  if (richEdit_ == nullptr) ThrowLastError("LoadLibraryW(msftedit.dll)");
  Create({L"CrystalManual", COLOR_WINDOW}, title.c_str(),
         {kManualStyle, 0, FrameCentredOver(owner, form::kManualClientSize, kManualStyle), owner});
  text_ = CreateWindowExW(0, MSFTEDIT_CLASS, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
                          Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (text_ == nullptr) ThrowLastError("CreateWindowExW(RICHEDIT50W)");
  SetWindowSubclass(text_, &CaretlessProcedure, 0, 0);
  SETTEXTEX setting{ST_DEFAULT, CP_ACP};
  SendMessageW(text_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&setting), reinterpret_cast<LPARAM>(rtf.c_str()));
  SendMessageW(text_, EM_SETSEL, 0, 0);  // the text shows from its title
  RECT client{};
  GetClientRect(Handle(), &client);
  MoveWindow(text_, 0, 0, client.right, client.bottom, FALSE);
}

ManualWindow::~ManualWindow() { Destroy(); }

bool ManualWindow::TakesEscape(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE || Handle() == nullptr) return false;
  if (GetAncestor(message.hwnd, GA_ROOT) != Handle()) return false;
  DestroyWindow(Handle());
  return true;
}

LRESULT ManualWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: MoveWindow(text_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(text_); return 0;
    default: return Default(message, wParam, lParam);
  }
}

// Room for the longest path the system takes: no existing file's name is
// longer.
std::optional<std::filesystem::path> AskOpenFile(HWND owner, const session::OpenQuestion& question) {
  constexpr std::size_t kLongestPath = 32768;
  const std::wstring filter = OpenFilter(question);
  const std::wstring title = Wide(question.title);
  const std::wstring folder = question.folder.wstring();
  std::wstring path(kLongestPath, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (GetOpenFileNameW(&dialog) == FALSE) return std::nullopt;
  path.resize(path.find(L'\0'));
  return std::filesystem::path(path);
}

std::optional<session::ChosenFile> AskSaveFile(HWND owner, const session::SaveQuestion& question) {
  const std::optional<ChosenName> chosen = AskSaveName(owner, question);
  if (!chosen) return std::nullopt;
  const auto index = static_cast<std::size_t>(chosen->filterIndex);
  const PictureFormat format =
      index >= 1 && index <= question.types.size() ? question.types[index - 1].format : question.types.front().format;
  return session::ChosenFile{Utf8FromWide(chosen->path), format};
}

std::unique_ptr<session::Printer> AskPrinter(HWND owner, const session::PrintQuestion& question) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  const bool chosen = PrintDlgW(&dialog) != FALSE;
  // Whatever the dialog handed over is ours, also when it was cancelled.
  auto printer = std::make_unique<ChosenPrinter>(dialog, question.documentName);
  if (!chosen) return nullptr;
  return printer;
}

// CF_DIB for every program, and the PNG file's bytes under the registered
// "PNG" format for those that prefer it; both encoded before the clipboard
// is opened, so that it is held only as long as the handing over takes.
bool PutOnClipboard(HWND owner, const Raster& picture) {
  const std::string dib = DeviceIndependentBitmap(picture);
  const std::string png = EncodePng(picture);
  const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
  try {
    const OpenClipboardFor clipboard(owner);
    EmptyClipboard();
    Put(CF_DIB, dib);
    Put(pngFormat, png);
  } catch (const ClipboardRefused&) {
    return false;
  }
  return true;
}

void Inform(HWND owner, std::string_view title, std::string_view text) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONINFORMATION);
}

void ShowAbout(HWND owner, const session::HelpText& about) {
  MessageBoxW(owner, WithWindowsLineEnds(Wide(form::ToPlainText(about.text, about.values))).c_str(),
              Wide(about.title).c_str(), MB_OK | MB_ICONINFORMATION);
}

void ShowManual(HWND owner, std::unique_ptr<ManualWindow>& manual, const session::HelpText& text) {
  if (manual == nullptr || manual->Handle() == nullptr) {
    const LOGFONTW font = MessageFont();
    manual = std::make_unique<ManualWindow>(owner, Wide(text.title),
                                            form::ToRtf(text.text, text.values, Utf8FromWide(font.lfFaceName)));
  }
  ShowWindow(manual->Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(manual->Handle());
}

}  // namespace crystal::win
